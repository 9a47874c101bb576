// SPDX-License-Identifier: GPL-3.0-or-later
#include "GsSetupReader.h"

#include "DeviceAnswers.h"
#include "GsMessages.h"
#include "MidiOutput.h"

#include <algorithm>

namespace orv {
namespace {

// The GS map's 21-bit address space, each byte 7 bits.
constexpr uint32_t kAddressSpace = uint32_t(1) << 21;

// One flat number lets address ranges be compared and added to: 40 01 30 becomes 0x1000B0.
uint32_t Flat(uint8_t a, uint8_t b, uint8_t c) { return uint32_t(a) << 14 | uint32_t(b) << 7 | c; }
uint32_t Flat(const std::array<uint8_t, 3>& address) { return Flat(address[0], address[1], address[2]); }

}  // namespace

std::vector<GsBlock> StandardSetupBlocks()
{
    // Two effect ranges of eight bytes, then one byte for each channel's part: 18 blocks. The loop
    // stays within 1..16, so GsPartBlock always has a value.
    std::vector<GsBlock> blocks{{{0x40, 0x01, 0x30}, 8}, {{0x40, 0x01, 0x38}, 8}};
    for (int32_t channel = 1; channel <= 16; ++channel) blocks.push_back({{0x40, *GsPartBlock(channel), 0x02}, 1});
    return blocks;
}

// Keeps one reading per block in the given order. Begin then looks for the first block that can be
// asked, so the reader may already be done after construction.
CGsSetupReader::CGsSetupReader(uint8_t deviceByte, std::vector<GsBlock> blocks, std::chrono::milliseconds margin)
    : m_deviceByte(deviceByte), m_margin(margin)
{
    m_readings.reserve(blocks.size());
    for (const GsBlock& block : blocks) m_readings.push_back({block, std::nullopt, 0});
    Begin();
}

// Moves on from m_nCurrent to the first block a request can be built for, counting those passed
// over as unsent. That block starts with empty buffers, no askings and no answerer; with the
// deadline cleared, Request offers it to the caller.
void CGsSetupReader::Begin()
{
    const bool bDeviceOk = m_deviceByte <= 0x1F || m_deviceByte == kGsBroadcast;
    while (!Done()) {
        const GsBlock& block = m_readings[m_nCurrent].block;
        std::optional<std::vector<uint8_t>> request;
        // The size is bounded before it is added, so the sum cannot wrap. A block may end exactly
        // at the top of the address space.
        if (bDeviceOk && block.size > 0 && block.size < kAddressSpace && Flat(block.address) + block.size <= kAddressSpace) {
            const uint32_t s = block.size;
            request = BuildGsDataRequest(m_deviceByte, block.address,
                                         {uint8_t(s >> 14 & 0x7F), uint8_t(s >> 7 & 0x7F), uint8_t(s & 0x7F)});
        }
        if (request) {
            m_request = std::move(*request);
            m_gathered.assign(block.size, 0);
            m_have.assign(block.size, false);
            m_nMissing = block.size;
            m_nAsked = 0;
            m_answerer.reset();
            m_deadline.reset();
            return;
        }
        ++m_nUnsent;
        ++m_nCurrent;
    }
}

const std::vector<uint8_t>* CGsSetupReader::Request() const
{
    // A running deadline means the request is out and its answer is awaited, so there is nothing
    // to send.
    if (Done() || m_deadline) return nullptr;
    return &m_request;
}

std::chrono::microseconds CGsSetupReader::Wait(uint32_t size) const
{
    // Covers the time on the wire of the request and of a single data set holding the whole block,
    // plus the margin.
    return kByteTime * (kRequestBytes + kDataSetFrameBytes + int64_t(size)) + m_margin;
}

void CGsSetupReader::Sent(Clock::time_point now)
{
    // Without this a second call for the same sending would push the deadline back and use up an
    // asking.
    if (!Request()) return;
    ++m_nSent;
    if (m_nAsked > 0) ++m_nRetries;
    ++m_nAsked;
    m_deadline = now + Wait(m_readings[m_nCurrent].block.size);
}

void CGsSetupReader::Skip()
{
    if (Done()) return;
    ++m_nUnsent;
    Finish(false);
}

// Returns true when the message counted towards the current block, even with a wrong checksum. Any
// other message returns false and changes nothing.
bool CGsSetupReader::Take(const MidiInMessage& message)
{
    if (Done() || !m_deadline) return false;
    const std::vector<uint8_t>& b = message.bytes;
    GsDataSetCheck check = GsDataSetCheck::NotADataSet;
    std::optional<GsDataSet> set = ParseGsDataSet(b.data(), b.size(), &check);
    if (check == GsDataSetCheck::NotADataSet) return false;
    // A data set, right or wrong in its checksum: its frame is whole, so its
    // device byte and address are read from the bytes themselves.
    const uint8_t device = b[2];
    // Under broadcast the first valid answer fixes the device for this block, so bytes from two
    // devices are never mixed in one reading.
    const bool bOther = m_deviceByte != kGsBroadcast ? device != m_deviceByte : (m_answerer && device != *m_answerer);
    if (bOther) return false;
    const GsBlock& block = m_readings[m_nCurrent].block;
    const uint32_t first = Flat(b[5], b[6], b[7]);
    const uint32_t count = uint32_t(b.size() - kDataSetFrameBytes);
    const uint32_t blockFirst = Flat(block.address);
    // A data set may fill part of the block but not reach outside it: for 8 bytes at 40 01 30,
    // four bytes at 40 01 34 fit and five do not.
    if (first < blockFirst || first + count > blockFirst + block.size) return false;
    if (!set) {
        ++m_nBadChecksums;
        // Ends this asking at once instead of waiting out the deadline. Bytes gathered so far are
        // kept for a further asking, if one is left.
        EndAsking();
        return true;
    }
    m_answerer = device;
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t at = first - blockFirst + i;
        m_gathered[at] = set->data[i];
        // A repeated byte overwrites the value but is counted once; otherwise the block could
        // finish with gaps.
        if (!m_have[at]) {
            m_have[at] = true;
            --m_nMissing;
        }
    }
    if (m_nMissing == 0) Finish(true);
    return true;
}

