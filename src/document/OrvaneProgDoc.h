// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CDocument.h"
#include "ChannelMessages.h"
#include "ChosenPort.h"
#include "DeviceLink.h"
#include "DrumSlot.h"
#include "GsMessages.h"

#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// One MIDI message as its bytes: a channel message of 2 or 3 bytes, or a
// whole system-exclusive message from F0 to F7.
using MidiMessage = std::vector<uint8_t>;

// The settings document: every value the panel edits, and the operations
// that send them. Fields are public and unchecked; the panel writes them and
// then calls the matching Send operation. The sends go through the device
// link's output, the data sets to its device byte. Every send opens the chosen port
// (see m_port), sends, and closes it again; a port that will not open is silent. The
// sends block for their waits (test note 200 ms, test drum 100 ms, 300 ms
// per retry of a long message still in use).
//
// A value that does not fit its message (a byte of 80 or more, a channel
// outside 1..16, m_nCurSlot outside 0..19) sends nothing for that message
// and stays in the document as it is.
class COrvaneProgDoc : public CDocument {
    Q_DECLARE_TR_FUNCTIONS(orv::COrvaneProgDoc)
public:
    static constexpr int kChannels = 16;
    static constexpr int kDrumSlots = 20;
    static constexpr int kSavedValues = 150;

    // link: the device the sends go to (not owned, outlives the document).
    explicit COrvaneProgDoc(CDeviceLink& link);

    CDeviceLink& DeviceLink() const { return m_link; }

    void Serialize(CArchive& ar) override;
    bool OnNewDocument() override;

    // The current long message in m_sysex, as a GS device takes it. A long
    // message the output refuses is the only failure shown ("Error: ...").
    void SendSysEx();

    // Effect parameters. Each first writes 0 over kUnset (without marking the
    // document modified), then sends its value.
    void SendReverbLevel();
    void SendReverbTime();
    void SendReverbFeedback();
    void SendChorusLevel();
    void SendChorusFeedback();
    void SendChorusDelay();
    void SendChorusRate();
    void SendChorusDepth();

    // Part receive switch of MIDI channel 1..16 from m_bChannelOn[nChannel - 1]
    // (any non-zero is on). Another channel sends nothing.
    void SendChannelSwitch(int nChannel);

    // Type select as the link's TypeSelect says (control change 80 / 81 on
    // channel 1, the GS macro 40 01 30 / 40 01 38, or both in that order;
    // only for a type 0..7), then the parameters: reverb level, time,
    // feedback; chorus level, depth, rate, delay, and the feedback too when
    // the macro goes (it resets the feedback as well).
    void SendReverbType();
    void SendChorusType();
    // Reverb and chorus send of all 16 channels to 127 / 0.
    void SetAllEffectsMax();
    void SetAllEffectsOff();
    // Note on, 200 ms, note off on m_nTestChannel.
    void PlayTestNote();
    void SendTestPatch();

    // Every message that restoring this document sends, in order (the
    // panel's restore, --send and --export all take this list): the reverb
    // type with its level, time and feedback, the chorus type with its
    // level, depth, rate and delay, and feedback when its macro goes (each
    // only when its type is set; the selects as SendReverbType and
    // SendChorusType send them); the program change twice (when the program
    // is set); the eight effect parameters that are set once the types have
    // written 0 over their unset parameters; for each slot whose note is 27
    // or more, the drum parameters that are set; the 16 channel switches. A
    // value that fits no message sends nothing, as the send operations do.
    // The document is not changed.
    std::vector<MidiMessage> RestoreMessages() const;
    // What a restore sent, for whoever follows it to the device: the port,
    // the messages, the output's delivery counts before and after.
    struct RestoreSent {
        std::string port;
        std::size_t nMessages = 0;
        bool bOpened = false;
        MidiDelivery before, after;
    };
    std::function<void(const RestoreSent&)> onRestoreSent;
    // The restore itself: the unset parameters of a set type become 0 (as
    // that type's send writes them), then every message of RestoreMessages
    // goes to the chosen port, each in its own open and close. The first
    // long message the output refuses is shown as SendSysEx shows it;
    // onRestoreSent hears of it.
    void SendRestore();

    // Drum operations on m_drum[m_nCurSlot], on the rhythm channel.
    void PlayTestDrum();  // note on, 100 ms, note off
    void SendDrumPan();
    void SendDrumPitch();
    void SendDrumLevel();
    void SendDrumReverb();
    void SendDrumChorus();

    // In declaration order; the file's order is another (see Serialize).
    int32_t m_nCurSlot = kUnset;  // not saved
    std::array<int32_t, kChannels> m_bChannelOn;
    std::array<DrumSlot, kDrumSlots> m_drum;
    int32_t m_nChorusFeedback = kUnset;
    int32_t m_nChorusDelay = kUnset;
    int32_t m_nChorusRate = kUnset;
    int32_t m_nChorusDepth = kUnset;
    int32_t m_nChorusLevel = kUnset;
    int32_t m_nChorusType = kUnset;
    int32_t m_nReverbFeedback = kUnset;
    int32_t m_nReverbTime = kUnset;
    int32_t m_nReverbLevel = kUnset;
    int32_t m_nReverbType = kUnset;
    std::array<uint8_t, 11> m_sysex{};  // work buffer of SendSysEx, not saved
    int32_t m_nTestChannel = 1;
    int32_t m_nTestNote = 48;
    int32_t m_nTestPatch = 0;
    int32_t m_nPort = 0;
    // The chosen port, not saved. Once one is set (the panel sets it), every
    // send opens the port listed under exactly its name at that moment, and
    // none when it is not listed or the name is empty; m_nPort is then only
    // what the file keeps. Without one a send opens device number m_nPort.
    std::optional<CChosenPort> m_port;

private:
    CDeviceLink& m_link;

    bool OpenPort();
    // One open, the messages in order, one close; nothing at all for none.
    void SendShortMessages(const std::vector<uint32_t>& messages);
    void SendEffectParam(int32_t& field, GsEffectParam param);
    void SendTypeSelect(int32_t type, MidiController controller, GsEffectParam macro);
    void PlayNote(int32_t channel, int32_t note, unsigned milliseconds);
    DrumSlot* CurrentSlot();
    void SendDrumParam(GsDrumParam param, int32_t DrumSlot::*value);
};

}  // namespace orv
