// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrvaneProgView.h"

#include "AppIdentity.h"
#include "CFrameWnd.h"
#include "CWinApp.h"
#include "DeviceLink.h"
#include "Form101.h"
#include "MidiLog.h"
#include "OrvaneProgDoc.h"
#include "PanelIds.h"
#include "Prompts.h"
#include "SetupMessages.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <optional>

namespace orv {

int32_t COrvaneProgView::s_nInitCount = 0;
bool COrvaneProgView::s_bMidiOpening = false;

namespace {

const char* const kChannelRange = QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Number must be between 1-16");
const char* const kProgramRange = QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Number must be between 0-127");
const char* const kSelectDrumFirst = QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Please select a drum (1-20) above before entering data");
const char* const kSelectDrumAndNote = QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Please select a drum (1-20) and note # above");
const char* const kDrumNoteRange = QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Note number above must be between 27-87");

// Slider positions of an unset value.
constexpr int kBlankBottom = 127;
constexpr int kBlankCentre = 64;

QString Num(int32_t value) { return QString::number(value); }

void Refuse(const char* text) { AfxMessageBox(QCoreApplication::translate("orv::COrvaneProgView", text), MB_OK | MB_ICONEXCLAMATION); }

using V = COrvaneProgView;
using D = COrvaneProgDoc;
using S = DrumSlot;

}  // namespace

// Every slider of the panel with its display. An effect lives in a field of
// the document, with the view's own copy of the value last taken from its
// slider; a drum value lives in the selected slot. The order is the one in
// which the first-time path sets the sliders and the restore shows and sends
// them: the eight effects, then pan, pitch, level, reverb and chorus.
struct COrvaneProgView::SliderBinding {
    int sliderId;
    int displayId;
    CSliderCtrl COrvaneProgView::*slider;
    CEdit COrvaneProgView::*display;
    int32_t COrvaneProgDoc::*effect;        // effects only
    int32_t COrvaneProgView::*panelValue;   // effects only
    int32_t DrumSlot::*drum;                // drum values only
    int offset;                             // the display shows value - offset
    bool inverted;                          // vertical: position 127 - value, 127 at the top
    int blank;                              // position of a value not set
    int start;                              // position on the first-time path
    void (COrvaneProgDoc::*send)();
};

const COrvaneProgView::SliderBinding COrvaneProgView::kSliders[] = {
    // slider, display; members; effect field, view copy, drum value; offset, inverted, blank, start; send
    {IDC_SLD_REVERB_LEVEL, IDC_ED_REVERB_LEVEL, &V::m_sldReverbLevel, &V::m_edReverbLevel,
     &D::m_nReverbLevel, &V::m_nReverbLevelVal, nullptr, 0, true, kBlankBottom, kBlankBottom, &D::SendReverbLevel},
    {IDC_SLD_REVERB_TIME, IDC_ED_REVERB_TIME, &V::m_sldReverbTime, &V::m_edReverbTime,
     &D::m_nReverbTime, &V::m_nReverbTimeVal, nullptr, 0, true, kBlankBottom, kBlankBottom, &D::SendReverbTime},
    {IDC_SLD_REVERB_FEEDBACK, IDC_ED_REVERB_FEEDBACK, &V::m_sldReverbFeedback, &V::m_edReverbFeedback,
     &D::m_nReverbFeedback, &V::m_nReverbFeedbackVal, nullptr, 0, true, kBlankBottom, kBlankBottom,
     &D::SendReverbFeedback},
    {IDC_SLD_CHORUS_LEVEL, IDC_ED_CHORUS_LEVEL, &V::m_sldChorusLevel, &V::m_edChorusLevel,
     &D::m_nChorusLevel, &V::m_nChorusLevelVal, nullptr, 0, true, kBlankBottom, kBlankBottom, &D::SendChorusLevel},
    {IDC_SLD_CHORUS_DEPTH, IDC_ED_CHORUS_DEPTH, &V::m_sldChorusDepth, &V::m_edChorusDepth,
     &D::m_nChorusDepth, &V::m_nChorusDepthVal, nullptr, 0, true, kBlankBottom, kBlankBottom, &D::SendChorusDepth},
    {IDC_SLD_CHORUS_RATE, IDC_ED_CHORUS_RATE, &V::m_sldChorusRate, &V::m_edChorusRate,
     &D::m_nChorusRate, &V::m_nChorusRateVal, nullptr, 0, true, kBlankBottom, kBlankBottom, &D::SendChorusRate},
    {IDC_SLD_CHORUS_DELAY, IDC_ED_CHORUS_DELAY, &V::m_sldChorusDelay, &V::m_edChorusDelay,
     &D::m_nChorusDelay, &V::m_nChorusDelayVal, nullptr, 0, true, kBlankBottom, kBlankBottom, &D::SendChorusDelay},
    {IDC_SLD_CHORUS_FEEDBACK, IDC_ED_CHORUS_FEEDBACK, &V::m_sldChorusFeedback, &V::m_edChorusFeedback,
     &D::m_nChorusFeedback, &V::m_nChorusFeedbackVal, nullptr, 0, true, kBlankBottom, kBlankBottom,
     &D::SendChorusFeedback},
    {IDC_SLD_DRUM_PAN, IDC_ED_DRUM_PAN, &V::m_sldDrumPan, &V::m_edDrumPan,
     nullptr, nullptr, &S::nPan, 64, false, kBlankCentre, kBlankCentre, &D::SendDrumPan},
    {IDC_SLD_DRUM_PITCH, IDC_ED_DRUM_PITCH, &V::m_sldDrumPitch, &V::m_edDrumPitch,
     nullptr, nullptr, &S::nPitch, 63, true, kBlankCentre, kBlankCentre, &D::SendDrumPitch},
    {IDC_SLD_DRUM_LEVEL, IDC_ED_DRUM_LEVEL, &V::m_sldDrumLevel, &V::m_edDrumLevel,
     nullptr, nullptr, &S::nLevel, 0, true, kBlankBottom, kBlankBottom, &D::SendDrumLevel},
    {IDC_SLD_DRUM_REVERB, IDC_ED_DRUM_REVERB, &V::m_sldDrumReverb, &V::m_edDrumReverb,
     nullptr, nullptr, &S::nReverb, 0, true, kBlankBottom, kBlankBottom, &D::SendDrumReverb},
    {IDC_SLD_DRUM_CHORUS, IDC_ED_DRUM_CHORUS, &V::m_sldDrumChorus, &V::m_edDrumChorus,
     nullptr, nullptr, &S::nChorus, 0, true, kBlankBottom, kBlankBottom, &D::SendDrumChorus},
};

const COrvaneProgView::SliderBinding& COrvaneProgView::SliderOf(CSliderCtrl COrvaneProgView::*slider)
{
    for (const SliderBinding& s : kSliders)
        if (s.slider == slider) return s;
    Q_UNREACHABLE();
}

bool COrvaneProgView::IsBlank(const SliderBinding& s, int32_t value)
{
    // A drum value below 0 is not set; an effect only when it is kUnset, so a
    // stored -5 is shown and sent as it stands.
    return s.drum ? value < 0 : value == kUnset;
}

COrvaneProgView::COrvaneProgView(CDeviceLink& link)
    : CFormView(Form101()), m_portList(m_cbPort, link, [this] { return GetDocument(); }), m_link(link)
{
    m_nChannelCheck.fill(1);

    OnCommand(IDC_PORT, Notify::SelChange, [this] { OnSelchangePort(); });
    OnCommand(IDC_PORT, Notify::DropDown, [this] { m_portList.OnDropDown(); });
    OnCommand(IDC_PORT, Notify::CloseUp, [this] { m_portList.OnCloseUp(); });
    OnCommand(IDC_TEST_NOTE, Notify::Clicked, [this] { OnTestNote(); });
    OnCommand(IDC_EDIT_TEST_NOTE, Notify::Change, [this] { OnChangeTestNote(); });
    OnCommand(IDC_EDIT_TEST_CHANNEL, Notify::Change, [this] { OnChangeTestChannel(); });
    OnCommand(IDC_EDIT_TEST_PATCH, Notify::Change, [this] { OnChangeTestPatch(); });
    OnDeltaPos(IDC_SPIN_TEST_NOTE, [this](const NMUPDOWN& s) { return OnDeltaposSpin(m_edTestNote, m_spinTestNote, s); });
    OnDeltaPos(IDC_SPIN_TEST_CHANNEL,
               [this](const NMUPDOWN& s) { return OnDeltaposSpin(m_edTestChannel, m_spinTestChannel, s); });
    OnDeltaPos(IDC_SPIN_TEST_PATCH,
               [this](const NMUPDOWN& s) { return OnDeltaposSpin(m_edTestPatch, m_spinTestPatch, s); });
    OnCommand(IDC_ALL_EFFECTS_MAX, Notify::Clicked, [this] { OnAllEffectsMax(); });
    OnCommand(IDC_ALL_EFFECTS_OFF, Notify::Clicked, [this] { OnAllEffectsOff(); });
    OnCommand(IDC_REVERB_TYPE, Notify::SelChange, [this] { OnSelchangeReverbType(); });
    OnCommand(IDC_CHORUS_TYPE, Notify::SelChange, [this] { OnSelchangeChorusType(); });
    OnCommandRange(IDC_CHAN1, IDC_CHAN5, Notify::Clicked, [this](int id) { OnChannelSwitch(id); });
    OnCommandRange(IDC_CHAN6, IDC_CHAN16, Notify::Clicked, [this](int id) { OnChannelSwitch(id); });
    OnCommandRange(IDC_SLOT1, IDC_SLOT10, Notify::Clicked, [this](int id) { OnSlotButton(id); });
    OnCommandRange(IDC_SLOT11, IDC_SLOT20, Notify::Clicked, [this](int id) { OnSlotButton(id); });
    OnCommand(IDC_EDIT_DRUM_NOTE, Notify::Change, [this] { OnChangeDrumNote(); });
    OnDeltaPos(IDC_SPIN_DRUM_NOTE, [this](const NMUPDOWN& s) { return OnDeltaposSpin(m_edDrumNote, m_spinDrumNote, s); });
    OnCommand(IDC_TEST_DRUM, Notify::Clicked, [this] { OnTestDrum(); });
    OnScroll(Notify::VScroll, [this](const CNotification& n) { OnVScroll(n); });
    OnScroll(Notify::HScroll, [this](const CNotification& n) { OnHScroll(n); });

    auto* reverb = Item<QComboBox>(IDC_REVERB_TYPE);
    auto* chorus = Item<QComboBox>(IDC_CHORUS_TYPE);
    for (int i = 0; i < 8; ++i) {
        reverb->addItem(tr(kReverbTypes[i]));
        chorus->addItem(tr(kChorusTypes[i]));
    }
    reverb->setCurrentIndex(-1);
    chorus->setCurrentIndex(-1);
    if (auto* port = Item<CDropList>(IDC_PORT)) port->SetElider(&CPortList::ElidePortText);
}

COrvaneProgView::~COrvaneProgView() = default;

COrvaneProgDoc* COrvaneProgView::GetDocument() const { return static_cast<COrvaneProgDoc*>(CFormView::GetDocument()); }

void COrvaneProgView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEST_DRUM, m_btnTestDrum);
    for (const SliderBinding& s : kSliders) {
        DDX_Control(pDX, s.displayId, this->*s.display);
        DDX_Control(pDX, s.sliderId, this->*s.slider);
    }
    DDX_Control(pDX, IDC_EDIT_DRUM_NOTE, m_edDrumNote);
    DDX_Control(pDX, IDC_SPIN_DRUM_NOTE, m_spinDrumNote);
    DDX_Control(pDX, IDC_SPIN_TEST_PATCH, m_spinTestPatch);
    DDX_Control(pDX, IDC_EDIT_TEST_PATCH, m_edTestPatch);
    DDX_Control(pDX, IDC_SPIN_TEST_CHANNEL, m_spinTestChannel);
    DDX_Control(pDX, IDC_EDIT_TEST_CHANNEL, m_edTestChannel);
    DDX_Control(pDX, IDC_EDIT_TEST_NOTE, m_edTestNote);
    DDX_Control(pDX, IDC_SPIN_TEST_NOTE, m_spinTestNote);
    DDX_Control(pDX, IDC_TEST_NOTE, m_btnTestNote);
    DDX_Control(pDX, IDC_PORT, m_cbPort);
    DDX_CBIndex(pDX, IDC_REVERB_TYPE, m_nReverbTypeSel);
    DDX_CBIndex(pDX, IDC_CHORUS_TYPE, m_nChorusTypeSel);
    for (int c = 1; c <= 16; ++c) DDX_Check(pDX, ChannelBoxId(c), m_nChannelCheck[c - 1]);
}

