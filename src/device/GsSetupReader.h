// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiInput.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orv {

// A range of the GS parameter memory: its first address (three 7-bit
// bytes) and its size in bytes.
struct GsBlock {
    std::array<uint8_t, 3> address{};
    uint32_t size = 0;
};

// What the module answered for one block: every byte of it, or nothing when
// it did not answer (or its request could not be built or sent). answerer
// is the device byte the answer carried, the asked one unless the request
// was a broadcast.
struct GsBlockReading {
    GsBlock block;
    std::optional<std::vector<uint8_t>> data;
    uint8_t answerer = 0;
};

// The setup the program's panel shows: the reverb block 40 01 30 (8 bytes:
// macro, character, pre-LPF, level, time, delay feedback, send to chorus,
// predelay), the chorus block 40 01 38 (8 bytes: macro, pre-LPF, level,
// feedback, delay, rate, depth, send to reverb; not the send to delay at
// 40 01 40, which the first GS modules lack and a request covering it
// would go unanswered there), then each
// part's receive channel 40 1x 02 for the parts 1 to 16 in that order
// (their blocks as GsPartBlock numbers them).
std::vector<GsBlock> StandardSetupBlocks();

// Reading blocks of a GS module's memory back with data requests (RQ1, F0 41
// dev 42 11 a a a s s s sum F7), answered by data sets (DT1, F0 41 dev 42 12
// a a a data sum F7). One request is in flight at a time, as a module's
// input buffer is small; the next goes out once the answer is whole.
//
// An answer is a data set of model 42 carrying the asked device byte (for
// the broadcast 7F: any device byte, the first answering device's then
// held for the rest of that block, so two modules' bytes are never mixed)
// that lies wholly within the block asked. A module may answer in several
// data sets of sub-ranges, in any order: the block is done when every byte
// of it has come. Everything else (real-time bytes, channel messages,
// other makers' or devices' messages, data sets of another address, any
// data set while no request waits) is no answer.
//
// Each request waits the cable time of the request and of its answer (320
// microseconds a byte) plus a margin for the module's own time. After a
// silence, or an answer with a wrong checksum (never taken), the request
// is asked once more; after a second one the block counts as not answered
// and the reader moves on. Bytes taken on the first asking are kept for the
// second: the module's memory does not change while it is read.
//
// The caller sends, listens and keeps time: this only says what to do next,
// so that a window can drive it from its event loop and a command from
// poll(). Not thread-safe; one owner.
class CGsSetupReader {
public:
    using Clock = std::chrono::steady_clock;
    // A module's own time to answer, over the cable time.
    static constexpr std::chrono::milliseconds kDefaultMargin{250};
    static constexpr unsigned kAskings = 2;
    // Bytes of a data request and of a data set's frame around its data.
    static constexpr uint32_t kRequestBytes = 13;
    static constexpr uint32_t kDataSetFrameBytes = 10;
    static constexpr std::chrono::microseconds kByteTime{320};

    // deviceByte 00..1F or the broadcast 7F; with any other byte no request
    // can be built and every block counts as not answered unsent.
    CGsSetupReader(uint8_t deviceByte, std::vector<GsBlock> blocks, std::chrono::milliseconds margin = kDefaultMargin);

    // The request to send now, or nothing while one waits for its answer or
    // once every block is done.
    const std::vector<uint8_t>* Request() const;
    // The request has left at `now`: its answer is waited for until Deadline.
    void Sent(Clock::time_point now);
    // The request could not be sent: its block counts as not answered.
    void Skip();
    // A message from the input. True when it was taken as (part of) the
    // answer to the waiting request, or was that answer with a wrong
    // checksum (counted in BadChecksums, and the request is to be asked
    // again or given up at once).
    bool Take(const MidiInMessage& message);
    // When the waiting request counts as silent; nothing while none waits.
    std::optional<Clock::time_point> Deadline() const { return m_deadline; }
    // Ends the wait once `now` has reached the deadline (the request is to
    // be asked again, or its block is given up); true when it did.
    bool Advance(Clock::time_point now);
    bool Done() const { return m_nCurrent >= m_readings.size(); }

    // The wait for an answer to a block of this size.
    std::chrono::microseconds Wait(uint32_t size) const;
    uint8_t DeviceByte() const { return m_deviceByte; }
    // Blocks in the order asked, done or not.
    const std::vector<GsBlockReading>& Readings() const { return m_readings; }
    // Blocks done (answered or given up), for progress.
    std::size_t BlocksDone() const { return m_nCurrent; }
    // The byte read at a GS address, if a block read holds it.
    std::optional<uint8_t> Value(std::array<uint8_t, 3> address) const;
    bool AllAnswered() const;

    std::size_t RequestsSent() const { return m_nSent; }
    // Requests sent a second time for the same block.
    std::size_t Retries() const { return m_nRetries; }
    std::size_t BadChecksums() const { return m_nBadChecksums; }
    // Requests that could not be built or sent.
    std::size_t Unsent() const { return m_nUnsent; }

private:
    void Begin();
    void EndAsking();
    void Finish(bool answered);

    uint8_t m_deviceByte;
    std::chrono::milliseconds m_margin;
    std::vector<GsBlockReading> m_readings;
    std::size_t m_nCurrent = 0;
    unsigned m_nAsked = 0;                // askings of the current block
    std::vector<uint8_t> m_request;        // the current block's
    std::vector<uint8_t> m_gathered;       // the current block's bytes so far
    std::vector<bool> m_have;
    std::size_t m_nMissing = 0;
    std::optional<uint8_t> m_answerer;     // who answered the current block
    std::optional<Clock::time_point> m_deadline;
    std::size_t m_nSent = 0;
    std::size_t m_nRetries = 0;
    std::size_t m_nBadChecksums = 0;
    std::size_t m_nUnsent = 0;
};

class CMidiOutput;

// A whole reading on the calling thread: each request is sent on output,
// which the caller has opened on the module's port (OpenByName), and input,
// already listening to the module's output, is read until the answer is
// whole or the wait ends (poll() on its descriptor). A request the output
// does not take gives its block up; the wait counts from the send. cancelled,
// asked between waits, ends the reading early.
void RunGsSetupReader(CMidiOutput& output, CMidiInput& input, CGsSetupReader& reader,
                      const std::function<bool()>& cancelled = {});

}  // namespace orv
