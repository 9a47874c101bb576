// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

// What every real output shares: whether a port is open, the long-message
// buffer (prepared, sent, unprepared) and the text of the last failure. A
// system's output says how to send one whole message (Send) and when its
// port opens and closes (SetOpen).
//
// Threading: every operation on one thread at a time, the caller's (the
// window thread, the start-up thread before it hands the output over, or
// the thread that runs a command); nothing here is locked.
class CMidiOutputBase : public CMidiOutput {
public:
    int ShortMsg(uint32_t packed) final;
    int PrepareHeader(const uint8_t* data, std::size_t length) final;
    int LongMsg() final;
    // The message is copied as it is sent, so the buffer is never held
    // afterwards and kMidiStillPlaying never comes.
    int UnprepareHeader() final;
    std::string GetErrorText(int result) override;
    void Sleep(unsigned milliseconds) override;
    // Every message that Send took counts as settled and arrived; an
    // output that knows better says so.
    MidiDelivery Delivery() override;

protected:
    // One whole message to the open port: kMidiOk, or kMidiError with its
    // text set through Fail.
    virtual int Send(const uint8_t* bytes, std::size_t length) = 0;

    bool IsOpen() const { return m_bOpen; }
    // Messages that Send took over the output's life.
    uint64_t SentMessages() const { return m_nSent; }
    // Closing drops a prepared buffer too.
    void SetOpen(bool open);
    // Keeps text as the last failure's when result is kMidiError.
    int Fail(int result, const std::string& text);
    const std::string& LastError() const { return m_strLastError; }
    void SetLastError(std::string text) { m_strLastError = std::move(text); }

private:
    // Send, and one line in the log.
    int LoggedSend(const uint8_t* bytes, std::size_t length);

    uint64_t m_nSent = 0;
    bool m_bOpen = false;  // between a successful Open and Close
    bool m_bPrepared = false;
    std::vector<uint8_t> m_header;
    std::string m_strLastError;
};

}  // namespace orv
