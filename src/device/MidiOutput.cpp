#include "MidiOutput.h"

namespace orv {
namespace {

class CNoMidiOutput final : public CMidiOutput {
public:
    unsigned GetNumDevs() override { return 0; }
    int GetDevName(unsigned, std::string&) override { return kMidiBadDeviceId; }
    int Open(unsigned) override { return kMidiBadDeviceId; }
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

std::size_t ShortMessageLength(uint32_t packed)
{
    const unsigned kind = packed & 0xF0u;
    return (kind == 0xC0u || kind == 0xD0u) ? 2 : 3;
}

}  // namespace orv
