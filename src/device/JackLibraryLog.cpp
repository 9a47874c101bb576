// SPDX-License-Identifier: GPL-3.0-or-later
#include "JackLibraryLog.h"

#include "MidiLog.h"

#include <jack/jack.h>

#include <cstring>

namespace orv {
namespace {

CLibraryTextQueue g_jackTexts;

void KeepJackError(const char* text) { g_jackTexts.Put(text, true); }
void KeepJackInfo(const char* text) { g_jackTexts.Put(text, false); }

}  // namespace

void CLibraryTextQueue::Put(const char* text, bool error) noexcept
{
    for (Slot& slot : m_slots) {
        int expected = kEmpty;
        if (!slot.state.compare_exchange_strong(expected, kWriting, std::memory_order_acquire)) continue;
        slot.order.store(m_order.fetch_add(1, std::memory_order_relaxed), std::memory_order_relaxed);
        slot.error = error;
        std::strncpy(slot.text, text ? text : "", kLength - 1);
        slot.text[kLength - 1] = '\0';
        slot.state.store(kFull, std::memory_order_release);
        return;
    }
    m_lost.fetch_add(1, std::memory_order_relaxed);
}

uint32_t CLibraryTextQueue::Drain(const std::function<void(bool error, const char* text)>& take)
{
    // Strictly by order: a scan of the slots is no snapshot, so taking the
    // lowest full one could pass over an earlier text that was still being
    // written when its slot was looked at. Every order number handed out
    // belongs to a slot that will be full, so the next one always comes.
    const std::lock_guard<std::mutex> lock(m_drainMutex);
    for (bool took = true; took;) {
        took = false;
        for (Slot& slot : m_slots) {
            if (slot.state.load(std::memory_order_acquire) != kFull ||
                slot.order.load(std::memory_order_relaxed) != m_nextTake)
                continue;
            slot.state.store(kReading, std::memory_order_relaxed);
            take(slot.error, slot.text);
            slot.state.store(kEmpty, std::memory_order_release);
            ++m_nextTake;
            took = true;
            break;
        }
    }
    return m_lost.exchange(0, std::memory_order_relaxed);
}

void InstallJackLibraryLog()
{
    jack_set_error_function(KeepJackError);
    jack_set_info_function(KeepJackInfo);
}

void LogJackLibraryTexts(bool drop)
{
    const uint32_t lost = g_jackTexts.Drain([drop](bool error, const char* text) {
        if (drop)
            return;
        if (error)
            qCInfo(MidiLog, "libjack: %s", text);
        else
            qCDebug(MidiLog, "libjack: %s", text);
    });
    if (lost && !drop) qCInfo(MidiLog, "libjack: %u more texts were not kept", lost);
}

}  // namespace orv