void COrvaneProgView::InvertSliderValue(int32_t& value)
{
    if (value >= 0 && value <= 127) value = 127 - value;
}

void COrvaneProgView::AppendNoteName(int32_t note)
{
    // Note names and octave numbers as the user's language writes them.
    static const struct {
        const char* source;
        const char* comment;
    } kNames[12] = {QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "C", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "C#", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "D", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "D#", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "E", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "F", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "F#", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "G", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "G#", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "A", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "A#", "note name"),
                    QT_TRANSLATE_NOOP3("orv::COrvaneProgView", "B", "note name")};
    if (note < 0 || note > 127) return;
    bool ok = false;
    const int first = tr("0", "the octave number of MIDI note 0, as the language counts octaves").toInt(&ok);
    m_strTestCaption += QStringLiteral(" (%1%2)")
                            .arg(tr(kNames[note % 12].source, kNames[note % 12].comment))
                            .arg(note / 12 + (ok ? first : 0));
}

void COrvaneProgView::MarkModified()
{
    if (!m_bReady) return;
    GetDocument()->SetModifiedFlag(true);
    m_portList.NoteChange();
    // Sent nowhere while the MIDI system opens: OnMidiOpen sends it.
    if (s_bMidiOpening) m_bChangedWhileOpening = true;
}

