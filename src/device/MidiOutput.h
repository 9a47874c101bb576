#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

// Result codes of the output service, numbered as the desktop MIDI output
// interface numbers them, so that error texts and retries read the same.
enum MidiResult : int {
    kMidiOk = 0,
    kMidiError = 1,          // unspecified error
    kMidiBadDeviceId = 2,    // no such device
    kMidiNotEnabled = 3,     // driver failed to enable
    kMidiAllocated = 4,      // device already in use
    kMidiInvalHandle = 5,    // port not open
    kMidiNoDriver = 6,       // no MIDI system
    kMidiNoMem = 7,
    kMidiStillPlaying = 65,  // the device still holds the long-message buffer
    kMidiNotReady = 67,
};

// The MIDI output service: the operations that the document's send
// operations rely on, one port open at a time. Implementations never throw;
// every failure is a result code.
class CMidiOutput {
public:
    virtual ~CMidiOutput() = default;

    // Number of output devices, numbered 0..n-1. 0 when there is no MIDI system.
    virtual unsigned GetNumDevs() = 0;
    // kMidiOk and the device's display name, or an error: the device is not listed.
    virtual int GetDevName(unsigned device, std::string& name) = 0;
    // kMidiOk: the port is open and every message goes to it until Close.
    virtual int Open(unsigned device) = 0;
    // Packed short message: status in bits 0-7, data 1 in 8-15, data 2 in 16-23.
    virtual int ShortMsg(uint32_t packed) = 0;
    // The long-message buffer: prepared, sent, then unprepared until the
    // device no longer holds it (kMidiStillPlaying while it does).
    virtual int PrepareHeader(const uint8_t* data, std::size_t length) = 0;
    virtual int LongMsg() = 0;
    virtual int UnprepareHeader() = 0;
    virtual std::string GetErrorText(int result) = 0;
    // Closing delivers every message sent before it.
    virtual void Close() = 0;
    // Every wait of the send operations goes through here, so tests never sleep.
    virtual void Sleep(unsigned milliseconds) = 0;
};

// The output that the program's send operations use. Never null: without an
// installed output it is one with no devices.
CMidiOutput& TheMidiOutput();
// Installs an output (not owned); nullptr restores the one with no devices.
void SetMidiOutput(CMidiOutput* output);

// Number of bytes of a packed short message: 2 for program change and
// channel pressure, 3 for the other channel messages.
std::size_t ShortMessageLength(uint32_t packed);

}  // namespace orv
