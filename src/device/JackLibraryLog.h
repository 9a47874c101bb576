// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace orv {

// Texts kept until a thread that may log takes them. libjack hands its
// error and info texts over on any of its threads, the real-time one
// included: Put takes no lock and allocates nothing; a text that finds no
// free slot is counted as lost, a long one is cut.
//
// Threading: Put on any thread, Drain on any thread that may log, several
// of either at once.
class CLibraryTextQueue {
public:
    static constexpr std::size_t kSlots = 32;
    static constexpr std::size_t kLength = 256;  // with the terminating zero

    void Put(const char* text, bool error) noexcept;
    // Hands every text kept so far to take, in the order they were put, and
    // answers how many were lost since the last Drain. A text still being
    // put holds back the ones put after it until a later Drain. Drains take
    // turns (a lock Put never waits for).
    uint32_t Drain(const std::function<void(bool error, const char* text)>& take);

private:
    enum : int { kEmpty, kWriting, kFull, kReading };
    struct Slot {
        std::atomic<int> state{kEmpty};
        // Atomic: a second draining thread may look while a text is put.
        std::atomic<uint32_t> order{0};
        bool error = false;
        char text[kLength] = {};
    };
    Slot m_slots[kSlots];
    std::atomic<uint32_t> m_order{0};
    std::mutex m_drainMutex;
    uint32_t m_nextTake = 0;  // the order of the next text to take
    std::atomic<uint32_t> m_lost{0};
};

// libjack's error and info texts into the program's queue from now on
// (instead of stderr).
void InstallJackLibraryLog();
// Logs what libjack has said since the last call (orvaneprog.midi), or with
// drop only throws it away: call on a thread that may log, never on JACK's.
void LogJackLibraryTexts(bool drop = false);

}  // namespace orv
