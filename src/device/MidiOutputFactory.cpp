// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiOutputFactory.h"

#include "MidiLog.h"

#include "JackMidiOutput.h"
#include "RtMidiOutput.h"

#include <cstdlib>
#include <string>

namespace orv {
namespace {

constexpr const char* kClientName = "OrvaneProg";

// JACK clients of one name collide even on different servers, which tests
// running side by side each with a server of their own would meet.
std::string ClientName()
{
    const char* name = std::getenv("ORVANEPROG_JACK_CLIENT_NAME");
    return name && *name ? name : kClientName;
}

// ORVANEPROG_PACE, when it says one of the pacings.
void SetPacingFromEnvironment(CMidiOutput& output)
{
    MidiPacing pacing = MidiPacing::Auto;
    if (const char* pace = std::getenv("ORVANEPROG_PACE"); pace && ParseMidiPacing(pace, pacing))
        output.SetPacing(pacing);
}

}  // namespace

std::unique_ptr<CMidiOutput> CreateMidiOutput()
{
    StampMidiLog();
    const std::string forced = MidiApiSetting();
    const std::string name = ClientName();
    // "none": no MIDI system at all, as a user who wants none expects.
    if (forced == "none") return std::make_unique<CRtMidiOutput>(MidiApi::None, name);

    // Each system on its own: RtMidi's default gives up when there is no
    // ALSA sequencer and never tries JACK.
    const bool alsaBuilt = CRtMidiOutput::IsCompiled(MidiApi::Alsa);
    if (forced != "jack" && alsaBuilt) {
        auto alsa = std::make_unique<CRtMidiOutput>(MidiApi::Alsa, name);
        if (alsa->GetApi() == MidiApi::Alsa) {
            SetPacingFromEnvironment(*alsa);
            return alsa;
        }
    }
    // Where there is no ALSA, the platform's own system comes before JACK.
    if (forced != "jack" && !alsaBuilt) {
        auto native = std::make_unique<CRtMidiOutput>(MidiApi::Native, name);
        if (native->GetApi() == MidiApi::Native) return native;
    }
    if (forced != "alsa") {
        auto jack = std::make_unique<CJackMidiOutput>(name);
        SetPacingFromEnvironment(*jack);
        return jack;
    }
    // Forced to a system that is not there: an output without devices.
    return std::make_unique<CRtMidiOutput>(MidiApi::None, name);
}

MidiApi MidiApiOf(const CMidiOutput& output)
{
    if (dynamic_cast<const CJackMidiOutput*>(&output)) return MidiApi::Jack;
    if (const auto* rtmidi = dynamic_cast<const CRtMidiOutput*>(&output)) return rtmidi->GetApi();
    return MidiApi::None;
}

}  // namespace orv
