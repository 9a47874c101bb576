// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrvaneProgDoc.h"

#include "AppIdentity.h"
#include "CArchive.h"
#include "MidiOutput.h"
#include "Prompts.h"
#include "SetupMessages.h"

#include <QCoreApplication>
#include <QString>

#include <utility>

namespace orv {

// The link is kept by reference, so it must outlive the document.
COrvaneProgDoc::COrvaneProgDoc(CDeviceLink& link) : m_link(link)
{
    // The channel switches start as on; unlike the other settings they have no unset state here.
    m_bChannelOn.fill(1);
    const CAppIdentity& identity = AppIdentity();
    SetFileType(QCoreApplication::translate(identity.pszFilterContext, identity.pszFilterName), identity.strExtension);
}

bool COrvaneProgDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void COrvaneProgDoc::Serialize(CArchive& ar)
{
    // The file's order: port and test settings, reverb, chorus, drums, channels.
    int32_t* const head[] = {&m_nPort,         &m_nTestNote,      &m_nTestChannel,
                             &m_nTestPatch,    &m_nReverbType,    &m_nReverbLevel,
                             &m_nReverbTime,   &m_nReverbFeedback, &m_nChorusType,
                             &m_nChorusLevel,  &m_nChorusDepth,   &m_nChorusRate,
                             &m_nChorusDelay,  &m_nChorusFeedback};
    // One function serves loading and storing, so both directions run through the same list of
    // fields and cannot drift apart in order.
    auto transfer = [&ar](int32_t& value) {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    };
    // The file keeps the number the chosen port has in today's listing.
    if (ar.IsStoring() && m_port && m_port->IsAvailable()) m_nPort = m_port->device;
    for (int32_t* value : head) transfer(*value);
    // The order of the fields within a slot is part of the file format, as is the order of the
    // blocks; changing either makes existing files load into the wrong settings.
    for (DrumSlot& slot : m_drum) {
        transfer(slot.nNote);
        transfer(slot.nPan);
        transfer(slot.nPitch);
        transfer(slot.nLevel);
        transfer(slot.nReverb);
        transfer(slot.nChorus);
    }
    for (int32_t& on : m_bChannelOn) transfer(on);
}

// A chosen port is opened by its name alone: when that fails, m_nPort is not tried instead. The
// number counts only while no port is chosen. After true the caller has to close the output.
bool COrvaneProgDoc::OpenPort()
{
    if (m_port) return m_port->Open(m_link.Output()) == kMidiOk;
    // The sign is tested first, because a negative number would turn into a huge device number in
    // the cast.
    return m_nPort >= 0 && m_link.Output().Open(static_cast<unsigned>(m_nPort)) == kMidiOk;
}

// Sends what the caller has put into m_sysex. The buffer must stay unchanged until UnprepareHeader
// stops reporting that it is still playing, which is why the message lives in a member and this
// call waits.
void COrvaneProgDoc::SendSysEx()
{
    CMidiOutput& out = m_link.Output();
    // A port that does not open ends the send without a message to the user.
    if (!OpenPort()) return;
    if (out.PrepareHeader(m_sysex.data(), m_sysex.size()) != kMidiOk) {
        out.Close();
        return;
    }
    const int result = out.LongMsg();
    if (result != kMidiOk) {
        const QString text = QString::fromLocal8Bit(out.GetErrorText(result).c_str());
        // A failed send is reported but does not return, since the header is prepared by now and
        // still has to be released and the port closed.
        AfxMessageBox(tr("Error: %1").arg(text), MB_OK | MB_ICONHAND);
    }
    // The device may still hold the buffer; it must be free before closing.
    while (out.UnprepareHeader() == kMidiStillPlaying) out.Sleep(300);
    out.Close();
}

// field is the document's own setting, taken by reference: an unset value is turned into 0 there
// and not just in the message. That holds even when no message can be built or the port does not
// open.
void COrvaneProgDoc::SendEffectParam(int32_t& field, GsEffectParam param)
{
    if (field == kUnset) field = 0;
    const std::optional<GsMessage> message = BuildGsEffectParam(m_link.DeviceByte(), param, field);
    if (!message) return;
    m_sysex = *message;
    SendSysEx();
}

void COrvaneProgDoc::SendReverbLevel() { SendEffectParam(m_nReverbLevel, kGsReverbLevel); }
void COrvaneProgDoc::SendReverbTime() { SendEffectParam(m_nReverbTime, kGsReverbTime); }
void COrvaneProgDoc::SendReverbFeedback() { SendEffectParam(m_nReverbFeedback, kGsReverbFeedback); }
void COrvaneProgDoc::SendChorusLevel() { SendEffectParam(m_nChorusLevel, kGsChorusLevel); }
void COrvaneProgDoc::SendChorusFeedback() { SendEffectParam(m_nChorusFeedback, kGsChorusFeedback); }
void COrvaneProgDoc::SendChorusDelay() { SendEffectParam(m_nChorusDelay, kGsChorusDelay); }
void COrvaneProgDoc::SendChorusRate() { SendEffectParam(m_nChorusRate, kGsChorusRate); }
void COrvaneProgDoc::SendChorusDepth() { SendEffectParam(m_nChorusDepth, kGsChorusDepth); }

void COrvaneProgDoc::SendChannelSwitch(int nChannel)
{
    // Channels count from 1 and the array from 0, so channel 1 is element 0.
    if (nChannel < 1 || nChannel > kChannels) return;
    const bool on = m_bChannelOn[static_cast<std::size_t>(nChannel - 1)] != 0;
    const std::optional<GsMessage> message = BuildGsChannelSwitch(m_link.DeviceByte(), nChannel, on);
    if (!message) return;
    m_sysex = *message;
    SendSysEx();
}

// All messages go out within one opening of the port. An empty list returns before the port is
// touched.
void COrvaneProgDoc::SendShortMessages(const std::vector<uint32_t>& messages)
{
    if (messages.empty() || !OpenPort()) return;
    CMidiOutput& out = m_link.Output();
    for (uint32_t packed : messages) out.ShortMsg(packed);
    out.Close();
}

void COrvaneProgDoc::SendTypeSelect(int32_t type, MidiController controller, GsEffectParam macro)
{
    const GsTypeSelect select = m_link.TypeSelect();
    // The cast turns negative values into very large ones, so one comparison covers both ends: -1
    // becomes 4294967295 and fails.
    const bool bType = static_cast<uint32_t>(type) <= 7;
    // The port is opened even for a type outside 0..7, which sends nothing.
    if (SendsTypeController(select) && OpenPort()) {
        CMidiOutput& out = m_link.Output();
        // The result is used without a test, so the builder has to yield a message for channel 1
        // and every type from 0 to 7.
        if (bType) out.ShortMsg(*BuildControlChange(1, controller, type));
        out.Close();
    }
    // Depending on the setting, the controller, the macro or both are sent, the controller first.
    // The port was closed above because SendSysEx opens it again itself.
    if (SendsTypeMacro(select) && bType) {
        m_sysex = *BuildGsEffectParam(m_link.DeviceByte(), macro, type);
        SendSysEx();
    }
}

// The type goes first and the single values after it, so that the document's values have the last
// word over what the type sets. Unset values become 0 on the way, through SendEffectParam.
void COrvaneProgDoc::SendReverbType()
{
    SendTypeSelect(m_nReverbType, kCcReverbTypeSelect, kGsReverbMacro);
    SendReverbLevel();
    SendReverbTime();
    SendReverbFeedback();
}

void COrvaneProgDoc::SendChorusType()
{
    SendTypeSelect(m_nChorusType, kCcChorusTypeSelect, kGsChorusMacro);
    SendChorusLevel();
    SendChorusDepth();
    SendChorusRate();
    SendChorusDelay();
    // The macro sets the feedback to its preset as well.
    if (SendsTypeMacro(m_link.TypeSelect())) SendChorusFeedback();
}

void COrvaneProgDoc::SetAllEffectsMax() { SendShortMessages(BuildAllEffectSends(0x7F)); }
void COrvaneProgDoc::SetAllEffectsOff() { SendShortMessages(BuildAllEffectSends(0x00)); }

// Blocks the caller for the length of the note. Both messages are built before the port is opened,
// so a note is never started without its note-off at hand.
void COrvaneProgDoc::PlayNote(int32_t channel, int32_t note, unsigned milliseconds)
{
    const std::optional<uint32_t> on = BuildNoteOn(channel, note, 0x7F);
    const std::optional<uint32_t> off = BuildNoteOff(channel, note, 0x7F);
    // Nothing to play: no port, and no wait that would only block the panel.
    if (!on || !off || !OpenPort()) return;
    CMidiOutput& out = m_link.Output();
    out.ShortMsg(*on);
    out.Sleep(milliseconds);
    out.ShortMsg(*off);
    out.Close();
}

void COrvaneProgDoc::PlayTestNote() { PlayNote(m_nTestChannel, m_nTestNote, 200); }

void COrvaneProgDoc::SendTestPatch()
{
    const std::optional<uint32_t> message = BuildProgramChange(m_nTestChannel, m_nTestPatch);
    if (message) SendShortMessages({*message});
}

// Gives a pointer into m_drum, or null when the current slot number is outside 0 to kDrumSlots -
// 1; callers must test it.
DrumSlot* COrvaneProgDoc::CurrentSlot()
{
    if (m_nCurSlot < 0 || m_nCurSlot >= kDrumSlots) return nullptr;
    return &m_drum[static_cast<std::size_t>(m_nCurSlot)];
}

void COrvaneProgDoc::PlayTestDrum()
{
    if (const DrumSlot* slot = CurrentSlot()) PlayNote(kRhythmChannel, slot->nNote, 100);
}

// The member pointer selects which of the slot's values is sent, so one function serves pan,
// pitch, level, reverb and chorus.
void COrvaneProgDoc::SendDrumParam(GsDrumParam param, int32_t DrumSlot::*value)
{
    const DrumSlot* slot = CurrentSlot();
    if (!slot) return;
    const auto messages = BuildGsDrumParam(param, slot->nNote, slot->*value);
    // One parameter takes several short messages; sending them as one list keeps them in order
    // within a single opening of the port.
    if (messages) SendShortMessages({messages->begin(), messages->end()});
}

namespace {

MidiMessage ShortBytes(uint32_t packed)
{
    const ShortMessageBytes bytes = UnpackShortMessage(packed);
    // Only the first length bytes of the unpacked data belong to the message.
    return MidiMessage(bytes.data, bytes.data + bytes.length);
}

}  // namespace

// Builds the whole setup as a list and sends nothing. The order is type selects with their
// parameters, test patch, single effect values, drums, channel switches.
std::vector<MidiMessage> COrvaneProgDoc::RestoreMessages() const
{
    std::vector<MidiMessage> out;
    const uint8_t device = m_link.DeviceByte();
    auto shortMessage = [&out](const std::optional<uint32_t>& packed) {
        if (packed) out.push_back(ShortBytes(*packed));
    };
    // Copies, because the type selects write 0 over their unset parameters
    // before the effect values are looked at.
    int32_t reverbLevel = m_nReverbLevel, reverbTime = m_nReverbTime, reverbFeedback = m_nReverbFeedback;
    int32_t chorusLevel = m_nChorusLevel, chorusDepth = m_nChorusDepth, chorusRate = m_nChorusRate,
            chorusDelay = m_nChorusDelay, chorusFeedback = m_nChorusFeedback;
    // Writes 0 into an unset copy, as SendEffectParam does to the document. The later pass over
    // the effects then sees a set value: with a reverb type set and its level unset, level 0 is
    // sent here and again below.
    auto effect = [&out, device](int32_t& value, GsEffectParam param) {
        if (value == kUnset) value = 0;
        if (const std::optional<GsMessage> message = BuildGsEffectParam(device, param, value))
            out.emplace_back(message->begin(), message->end());
    };

    // A set type: its select (a type 0..7 only), then the parameters its send operation sends.
    const GsTypeSelect select = m_link.TypeSelect();
    using Params = std::vector<std::pair<int32_t*, GsEffectParam>>;
    auto type = [&](int32_t value, MidiController controller, GsEffectParam macro, const Params& params) {
        // Without a type its parameters stay as they are, so unset ones are not sent at all.
        if (value == kUnset) return;
        // A type outside 0 to 7 loses only its select; its parameters still follow.
        if (static_cast<uint32_t>(value) <= 7) {
            if (SendsTypeController(select)) shortMessage(BuildControlChange(1, controller, value));
            if (SendsTypeMacro(select)) effect(value, macro);
        }
        for (const auto& [field, param] : params) effect(*field, param);
    };
    type(m_nReverbType, kCcReverbTypeSelect, kGsReverbMacro,
         {{&reverbLevel, kGsReverbLevel}, {&reverbTime, kGsReverbTime}, {&reverbFeedback, kGsReverbFeedback}});
    Params chorusParams{{&chorusLevel, kGsChorusLevel}, {&chorusDepth, kGsChorusDepth}, {&chorusRate, kGsChorusRate},
                        {&chorusDelay, kGsChorusDelay}};
    // Feedback follows a chorus type only when the macro is used, the same condition as in
    // SendChorusType.
    if (SendsTypeMacro(select)) chorusParams.emplace_back(&chorusFeedback, kGsChorusFeedback);
    type(m_nChorusType, kCcChorusTypeSelect, kGsChorusMacro, chorusParams);
    if (m_nTestPatch != kUnset) {
        shortMessage(BuildProgramChange(m_nTestChannel, m_nTestPatch));
        shortMessage(BuildProgramChange(m_nTestChannel, m_nTestPatch));
    }

    struct Effect {
        int32_t value;
        GsEffectParam param;
    };
    // These values are read after the type blocks have run, so they include the zeros written
    // there; filling the array earlier would leave those out.
    const Effect effects[] = {{reverbLevel, kGsReverbLevel}, {reverbTime, kGsReverbTime},
                              {reverbFeedback, kGsReverbFeedback}, {chorusLevel, kGsChorusLevel},
                              {chorusDepth, kGsChorusDepth}, {chorusRate, kGsChorusRate},
                              {chorusDelay, kGsChorusDelay}, {chorusFeedback, kGsChorusFeedback}};
    for (Effect e : effects)
        if (e.value != kUnset) effect(e.value, e.param);

    for (const DrumSlot& slot : m_drum) {
        // Skips slots whose note is below 27, the lowest drum note, which includes unset ones at
        // -1.
        if (slot.nNote <= 26) continue;
        const std::pair<GsDrumParam, int32_t> params[] = {{kGsDrumPan, slot.nPan},
                                                          {kGsDrumPitchCoarse, slot.nPitch},
                                                          {kGsDrumLevel, slot.nLevel},
                                                          {kGsDrumReverb, slot.nReverb},
                                                          {kGsDrumChorus, slot.nChorus}};
        for (const auto& [param, value] : params) {
            // Unset values are left out one by one, so a drum with only pan and level set sends
            // just those two.
            if (value < 0) continue;
            if (const auto messages = BuildGsDrumParam(param, slot.nNote, value))
                for (uint32_t packed : *messages) out.push_back(ShortBytes(packed));
        }
    }

    // Every channel is sent, on or off, so a channel switched off earlier in the device is
    // switched on again when the document says so.
    for (int c = 1; c <= kChannels; ++c) {
        const std::optional<GsMessage> message =
            BuildGsChannelSwitch(device, c, m_bChannelOn[static_cast<std::size_t>(c - 1)] != 0);
        if (message) out.emplace_back(message->begin(), message->end());
    }
    return out;
}

void COrvaneProgDoc::SendRestore()
{
    const std::vector<MidiMessage> messages = RestoreMessages();
    // RestoreMessages put its zeros into copies only. The same fields are set to 0 here under the
    // same conditions, so the document shows what the list contains, even if the port then fails
    // to open.
    if (m_nReverbType != kUnset)
        for (int32_t* field : {&m_nReverbLevel, &m_nReverbTime, &m_nReverbFeedback})
            if (*field == kUnset) *field = 0;
    if (m_nChorusType != kUnset)
        for (int32_t* field : {&m_nChorusLevel, &m_nChorusDepth, &m_nChorusRate, &m_nChorusDelay})
            if (*field == kUnset) *field = 0;
    if (m_nChorusType != kUnset && SendsTypeMacro(m_link.TypeSelect()) && m_nChorusFeedback == kUnset)
        m_nChorusFeedback = 0;

    CMidiOutput& out = m_link.Output();
    RestoreSent report;
    report.nMessages = messages.size();
    // Taken before and after the send, so that the receiver of the report can compare the two.
    report.before = out.Delivery();
    SendResult sent;
    if (m_port) {
        report.port = m_port->name;
        // As in OpenPort, a chosen port goes by its name and m_nPort counts only without one. With
        // neither, nothing is sent and no report is made.
        sent = SendSetupMessages(out, m_port->name, messages, true);
    } else if (m_nPort >= 0) {
        // The name of the listing the number belongs to.
        out.GetDevName(static_cast<unsigned>(m_nPort), report.port);
        sent = SendSetupMessages(out, static_cast<unsigned>(m_nPort), messages, true);
    }
    report.bOpened = sent.bOpened;
    report.after = out.Delivery();
    // The report goes out before the message box below, so it does not wait for the user to close
    // it.
    if (onRestoreSent && (m_port || m_nPort >= 0)) onRestoreSent(report);
    if (sent.nFirstLongError != kMidiOk) {
        const QString text = QString::fromLocal8Bit(out.GetErrorText(sent.nFirstLongError).c_str());
        AfxMessageBox(tr("Error: %1").arg(text), MB_OK | MB_ICONHAND);
    }
}

void COrvaneProgDoc::SendDrumPan() { SendDrumParam(kGsDrumPan, &DrumSlot::nPan); }
void COrvaneProgDoc::SendDrumPitch() { SendDrumParam(kGsDrumPitchCoarse, &DrumSlot::nPitch); }
void COrvaneProgDoc::SendDrumLevel() { SendDrumParam(kGsDrumLevel, &DrumSlot::nLevel); }
void COrvaneProgDoc::SendDrumReverb() { SendDrumParam(kGsDrumReverb, &DrumSlot::nReverb); }
void COrvaneProgDoc::SendDrumChorus() { SendDrumParam(kGsDrumChorus, &DrumSlot::nChorus); }

}  // namespace orv