// --- Start-up and restore

void COrvaneProgView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    ResizeParentToFit();
    m_bReady = 0;
    if (s_nInitCount == 0) {
        // A file opened at start is shown and sent as File Open shows and
        // sends it, after the first-time path; the default texts of that path
        // must not replace the file's test values. A print request only opens
        // the file.
        COrvaneProgDoc* doc = GetDocument();
        const bool bRestore = doc && !doc->GetPathName().isEmpty() && !IsPrintRequest();
        const int32_t note = doc ? doc->m_nTestNote : 0;
        const int32_t channel = doc ? doc->m_nTestChannel : 0;
        const int32_t patch = doc ? doc->m_nTestPatch : 0;
        FirstTimeInit();
        if (bRestore) {
            doc->m_nTestNote = note;
            doc->m_nTestChannel = channel;
            doc->m_nTestPatch = patch;
            Restore();
        }
    } else {
        Restore();
    }
    ++m_bReady;
}

bool COrvaneProgView::IsPrintRequest()
{
    const CWinApp* app = AfxGetApp();
    return app && (app->GetShellCommand() == CCommandLineInfo::FilePrint ||
                   app->GetShellCommand() == CCommandLineInfo::FilePrintTo);
}

void COrvaneProgView::FirstTimeInit()
{
    // From here on the document sends to the chosen port by name only.
    m_portList.Reset();
    if (s_bMidiOpening)
        m_bStartSendHeld = true;
    else
        m_portList.Start();

    m_btnTestNote.SetWindowText(m_strTestCaption);
    m_spinTestNote.SetRange(0, 127);
    m_edTestNote.SetWindowText(QStringLiteral("48"));
    m_spinTestChannel.SetRange(1, 16);
    m_edTestChannel.SetWindowText(QStringLiteral("1"));
    m_spinTestPatch.SetRange(0, 127);
    m_edTestPatch.SetWindowText(QStringLiteral("0"));

    for (const SliderBinding& s : kSliders) {
        CSliderCtrl& slider = this->*s.slider;
        slider.SetRangeMin(0);
        slider.SetRangeMax(127);
        slider.SetPos(s.start);
        slider.SetPageSize(10);
        // A screen reader hears the number the display beside it shows.
        slider.SetShownValue(s.inverted, s.offset);
    }
    m_spinDrumNote.SetRange(27, 87);
    m_nChannelCheck.fill(1);
    UpdateData(false);
    ++s_nInitCount;
}

