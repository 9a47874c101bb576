// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orv {

class CMidiInput;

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

// How messages to a port are spaced in time. Auto: no faster than a MIDI
// cable (31250 baud, 10 bits a byte: 320 microseconds a byte) to a hardware
// port, as fast as the system takes them to a program's port; Cable and
// None force either.
enum class MidiPacing { Auto, Cable, None };
// "auto", "cable" or "none" (any case); false for any other text.
bool ParseMidiPacing(const std::string& text, MidiPacing& pacing);

// What became of the messages sent so far, over the output's life, without
// waiting for it: sent, and of those how many are settled, that is known
// to have arrived or known never to arrive (lost), and why the latest were
// lost. A message is settled as Flush would judge it.
struct MidiDelivery {
    uint64_t sent = 0;
    uint64_t settled = 0;
    uint64_t lost = 0;
    std::string reason;  // empty while nothing was lost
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
    // Opens the port listed under exactly this full name at this moment (on
    // JACK "client:port"); kMidiBadDeviceId when no port is listed under it.
    // Never opens another port.
    virtual int OpenByName(const std::string& name) = 0;
    // Packed short message: status in bits 0-7, data 1 in 8-15, data 2 in 16-23.
    virtual int ShortMsg(uint32_t packed) = 0;
    // The long-message buffer: prepared, sent, then unprepared until the
    // device no longer holds it (kMidiStillPlaying while it does).
    virtual int PrepareHeader(const uint8_t* data, std::size_t length) = 0;
    virtual int LongMsg() = 0;
    virtual int UnprepareHeader() = 0;
    virtual std::string GetErrorText(int result) = 0;
    // Ends what Open began. Outputs that keep the connection for the next
    // Open (JACK) return at once and the queued messages go on leaving;
    // see Flush.
    virtual void Close() = 0;
    // Waits until every message sent so far has reached the port's owner
    // as far as the MIDI system can tell, and says so: true when it has;
    // false when some never will or are not known to have arrived, with
    // their number in notLeft and the reason in GetErrorText(kMidiError).
    // On JACK a message counts as arrived once it was written into the port
    // in a process cycle, another cycle of ours has run after it, no xrun
    // was reported around it and the connection to the port stood
    // throughout; it fails when the server stopped or stopped taking
    // messages, when the receiving port left or was disconnected (the rest
    // is then thrown away, not sent later), when an xrun may have lost some,
    // or when a message did not fit. What true cannot prove: that a
    // receiver which reads its buffer late without an xrun being reported
    // got it, or what the instrument did with it; only the instrument's own
    // answer (a data request) proves that. Messages that have not left by
    // then never leave later. Outputs that hand each message to the system
    // at once answer true unless the system reported a loss.
    virtual bool Flush(std::size_t* notLeft = nullptr)
    {
        if (notLeft) *notLeft = 0;
        return true;
    }
    // Messages sent over the output's life that are not known to have
    // reached the port's owner (on JACK: taken while the connection to the
    // port was gone, or in the cycles around an xrun). Never waits; it may
    // grow a little after a send returned. 0 where the system cannot tell.
    virtual uint64_t UnconfirmedMessages() { return 0; }
    // Never waits. Outputs that hand each message to the system at once
    // settle it as it is sent; one that counts nothing says sent 0.
    virtual MidiDelivery Delivery() { return {}; }
    // The spacing of the messages sent from now on (Auto by default). JACK
    // and ALSA pace; the platform's own system paces itself.
    virtual void SetPacing(MidiPacing pacing) { (void)pacing; }
    // Every wait of the send operations goes through here, so tests never sleep.
    virtual void Sleep(unsigned milliseconds) = 0;

    // Watching the list. The handler runs when ports came or went, or when
    // the MIDI system stopped or came back; it may run on any thread (on
    // JACK it runs on JACK's own), so it must only hand the news on. After
    // SetChangeHandler returns, the old handler is not running and will not
    // run again. An empty handler stops the news.
    virtual void SetChangeHandler(std::function<void()> handler) { (void)handler; }
    // Whether the caller may wait (a bounded time) for the MIDI system to
    // answer when the output opens its connection to it (on by default).
    // The window's thread says no once the output is handed over: opening
    // then goes on elsewhere and a later call or Poll finds it done.
    virtual void SetWaitForSystem(bool wait) { (void)wait; }
    // Said before the first call by a caller that only lists ports and
    // ends: the output may leave out what sending and listening need (on
    // JACK its ports and the client's activation, which waits for the
    // server's cycle); it then opens no port and listens to none.
    virtual void SetListingOnly(bool listingOnly) { (void)listingOnly; }
    // Descriptors that become readable when the list may have changed (the
    // ALSA sequencer's announcements); the owner calls Poll when one is.
    virtual std::vector<int> ChangeDescriptors() { return {}; }
    // Called by the owner on the user-interface thread when a descriptor is
    // readable and a few times a second: reads pending announcements, closes
    // a client whose server stopped and connects again to a server that runs.
    // True when the list may have changed since the last call.
    virtual bool Poll() { return false; }
    // The input of the same client (the module's answers come back through
    // it), owned by the output; nullptr where the system gives none.
    virtual CMidiInput* Input() { return nullptr; }
};

// OpenByName for outputs that can only open by number: looks the name up in
// today's listing and opens the device that carries it.
int OpenListedByName(CMidiOutput& output, const std::string& name);

// Number of bytes of a packed short message: 2 for program change and
// channel pressure, 3 for the other channel messages.
std::size_t ShortMessageLength(uint32_t packed);
// Bytes of a packed message by its status byte, system messages included:
// 0 when it has no status byte of a short message (a data byte, or the
// start or end of system exclusive).
std::size_t ShortMessageSize(uint32_t packed);

// A packed message as the bytes that go on the wire: the first length of
// data, length as ShortMessageSize gives it.
struct ShortMessageBytes {
    uint8_t data[3];
    std::size_t length;
};
ShortMessageBytes UnpackShortMessage(uint32_t packed);

// The real outputs' texts of the result codes and of the failures that they
// share. For kMidiError the text of the failure itself where there is one.
std::string MidiResultText(int result, const std::string& failure);
extern const char* const kNoShortMessageText;
extern const char* const kEmptyBufferText;

}  // namespace orv
