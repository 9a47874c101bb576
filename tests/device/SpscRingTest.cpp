// SPDX-License-Identifier: GPL-3.0-or-later
// The queue between the window thread and the JACK process callback: its
// full and oversize cases, and a producer and a consumer on two threads
// wrapping a small ring many times with records of random length, every
// byte and the order checked. Also run under ThreadSanitizer
// (scripts/test-tsan.sh).

#include "SpscRing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace orv {
namespace {

std::vector<uint8_t> Front(const CSpscRing& ring)
{
    std::size_t length = 0;
    if (!ring.Front(length)) return {};
    std::vector<uint8_t> bytes(length);
    ring.Read(0, bytes.data(), length);
    return bytes;
}

TEST(SpscRingTest, CapacityIsAPowerOfTwoAndARecordOfTheWholeRingFits)
{
    CSpscRing ring(100);
    EXPECT_EQ(ring.Capacity(), 128u);
    EXPECT_EQ(ring.MaxRecord(), 124u);
    std::vector<uint8_t> whole(124, 0x5A);
    EXPECT_EQ(ring.Write(whole.data(), whole.size()), CSpscRing::WriteResult::Written);
    EXPECT_EQ(ring.FreeBytes(), 0u);
    EXPECT_EQ(Front(ring), whole);
    ring.Pop();
    EXPECT_EQ(ring.FreeBytes(), 128u);
}

TEST(SpscRingTest, FullAndTooLargeLeaveTheRingAsItWas)
{
    CSpscRing ring(64);
    const std::vector<uint8_t> a(30, 1), b(30, 2);
    ASSERT_EQ(ring.Write(a.data(), a.size()), CSpscRing::WriteResult::Written);
    // 34 bytes taken, 30 free: a record of 30 needs 34.
    EXPECT_EQ(ring.Write(b.data(), b.size()), CSpscRing::WriteResult::Full);
    const std::vector<uint8_t> huge(61, 3);
    EXPECT_EQ(ring.Write(huge.data(), huge.size()), CSpscRing::WriteResult::TooLarge);
    EXPECT_EQ(Front(ring), a);
    ring.Pop();
    std::size_t length = 0;
    EXPECT_FALSE(ring.Front(length));
    // Once read, the space is there again, and the record wraps.
    EXPECT_EQ(ring.Write(b.data(), b.size()), CSpscRing::WriteResult::Written);
    EXPECT_EQ(ring.Write(a.data(), 20), CSpscRing::WriteResult::Written);
    EXPECT_EQ(Front(ring), b);
    ring.Pop();
    EXPECT_EQ(Front(ring), std::vector<uint8_t>(20, 1));
}

TEST(SpscRingTest, TwoPartsMakeOneRecordAndEmptyRecordsCount)
{
    CSpscRing ring(32);
    const uint8_t head[] = {9, 8};
    const uint8_t tail[] = {7, 6, 5};
    ASSERT_EQ(ring.Write(head, 2, tail, 3), CSpscRing::WriteResult::Written);
    ASSERT_EQ(ring.Write(nullptr, 0), CSpscRing::WriteResult::Written);
    std::size_t length = 0;
    ASSERT_TRUE(ring.Front(length));
    EXPECT_EQ(length, 5u);
    uint8_t part[2];
    ring.Read(3, part, 2);
    EXPECT_EQ(part[0], 6);
    EXPECT_EQ(part[1], 5);
    ring.Pop();
    ASSERT_TRUE(ring.Front(length));
    EXPECT_EQ(length, 0u);
    ring.Pop();
    EXPECT_FALSE(ring.Front(length));
}

// Record n holds its number and bytes that follow from it, so the consumer
// can tell a lost, repeated, reordered or torn record from the right one.
std::vector<uint8_t> RecordOf(uint32_t n, std::size_t length)
{
    std::vector<uint8_t> bytes(length);
    uint32_t x = n * 2654435761u + 1;
    for (std::size_t i = 0; i < length; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<uint8_t>(x);
    }
    return bytes;
}

TEST(SpscRingTest, TwoThreadsWrapTheRingManyTimesAndEveryByteArrivesInOrder)
{
    CSpscRing ring(256);
    constexpr uint32_t kRecords = 200000;
    const std::size_t longest = ring.MaxRecord() - sizeof(uint32_t);

    std::thread producer([&] {
        std::mt19937 random(1);
        // Mostly short records, some as long as the ring allows.
        std::uniform_int_distribution<std::size_t> shortLength(0, 16), anyLength(0, longest);
        for (uint32_t n = 0; n < kRecords; ++n) {
            const std::size_t length = n % 10 == 0 ? anyLength(random) : shortLength(random);
            const std::vector<uint8_t> payload = RecordOf(n, length);
            while (ring.Write(&n, sizeof n, payload.data(), payload.size()) == CSpscRing::WriteResult::Full)
                std::this_thread::yield();
        }
    });

    uint32_t expected = 0;
    std::size_t bytes = 0;
    std::vector<uint8_t> payload(ring.MaxRecord());
    bool intact = true;
    while (expected < kRecords && intact) {
        std::size_t length = 0;
        if (!ring.Front(length)) {
            std::this_thread::yield();
            continue;
        }
        uint32_t n = 0;
        intact = length >= sizeof n;
        if (intact) {
            ring.Read(0, &n, sizeof n);
            ring.Read(sizeof n, payload.data(), length - sizeof n);
            const std::vector<uint8_t> got(payload.begin(), payload.begin() + long(length - sizeof n));
            intact = n == expected && got == RecordOf(n, got.size());
            EXPECT_TRUE(intact) << "record " << expected << " arrived as record " << n << " of "
                                << got.size() << " bytes";
        }
        bytes += length;
        ring.Pop();
        ++expected;
    }
    producer.join();
    EXPECT_EQ(expected, kRecords);
    // The ring went round many times.
    EXPECT_GT(bytes / ring.Capacity(), 1000u);
}

}  // namespace
}  // namespace orv