bool CGsSetupReader::Advance(Clock::time_point now)
{
    if (Done() || !m_deadline || now < *m_deadline) return false;
    EndAsking();
    return true;
}

void CGsSetupReader::EndAsking()
{
    // With no deadline Request offers the same bytes again; once the askings are used up the block
    // closes without data.
    m_deadline.reset();
    if (m_nAsked >= kAskings) Finish(false);
}

void CGsSetupReader::Finish(bool answered)
{
    GsBlockReading& reading = m_readings[m_nCurrent];
    if (answered) {
        reading.data = std::move(m_gathered);
        // Take sets the answerer before it counts any byte, so it has a value whenever a block is
        // complete.
        reading.answerer = *m_answerer;
    }
    m_gathered.clear();
    m_have.clear();
    m_deadline.reset();
    ++m_nCurrent;
    // Must come after the index has moved, since Begin prepares the block m_nCurrent points to.
    Begin();
}

std::optional<uint8_t> CGsSetupReader::Value(std::array<uint8_t, 3> address) const
{
    const uint32_t at = Flat(address);
    for (const GsBlockReading& reading : m_readings) {
        const uint32_t first = Flat(reading.block.address);
        // The lower bound is tested first because the unsigned difference would wrap below it.
        // Where blocks overlap, the first answered one wins.
        if (reading.data && at >= first && at - first < reading.data->size()) return (*reading.data)[at - first];
    }
    return std::nullopt;
}

bool CGsSetupReader::AllAnswered() const
{
    return Done() && std::all_of(m_readings.begin(), m_readings.end(),
                                 [](const GsBlockReading& r) { return r.data.has_value(); });
}

// Blocks the calling thread until no request is left or cancelled returns true; what was read by
// then stays in the reader. Each outer pass sends one request, and a retry simply comes round as
// the next pass.
void RunGsSetupReader(CMidiOutput& output, CMidiInput& input, CGsSetupReader& reader,
                      const std::function<bool()>& cancelled)
{
    using Clock = CGsSetupReader::Clock;
    while (const std::vector<uint8_t>* request = reader.Request()) {
        if (cancelled && cancelled()) return;
        // What came before this request answers none of it.
        for (const MidiInMessage& m : input.Read()) reader.Take(m);
        if (output.PrepareHeader(request->data(), request->size()) != kMidiOk) {
            reader.Skip();
            continue;
        }
        // The header is released whether or not the send worked, so the result is kept and looked
        // at afterwards.
        const bool sent = output.LongMsg() == kMidiOk;
        output.UnprepareHeader();
        // The wait counts from the send: waiting for the output to say the
        // request has left would cost a cycle or two of the system's for
        // each request, and the margin covers a paced one.
        if (!sent) {
            reader.Skip();
            continue;
        }
        reader.Sent(Clock::now());
        while (reader.Deadline()) {
            // Input is read before the clock is checked, so an answer already waiting is taken
            // even when the deadline has just passed.
            for (const MidiInMessage& m : input.Read()) reader.Take(m);
            // Take may have closed the block or ended the asking, which leaves no deadline to wait
            // for below.
            if (!reader.Deadline()) break;
            const Clock::time_point now = Clock::now();
            if (reader.Advance(now)) break;
            if (cancelled && cancelled()) return;
            WaitForInput(input, *reader.Deadline());
        }
    }
}

}  // namespace orv
