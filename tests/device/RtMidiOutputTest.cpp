// SPDX-License-Identifier: GPL-3.0-or-later
// The real output where no MIDI system answers: no devices, result codes,
// no exception and not a word on stderr. JACK_DEFAULT_SERVER names a server
// that does not exist, so a JACK server running on the machine stays out.

#include "CapturedStderr.h"
#include "MidiOutputFactory.h"
#include "SavedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace orv {
namespace {

using Api = MidiApi;

bool HasAlsaSequencer()
{
    const int fd = ::open("/dev/snd/seq", O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

struct ApiCase {
    const char* name;
    std::optional<std::string> forced;  // ORVANEPROG_MIDI_API, or unset
    Api withSequencer;
    Api withoutSequencer;
};

void PrintTo(const ApiCase& c, std::ostream* os) { *os << c.name; }

class CRtMidiOutputApiTest : public ::testing::TestWithParam<ApiCase> {};

// Everything a send operation does, from construction to destruction, with
// the results kept for checking after stderr is back.
struct Session {
    Api api = Api::None;
    unsigned devices = 0;
    int name = kMidiOk;
    int open = kMidiOk;
    int shortMsg = kMidiOk;
    int prepare = kMidiOk;
    int longMsg = kMidiOk;
    int unprepare = kMidiOk;
    std::string openText;
};

Session RunSession(unsigned device)
{
    Session s;
    const std::unique_ptr<CMidiOutput> out = CreateMidiOutput();
    s.api = MidiApiOf(*out);
    s.devices = out->GetNumDevs();
    std::string name;
    s.name = out->GetDevName(device, name);
    s.open = out->Open(device);
    s.openText = out->GetErrorText(s.open);
    s.shortMsg = out->ShortMsg(0x007F3090);
    const uint8_t sysex[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x34, 0x40, 0x4B, 0xF7};
    s.prepare = out->PrepareHeader(sysex, sizeof sysex);
    s.longMsg = out->LongMsg();
    s.unprepare = out->UnprepareHeader();
    out->Close();
    // A second round, as the next send operation would make it.
    out->GetNumDevs();
    out->Open(device);
    out->Close();
    return s;
}

TEST_P(CRtMidiOutputApiTest, WithoutMidiSystemHasNoDevicesAndStaysSilent)
{
    const ApiCase& c = GetParam();
    test::CSavedEnvironment api("ORVANEPROG_MIDI_API", c.forced);
    test::CSavedEnvironment server("JACK_DEFAULT_SERVER", "orvtest-absent-" + std::to_string(::getpid()));
    const bool sequencer = HasAlsaSequencer();
    const Api expected = sequencer ? c.withSequencer : c.withoutSequencer;

    Session s;
    bool threw = false;
    test::CCapturedStderr captured;
    try {
        s = RunSession(0);
    } catch (...) {
        threw = true;
    }
    const std::string noise = captured.Text();

    EXPECT_FALSE(threw);
    EXPECT_EQ(noise, "");
    EXPECT_EQ(s.api, expected);
    if (expected == Api::Alsa) return;  // a real sequencer lists real ports

    EXPECT_EQ(s.devices, 0u);
    EXPECT_EQ(s.name, kMidiBadDeviceId);
    EXPECT_EQ(s.open, kMidiBadDeviceId);
    EXPECT_NE(s.openText, "");
    EXPECT_EQ(s.shortMsg, kMidiInvalHandle);
    EXPECT_EQ(s.prepare, kMidiInvalHandle);
    EXPECT_EQ(s.longMsg, kMidiInvalHandle);
    EXPECT_EQ(s.unprepare, kMidiInvalHandle);
}

INSTANTIATE_TEST_SUITE_P(
    Apis, CRtMidiOutputApiTest,
    ::testing::Values(ApiCase{"Jack", std::string("jack"), Api::Jack, Api::Jack},
                      ApiCase{"JackInCapitals", std::string("JACK"), Api::Jack, Api::Jack},
                      ApiCase{"Alsa", std::string("alsa"), Api::Alsa, Api::None},
                      ApiCase{"Unset", std::nullopt, Api::Alsa, Api::Jack},
                      ApiCase{"Unknown", std::string("nonesuch"), Api::Alsa, Api::Jack}),
    [](const ::testing::TestParamInfo<ApiCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orv
