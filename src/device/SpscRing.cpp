// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpscRing.h"

#include <algorithm>
#include <cstring>

namespace orv {

CSpscRing::CSpscRing(std::size_t capacity)
{
    std::size_t size = 16;
    while (size < capacity) size <<= 1;
    m_nCapacity = size;
    m_nMask = size - 1;
    m_pBytes = std::make_unique<uint8_t[]>(size);
}

void CSpscRing::CopyIn(std::size_t position, const void* data, std::size_t n)
{
    if (n == 0) return;
    const std::size_t at = position & m_nMask;
    const std::size_t first = std::min(n, m_nCapacity - at);
    std::memcpy(m_pBytes.get() + at, data, first);
    std::memcpy(m_pBytes.get(), static_cast<const uint8_t*>(data) + first, n - first);
}

void CSpscRing::CopyOut(std::size_t position, void* out, std::size_t n) const
{
    if (n == 0) return;
    const std::size_t at = position & m_nMask;
    const std::size_t first = std::min(n, m_nCapacity - at);
    std::memcpy(out, m_pBytes.get() + at, first);
    std::memcpy(static_cast<uint8_t*>(out) + first, m_pBytes.get(), n - first);
}

std::size_t CSpscRing::FreeBytes() const
{
    // Our own position needs no ordering; the consumer's is read with
    // acquire so that its reads of the space it gives back are done.
    const std::size_t write = m_nWrite.load(std::memory_order_relaxed);
    const std::size_t read = m_nRead.load(std::memory_order_acquire);
    return m_nCapacity - (write - read);
}

CSpscRing::WriteResult CSpscRing::Write(const void* first, std::size_t firstLength, const void* second,
                                        std::size_t secondLength)
{
    const std::size_t length = firstLength + secondLength;
    if (length > MaxRecord() || length < firstLength) return WriteResult::TooLarge;
    if (kLengthBytes + length > FreeBytes()) return WriteResult::Full;
    const std::size_t write = m_nWrite.load(std::memory_order_relaxed);
    const uint32_t header = static_cast<uint32_t>(length);
    CopyIn(write, &header, kLengthBytes);
    CopyIn(write + kLengthBytes, first, firstLength);
    CopyIn(write + kLengthBytes + firstLength, second, secondLength);
    // Publishes the bytes above: the consumer's acquire load of this
    // position makes them visible before it reads them.
    m_nWrite.store(write + kLengthBytes + length, std::memory_order_release);
    return WriteResult::Written;
}

bool CSpscRing::Front(std::size_t& length) const
{
    const std::size_t read = m_nRead.load(std::memory_order_relaxed);
    const std::size_t write = m_nWrite.load(std::memory_order_acquire);
    if (read == write) return false;
    uint32_t header = 0;
    CopyOut(read, &header, kLengthBytes);
    length = header;
    return true;
}

void CSpscRing::Read(std::size_t offset, void* out, std::size_t n) const
{
    const std::size_t read = m_nRead.load(std::memory_order_relaxed);
    CopyOut(read + kLengthBytes + offset, out, n);
}

void CSpscRing::Pop()
{
    const std::size_t read = m_nRead.load(std::memory_order_relaxed);
    uint32_t header = 0;
    CopyOut(read, &header, kLengthBytes);
    // Release: our reads of the record are done before the producer may
    // write over its space.
    m_nRead.store(read + kLengthBytes + header, std::memory_order_release);
}

}  // namespace orv
