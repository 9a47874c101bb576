// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CButton.h"
#include "CDropList.h"
#include "CEditBox.h"
#include "CFormView.h"
#include "CTrackBar.h"
#include "CUpDown.h"
#include "PortList.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace orv {

class CDeviceLink;
class COrvaneProgDoc;

// The programmer panel: form 101, its bindings, its start-up and restore,
// and the handler of every control. Each handler reads its control, checks
// where a check exists, writes the view's copy and the document field,
// sends, and marks the document modified only while m_bReady is set.
class COrvaneProgView : public CFormView {
    Q_OBJECT
public:
    // link: the device whose ports the panel lists and sends to (not owned,
    // outlives the view), the one its document sends through.
    explicit COrvaneProgView(CDeviceLink& link);
    ~COrvaneProgView() override;

    COrvaneProgDoc* GetDocument() const;

    void PreCreateWindow() override { CFormView::PreCreateWindow(); }
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    // 0..127 become 127..0; anything else (kUnset) stays.
    static void InvertSliderValue(int32_t& value);
    // Appends " (C4)" and the like to m_strTestCaption for notes 0..127.
    void AppendNoteName(int32_t note);
    // An entry's text as a number: leading blanks, sign, digits, fraction
    // and exponent, truncated towards zero; no number reads as 0.
    static int32_t ReadNumber(const QString& text);

    // The output ports, list 1000 (see CPortList).
    void RefreshPortList() { m_portList.Refresh(); }
    // The chosen output port's full name; empty when none is.
    QString ChosenPortName() const { return m_portList.ChosenName(); }
    // Picks the output port of that full name as the user would; false when
    // it is not listed.
    bool ChoosePort(const std::string& name);
    // Control members, in declaration order.
    CButton m_btnTestDrum;
    CEdit m_edDrumReverb, m_edDrumLevel, m_edDrumChorus;
    CSliderCtrl m_sldDrumReverb, m_sldDrumLevel, m_sldDrumChorus;
    CEdit m_edDrumPitch;
    CSliderCtrl m_sldDrumPitch;
    CEdit m_edDrumPan;
    CSliderCtrl m_sldDrumPan;
    CEdit m_edDrumNote;
    CSpinButtonCtrl m_spinDrumNote;
    CEdit m_edChorusFeedback;
    CSliderCtrl m_sldChorusFeedback, m_sldChorusDelay;
    CEdit m_edChorusDelay, m_edChorusRate;
    CSliderCtrl m_sldChorusRate;
    CEdit m_edChorusDepth;
    CSliderCtrl m_sldChorusDepth;
    CEdit m_edChorusLevel;
    CSliderCtrl m_sldChorusLevel, m_sldReverbFeedback;
    CEdit m_edReverbFeedback, m_edReverbTime;
    CSliderCtrl m_sldReverbTime;
    CEdit m_edReverbLevel;
    CSliderCtrl m_sldReverbLevel;
    CSpinButtonCtrl m_spinTestPatch;
    CEdit m_edTestPatch;
    CSpinButtonCtrl m_spinTestChannel;
    CEdit m_edTestChannel, m_edTestNote;
    CSpinButtonCtrl m_spinTestNote;
    CButton m_btnTestNote;
    CComboBox m_cbPort;
    CPortList m_portList;

    // Value members.
    int32_t m_nReverbTypeSel = -1;
    int32_t m_nChorusTypeSel = -1;
    std::array<int32_t, 16> m_nChannelCheck;
    QString m_strTestCaption = tr("Test Note");
    int32_t m_nDrumNoteVal = 0;
    int32_t m_nChorusFeedbackVal = 0, m_nChorusDelayVal = 0, m_nChorusRateVal = 0, m_nChorusDepthVal = 0,
            m_nChorusLevelVal = 0, m_nReverbFeedbackVal = 0, m_nReverbTimeVal = 0, m_nReverbLevelVal = 0;
    int32_t m_nTestPatchVal = 0;
    int32_t m_nTestChannelVal = 0;
    int32_t m_bReady = 0;
    int32_t m_nTestNoteVal = 0;

    // Handlers, bound through the message map.
    void OnSelchangePort();
    void OnTestNote();
    void OnChangeTestNote();
    void OnChangeTestChannel();
    void OnChangeTestPatch();
    int OnDeltaposSpin(CEdit& edit, CSpinButtonCtrl& spin, const NMUPDOWN& step);
    void OnAllEffectsMax();
    void OnAllEffectsOff();
    void OnSelchangeReverbType();
    void OnSelchangeChorusType();
    void OnVScroll(const CNotification& notification);
    void OnChannelSwitch(int id);
    void OnSlotButton(int id);
    void OnChangeDrumNote();
    void OnTestDrum();
    void OnHScroll(const CNotification& notification);

    // The program-wide count of initial updates that took the first-time path.
    static int32_t s_nInitCount;

    // Start-up beside the MIDI system, so that the window maps first: while
    // s_bMidiOpening is set, initial updates show everything as usual but
    // list no port and send nothing (no port is chosen). OnMidiOpen, called
    // once the real output is installed in the device link, lists the
    // ports, starts watching them and sends what those updates held back,
    // in their order: the first-time program change, then the restore of
    // the document shown, or, without one, the whole setup when the user
    // changed anything meanwhile.
    // Called again, or after another output was installed, it sends nothing
    // again: the port watcher turns to the output installed now (the one
    // watched before must still stand) and the list is made anew.
    static bool s_bMidiOpening;
    void OnMidiOpen();
    // Shows what the document holds now, sending nothing: a setup read back
    // from the device, or what the device's own output changed.
    void ShowWithoutSending();

private:
    CDeviceLink& m_link;

    static bool IsPrintRequest();
    void FirstTimeInit();
    // bSend false: only shows (the device holds it already).
    void Restore(bool bSend = true);
    void ShowDocument(COrvaneProgDoc& doc);
    void MarkModified();
    bool DrumGateOpen() const;
    // The slider table: one row for each of the 13 sliders (see the .cpp).
    struct SliderBinding;
    static const SliderBinding kSliders[];
    static const SliderBinding& SliderOf(CSliderCtrl COrvaneProgView::*slider);
    static bool IsBlank(const SliderBinding& s, int32_t value);
    // An empty display and the slider at its blank position.
    void ShowBlank(const SliderBinding& s);
    // The value by the display and slider conventions; blank when not set.
    void ShowValue(const SliderBinding& s, int32_t value);
    // Into the selected slot, shown and sent, when the drum gate is open.
    bool StoreDrumValue(const SliderBinding& s, int32_t value);
    // The entry's number into accepted and field when it lies in the range,
    // else the refusal; the up-down follows what was accepted.
    void TakeCheckedNumber(const CEdit& edit, CSpinButtonCtrl& spin, int32_t lowest, int32_t highest,
                           const char* refusal, int32_t& accepted, int32_t& field);
    void SetFeedbackVisible(bool visible);

    bool m_bStartSendHeld = false;    // the first-time program change waits for OnMidiOpen
    bool m_bRestoreHeld = false;      // so does the restore of the document shown
    bool m_bRestoring = false;        // the restore writes the test entries; it sends itself
    bool m_bChangedWhileOpening = false;
    // The MIDI system opened without a port to list (its server had not
    // answered yet): the start's messages wait for the first listing.
    bool m_bStartWaitsForPorts = false;
    void SendStartMessages();  // a change went nowhere: OnMidiOpen sends the whole setup
};

}  // namespace orv
