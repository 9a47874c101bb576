// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiOutput.h"

#include <cctype>

namespace orv {

// Holds what the outputs share: opening a port by its listed name, reading the pacing option,
// measuring and unpacking packed short messages, and the texts of result codes. None of it keeps
// state. Message sizes come from the status byte in the lowest eight bits, and UnpackShortMessage
// builds on them.
int OpenListedByName(CMidiOutput& output, const std::string& name)
{
    if (name.empty()) return kMidiBadDeviceId;
    const unsigned count = output.GetNumDevs();
    for (unsigned d = 0; d < count; ++d) {
        std::string listed;
        // The name must match in full, case included. If two ports share it, the lower number is
        // opened, and a failure of Open is returned without trying the other.
        if (output.GetDevName(d, listed) == kMidiOk && listed == name) return output.Open(d);
    }
    return kMidiBadDeviceId;
}

bool ParseMidiPacing(const std::string& text, MidiPacing& pacing)
{
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // On false, pacing keeps the caller's value.
    if (lower == "auto") pacing = MidiPacing::Auto;
    else if (lower == "cable") pacing = MidiPacing::Cable;
    else if (lower == "none") pacing = MidiPacing::None;
    else return false;
    return true;
}

std::size_t ShortMessageLength(uint32_t packed)
{
    // Drops the channel, so C5 counts as C0. Only meaningful for channel messages: F1 would give 3
    // here, so ShortMessageSize handles system messages itself.
    const unsigned kind = packed & 0xF0u;
    return (kind == 0xC0u || kind == 0xD0u) ? 2 : 3;
}

std::size_t ShortMessageSize(uint32_t packed)
{
    const unsigned status = packed & 0xFFu;
    // Zero marks what can't be sent as a short message; callers must test for it.
    if (status < 0x80u || status == 0xF0u || status == 0xF7u) return 0;
    if (status < 0xF0u) return ShortMessageLength(packed);
    switch (status) {
    case 0xF1u:
    case 0xF3u: return 2;
    case 0xF2u: return 3;
    default: return 1;
    }
}

ShortMessageBytes UnpackShortMessage(uint32_t packed)
{
    // 0x403C90 gives 90 3C 40, length 3; 0x05C0 gives C0 05 00, length 2, and the last byte is not
    // part of the message.
    return {{static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed >> 16)},
            ShortMessageSize(packed)};
}

const char* const kNoShortMessageText = "This is not a short MIDI message.";
const char* const kEmptyBufferText = "The message buffer is empty.";

std::string MidiResultText(int result, const std::string& failure)
{
    switch (result) {
    case kMidiOk: return "The operation completed successfully.";
    // The only code that uses the failure text; the others ignore it.
    case kMidiError: return failure.empty() ? "An unspecified MIDI error occurred." : failure;
    case kMidiBadDeviceId: return "There is no MIDI output device with this number.";
    case kMidiNotEnabled: return "The MIDI driver could not be enabled.";
    case kMidiAllocated: return "The MIDI output port is already open.";
    case kMidiInvalHandle: return "The MIDI output port is not open.";
    case kMidiNoDriver: return "No MIDI system is available.";
    case kMidiNoMem: return "There is not enough memory for the MIDI output.";
    case kMidiStillPlaying: return "The MIDI output still holds the message buffer.";
    case kMidiNotReady: return "The MIDI output is not ready.";
    default: return "Unknown MIDI error " + std::to_string(result) + ".";
    }
}

}  // namespace orv
