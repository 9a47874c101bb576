// SPDX-License-Identifier: GPL-3.0-or-later
// The queue that keeps libjack's texts from any of its threads until a
// thread that may log takes them: texts cut, not overrun; a full queue
// counts what it loses; and several threads putting while others drain,
// every text whole and taken once, each thread's in its order. Also run
// under ThreadSanitizer (scripts/test-tsan.sh).

#include "JackLibraryLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <string>
#include <thread>
#include <vector>

namespace orv {
namespace {

struct Taken {
    bool error;
    std::string text;
};

std::vector<Taken> DrainAll(CLibraryTextQueue& queue, uint32_t* lost = nullptr)
{
    std::vector<Taken> taken;
    const uint32_t n = queue.Drain([&](bool error, const char* text) { taken.push_back({error, text}); });
    if (lost) *lost = n;
    return taken;
}

TEST(LibraryTextQueueTest, KeepsTextsInOrderCutsLongOnesAndCountsWhatFindsNoRoom)
{
    CLibraryTextQueue queue;
    const std::string longText(1000, 'x');
    queue.Put("first", true);
    queue.Put(longText.c_str(), false);
    queue.Put(nullptr, true);
    uint32_t lost = 99;
    std::vector<Taken> taken = DrainAll(queue, &lost);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_TRUE(taken[0].error);
    EXPECT_EQ(taken[0].text, "first");
    EXPECT_FALSE(taken[1].error);
    EXPECT_EQ(taken[1].text, std::string(CLibraryTextQueue::kLength - 1, 'x'));
    EXPECT_EQ(taken[2].text, "");
    EXPECT_EQ(lost, 0u);

    for (std::size_t i = 0; i < CLibraryTextQueue::kSlots + 5; ++i) queue.Put(std::to_string(i).c_str(), true);
    taken = DrainAll(queue, &lost);
    ASSERT_EQ(taken.size(), CLibraryTextQueue::kSlots);
    EXPECT_EQ(taken.front().text, "0");
    EXPECT_EQ(taken.back().text, std::to_string(CLibraryTextQueue::kSlots - 1));
    EXPECT_EQ(lost, 5u);
    // Room again once drained; the loss is told once.
    queue.Put("again", false);
    taken = DrainAll(queue, &lost);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].text, "again");
    EXPECT_EQ(lost, 0u);
}

// One drainer sees each thread's texts in their order; with two, each text
// is still taken once.
TEST(LibraryTextQueueTest, ManyThreadsPutWhileOthersDrainAndEveryTextIsWholeAndTakenOnce)
{
    for (const int drainerCount : {1, 2}) {
        SCOPED_TRACE(std::to_string(drainerCount) + " drainers");
        constexpr int kPutters = 4;
        constexpr int kEach = 5000;
        CLibraryTextQueue queue;
        std::mutex takenMutex;
        std::vector<std::string> taken;
        std::atomic<uint32_t> lost{0};
        std::atomic<int> putting{kPutters};

        auto drain = [&] {
            lost += queue.Drain([&](bool, const char* text) {
                const std::lock_guard<std::mutex> lock(takenMutex);
                taken.emplace_back(text);
            });
        };
        std::vector<std::thread> threads;
        for (int p = 0; p < kPutters; ++p)
            threads.emplace_back([&, p] {
                char text[64];
                for (int i = 0; i < kEach; ++i) {
                    std::snprintf(text, sizeof text, "putter %d text %d of a line long enough", p, i);
                    queue.Put(text, (i & 1) != 0);
                }
                --putting;
            });
        for (int d = 0; d < drainerCount; ++d)
            threads.emplace_back([&] {
                while (putting.load() > 0) drain();
            });
        for (auto& thread : threads) thread.join();
        drain();

        EXPECT_EQ(taken.size() + lost.load(), std::size_t(kPutters) * kEach);
        EXPECT_GT(taken.size(), 0u);
        std::set<std::pair<int, int>> seen;
        std::vector<int> last(kPutters, -1);
        for (const std::string& text : taken) {
            int p = -1;
            int i = -1;
            char tail[32] = {};
            ASSERT_EQ(std::sscanf(text.c_str(), "putter %d text %d of a %31[a-z ]", &p, &i, tail), 3) << text;
            ASSERT_EQ(std::string(tail), "line long enough") << text;
            ASSERT_GE(p, 0);
            ASSERT_LT(p, kPutters);
            EXPECT_TRUE(seen.insert({p, i}).second) << "taken twice: " << text;
            if (drainerCount == 1) {
                EXPECT_GT(i, last[p]) << text;
            }
            last[p] = i;
        }
    }
}

}  // namespace
}  // namespace orv
