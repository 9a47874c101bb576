#include "MidiOutput.h"

namespace orv {
namespace {

class CNoMidiOutput final : public CMidiOutput {
public:
    unsigned GetNumDevs() override { return 0; }
    int GetDevName(unsigned, std::string&) override { return kMidiBadDeviceId; }
    int Open(unsigned) override { return kMidiBadDeviceId; }
    int OpenByName(const std::string&) override { return kMidiBadDeviceId; }
    int ShortMsg(uint32_t) override { return kMidiInvalHandle; }
    int PrepareHeader(const uint8_t*, std::size_t) override { return kMidiInvalHandle; }
    int LongMsg() override { return kMidiInvalHandle; }
    int UnprepareHeader() override { return kMidiInvalHandle; }
    std::string GetErrorText(int) override { return "No MIDI output device."; }
    void Close() override {}
    void Sleep(unsigned) override {}
};

CNoMidiOutput g_noOutput;
CMidiOutput* g_output = &g_noOutput;

}  // namespace

CMidiOutput& TheMidiOutput() { return *g_output; }

void SetMidiOutput(CMidiOutput* output) { g_output = output ? output : &g_noOutput; }

int OpenListedByName(CMidiOutput& output, const std::string& name)
{
    if (name.empty()) return kMidiBadDeviceId;
    const unsigned count = output.GetNumDevs();
    for (unsigned d = 0; d < count; ++d) {
        std::string listed;
        if (output.GetDevName(d, listed) == kMidiOk && listed == name) return output.Open(d);
    }
    return kMidiBadDeviceId;
}

std::size_t ShortMessageLength(uint32_t packed)
{
    const unsigned kind = packed & 0xF0u;
    return (kind == 0xC0u || kind == 0xD0u) ? 2 : 3;
}

std::size_t ShortMessageSize(uint32_t packed)
{
    const unsigned status = packed & 0xFFu;
    if (status < 0x80u || status == 0xF0u || status == 0xF7u) return 0;
    if (status < 0xF0u) return ShortMessageLength(packed);
    switch (status) {
    case 0xF1u:
    case 0xF3u: return 2;
    case 0xF2u: return 3;
    default: return 1;
    }
}

}  // namespace orv
