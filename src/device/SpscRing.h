// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace orv {

// A bounded queue of variable-length records between exactly one producer
// thread and one consumer thread, without locks or allocation after
// construction: the JACK output's queue between the window thread and the
// process callback.
//
// A record is a 32-bit length followed by its bytes, laid out in one byte
// ring and wrapping at its end. The producer copies a record in whole and
// only then publishes the new write position with a release store; the
// consumer reads the write position with an acquire load, so every byte of
// a record it sees is the producer's final byte, on every CPU (weakly
// ordered ones such as ARM included). In the other direction the consumer
// publishes the read position with a release store only after it has
// copied a record out, and the producer reads it with an acquire load
// before it writes over that space.
//
// Positions count bytes since construction and wrap around at the range of
// size_t; capacity is a power of two far below that range, so the
// difference of two positions is always the number of bytes between them.
class CSpscRing {
public:
    enum class WriteResult {
        Written,
        Full,      // not enough free space now; it fits once the consumer has read
        TooLarge,  // longer than MaxRecord(): it never fits
    };

    // capacity: bytes of the ring, rounded up to a power of two, at least 16.
    explicit CSpscRing(std::size_t capacity);
    CSpscRing(const CSpscRing&) = delete;
    CSpscRing& operator=(const CSpscRing&) = delete;

    std::size_t Capacity() const { return m_nCapacity; }
    // Longest record (header and payload together): the whole ring less its
    // length field.
    std::size_t MaxRecord() const { return m_nCapacity - kLengthBytes; }

    // Producer. One record made of two parts laid one after the other (a
    // header and a payload; either may be empty). Nothing is written unless
    // the whole record fits.
    WriteResult Write(const void* first, std::size_t firstLength, const void* second = nullptr,
                      std::size_t secondLength = 0);
    // Producer. Bytes free for records now (a record takes its length plus 4).
    std::size_t FreeBytes() const;

    // Consumer. Length of the oldest record into length; false when there is none.
    bool Front(std::size_t& length) const;
    // Consumer. Copies n bytes of the oldest record from offset on (within its length).
    void Read(std::size_t offset, void* out, std::size_t n) const;
    // Consumer. Removes the oldest record (there must be one).
    void Pop();

private:
    static constexpr std::size_t kLengthBytes = sizeof(uint32_t);

    void CopyIn(std::size_t position, const void* data, std::size_t n);
    void CopyOut(std::size_t position, void* out, std::size_t n) const;

    std::size_t m_nCapacity;
    std::size_t m_nMask;
    std::unique_ptr<uint8_t[]> m_pBytes;
    // Each written by one side only; apart, so that the two sides do not
    // share a cache line.
    alignas(64) std::atomic<std::size_t> m_nWrite{0};
    alignas(64) std::atomic<std::size_t> m_nRead{0};
};

}  // namespace orv