void COrvaneProgView::ShowBlank(const SliderBinding& s)
{
    (this->*s.display).SetWindowText(QString());
    (this->*s.slider).SetPos(s.blank);
}

void COrvaneProgView::ShowValue(const SliderBinding& s, int32_t value)
{
    if (IsBlank(s, value)) {
        ShowBlank(s);
        return;
    }
    (this->*s.display).SetWindowText(Num(value - s.offset));
    int32_t position = value;
    if (s.inverted) InvertSliderValue(position);
    (this->*s.slider).SetPos(position);
}

void COrvaneProgView::SetFeedbackVisible(bool visible)
{
    m_sldReverbFeedback.ShowWindow(visible ? SW_SHOW : SW_HIDE);
    m_edReverbFeedback.ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void COrvaneProgView::OnMidiOpen()
{
    s_bMidiOpening = false;
    if (m_portList.IsStarted()) {
        // Listed and sent already; an output installed since is watched and listed.
        m_portList.WatchInstalledOutput();
        return;
    }
    m_portList.onListed = [this] {
        if (!m_bStartWaitsForPorts) return;
        m_bStartWaitsForPorts = false;
        qCInfo(MidiLog, "the MIDI system lists ports now: the start's messages go");
        SendStartMessages();
    };
    m_portList.Start();
    // A system that has not answered yet (a server slow to take a client)
    // lists nothing: what the start sends goes once it lists ports.
    if (!m_portList.AnyListed()) {
        m_bStartWaitsForPorts = true;
        return;
    }
    SendStartMessages();
}

void COrvaneProgView::SendStartMessages()
{
    CMidiOutput& out = m_link.Output();
    if (m_bStartSendHeld) {
        m_bStartSendHeld = false;
        // What the first-time path's default texts send: program 0 on channel 1.
        if (const std::optional<uint32_t> change = BuildProgramChange(1, 0)) {
            const ShortMessageBytes bytes = UnpackShortMessage(*change);
            SendSetupMessages(out, m_portList.ChosenName().toStdString(),
                              {MidiMessage(bytes.data, bytes.data + bytes.length)}, true);
        }
    }
    const bool changed = m_bChangedWhileOpening;
    m_bChangedWhileOpening = false;
    if (m_bRestoreHeld) {
        m_bRestoreHeld = false;
        COrvaneProgDoc* doc = GetDocument();
        m_portList.ChooseDocumentPort();
        doc->SendRestore();
    } else if (changed) {
        // What the user changed before there was a port to send it to: the
        // whole setup, so that the device ends at what the panel shows.
        GetDocument()->SendRestore();
    }
}

void COrvaneProgView::ShowWithoutSending()
{
    if (!GetDocument()) return;
    m_bReady = 0;
    Restore(false);
    ++m_bReady;
}

void COrvaneProgView::Restore(bool bSend)
{
    COrvaneProgDoc* doc = GetDocument();
    if (!bSend) {
        ShowDocument(*doc);
        return;
    }

    // The file keeps a device number: the entry listed with it is chosen.
    // While the MIDI system opens no port is listed and the sends go
    // nowhere; OnMidiOpen chooses and sends the restore messages then.
    if (s_bMidiOpening)
        m_bRestoreHeld = true;
    else
        m_portList.ChooseDocumentPort();

    // The document sends its restore; the panel then shows what it holds.
    doc->SendRestore();
    ShowDocument(*doc);
}

void COrvaneProgView::ShowDocument(COrvaneProgDoc& docRef)
{
    COrvaneProgDoc* doc = &docRef;
    // The test entries notify as they are written: their handlers must not
    // send again what the restore has sent.
    m_bRestoring = true;
    if (doc->m_nReverbType != kUnset) m_nReverbTypeSel = doc->m_nReverbType;
    if (doc->m_nChorusType != kUnset) m_nChorusTypeSel = doc->m_nChorusType;
    if (doc->m_nTestNote != kUnset) {
        m_nTestNoteVal = doc->m_nTestNote;
        m_edTestNote.SetWindowText(Num(m_nTestNoteVal));
    }
    if (doc->m_nTestChannel != kUnset) {
        m_nTestChannelVal = doc->m_nTestChannel;
        m_edTestChannel.SetWindowText(Num(m_nTestChannelVal));
    }
    if (doc->m_nTestPatch != kUnset) {
        m_nTestPatchVal = doc->m_nTestPatch;
        m_edTestPatch.SetWindowText(Num(m_nTestPatchVal));
    }
    m_bRestoring = false;

    for (const SliderBinding& s : kSliders) {
        if (!s.effect) continue;
        const int32_t value = doc->*s.effect;
        ShowValue(s, value);
        if (!IsBlank(s, value) && s.effect == &COrvaneProgDoc::m_nReverbFeedback)
            SetFeedbackVisible(doc->m_nReverbType >= 6);
    }

    for (int s = 0; s < COrvaneProgDoc::kDrumSlots; ++s) Item<QAbstractButton>(SlotButtonId(s))->setChecked(false);
    m_edDrumNote.SetWindowText(QString());
    for (const SliderBinding& s : kSliders)
        if (s.drum) ShowBlank(s);
    // The panel shows no slot selected; edits must not land in the last one.
    doc->m_nCurSlot = kUnset;

    for (int c = 0; c < 16; ++c) m_nChannelCheck[c] = doc->m_bChannelOn[c];
    UpdateData(false);
}

// --- Effects, test and channel controls

bool COrvaneProgView::ChoosePort(const std::string& name)
{
    if (!m_portList.ChooseByName(name)) return false;
    MarkModified();
    return true;
}

void COrvaneProgView::OnSelchangePort()
{
    m_portList.OnSelChange();
    MarkModified();
}

void COrvaneProgView::OnTestNote() { GetDocument()->PlayTestNote(); }

void COrvaneProgView::OnChangeTestNote()
{
    const int32_t number = ReadNumber(m_edTestNote.GetWindowText());
    m_nTestNoteVal = number;
    m_spinTestNote.SetPos(number);
    m_strTestCaption = tr("Test Note");
    AppendNoteName(number);
    m_btnTestNote.SetWindowText(m_strTestCaption);
    GetDocument()->m_nTestNote = number;
    MarkModified();
}

void COrvaneProgView::TakeCheckedNumber(const CEdit& edit, CSpinButtonCtrl& spin, int32_t lowest, int32_t highest,
                                        const char* refusal, int32_t& accepted, int32_t& field)
{
    // A refused number stays in the entry; the rest keep the last accepted one.
    const int32_t number = ReadNumber(edit.GetWindowText());
    if (number >= lowest && number <= highest)
        accepted = number;
    else
        Refuse(refusal);
    spin.SetPos(accepted);
    field = accepted;
}

void COrvaneProgView::OnChangeTestChannel()
{
    TakeCheckedNumber(m_edTestChannel, m_spinTestChannel, 1, 16, kChannelRange, m_nTestChannelVal,
                      GetDocument()->m_nTestChannel);
    MarkModified();
}

void COrvaneProgView::OnChangeTestPatch()
{
    TakeCheckedNumber(m_edTestPatch, m_spinTestPatch, 0, 127, kProgramRange, m_nTestPatchVal,
                      GetDocument()->m_nTestPatch);
    if (!m_bRestoring) GetDocument()->SendTestPatch();
    MarkModified();
}

int COrvaneProgView::OnDeltaposSpin(CEdit& edit, CSpinButtonCtrl& spin, const NMUPDOWN& step)
{
    // The entry shows where the step lands, so entry and arrows agree once it is done.
    auto* updown = qobject_cast<CUpDown*>(spin.m_hWnd);
    int target = step.iPos + step.iDelta;
    if (updown) {
        if (target > updown->Maximum()) target = updown->Minimum();
        if (target < updown->Minimum()) target = updown->Maximum();
    }
    edit.SetWindowText(Num(target));
    return 0;
}

void COrvaneProgView::OnAllEffectsMax() { GetDocument()->SetAllEffectsMax(); }

void COrvaneProgView::OnAllEffectsOff() { GetDocument()->SetAllEffectsOff(); }

void COrvaneProgView::OnSelchangeReverbType()
{
    UpdateData(true);
    COrvaneProgDoc* doc = GetDocument();
    doc->m_nReverbType = m_nReverbTypeSel;
    doc->SendReverbType();
    if (m_nReverbTypeSel >= 0 && m_nReverbTypeSel <= 7) SetFeedbackVisible(m_nReverbTypeSel >= 6);
    MarkModified();
}

void COrvaneProgView::OnSelchangeChorusType()
{
    UpdateData(true);
    COrvaneProgDoc* doc = GetDocument();
    doc->m_nChorusType = m_nChorusTypeSel;
    doc->SendChorusType();
    MarkModified();
}

void COrvaneProgView::OnVScroll(const CNotification& notification)
{
    if (!notification.pSource) return;
    // An up-down has no trackbar position; 0 matches no slider anyway.
    int32_t value = 0;
    if (auto* slider = qobject_cast<CTrackBar*>(notification.pSource)) value = slider->Position();
    InvertSliderValue(value);

    // Only the vertical sliders report vertical scrolls.
    for (const SliderBinding& s : kSliders) {
        if (!s.inverted || (this->*s.slider).m_hWnd != notification.pSource) continue;
        if (s.effect) {
            COrvaneProgDoc* doc = GetDocument();
            this->*s.panelValue = value;
            (this->*s.display).SetWindowText(Num(value - s.offset));
            doc->*s.effect = value;
            (doc->*s.send)();
        } else if (!StoreDrumValue(s, value)) {
            Refuse(kSelectDrumAndNote);
        }
        break;
    }
    MarkModified();
}

void COrvaneProgView::OnChannelSwitch(int id)
{
    const int channel = ChannelOfBox(id);
    if (channel == 0) return;
    UpdateData(true);
    COrvaneProgDoc* doc = GetDocument();
    doc->m_bChannelOn[channel - 1] = m_nChannelCheck[channel - 1];
    doc->SendChannelSwitch(channel);
    MarkModified();
}

// --- Drum programmer

bool COrvaneProgView::DrumGateOpen() const
{
    const int32_t slot = GetDocument()->m_nCurSlot;
    return slot >= 0 && slot < COrvaneProgDoc::kDrumSlots && !m_edDrumNote.GetWindowText().isEmpty();
}

bool COrvaneProgView::StoreDrumValue(const SliderBinding& s, int32_t value)
{
    if (!DrumGateOpen()) return false;
    COrvaneProgDoc* doc = GetDocument();
    doc->m_drum[doc->m_nCurSlot].*s.drum = value;
    (this->*s.display).SetWindowText(Num(value - s.offset));
    (doc->*s.send)();
    return true;
}

void COrvaneProgView::OnSlotButton(int id)
{
    const int slot = SlotOfButton(id);
    if (slot < 0) return;
    COrvaneProgDoc* doc = GetDocument();
    doc->m_nCurSlot = slot;
    const DrumSlot& s = doc->m_drum[slot];
    if (s.nNote == kUnset) {
        m_edDrumNote.SetWindowText(QString());
        for (const SliderBinding& b : kSliders)
            if (b.drum) ShowBlank(b);
        return;
    }
    m_edDrumNote.SetWindowText(Num(s.nNote));
    // The note handler may have stored into the slot; read it again.
    const DrumSlot& shown = doc->m_drum[slot];
    for (const SliderBinding& b : kSliders)
        if (b.drum) ShowValue(b, shown.*b.drum);
}

void COrvaneProgView::OnChangeDrumNote()
{
    const QString text = m_edDrumNote.GetWindowText();
    if (text.isEmpty()) return;
    COrvaneProgDoc* doc = GetDocument();
    if (doc->m_nCurSlot < 0 || doc->m_nCurSlot >= COrvaneProgDoc::kDrumSlots) {
        Refuse(kSelectDrumFirst);
        m_edDrumNote.SetWindowText(QString());
        return;
    }
    const int32_t number = ReadNumber(text);
    m_nDrumNoteVal = number;
    m_spinDrumNote.SetPos(number);
    doc->m_drum[doc->m_nCurSlot].nNote = number;
}

void COrvaneProgView::OnTestDrum()
{
    const QString text = m_edDrumNote.GetWindowText();
    if (text.isEmpty()) {
        Refuse(kSelectDrumAndNote);
        return;
    }
    const int32_t number = ReadNumber(text);
    if (number < 27 || number > 87) {
        Refuse(kDrumNoteRange);
        return;
    }
    GetDocument()->PlayTestDrum();
}

void COrvaneProgView::OnHScroll(const CNotification& notification)
{
    if (!notification.pSource) return;
    auto* slider = qobject_cast<CTrackBar*>(notification.pSource);
    const int32_t position = slider ? slider->Position() : 0;
    // The pan slider is the panel's only horizontal control.
    if (!StoreDrumValue(SliderOf(&COrvaneProgView::m_sldDrumPan), position)) {
        Refuse(kSelectDrumAndNote);
        return;
    }
    MarkModified();
}

}  // namespace orv
