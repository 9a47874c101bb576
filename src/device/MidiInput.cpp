// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiInput.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace orv {

// Sleeps in poll for the time left, clamped to 0 to 50 ms, and may return early, so callers loop.
void WaitForInput(CMidiInput& input, std::chrono::steady_clock::time_point until)
{
    // Rounded up: 0.3 ms left waits 1 ms, not 0, which would make the caller's loop spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    const int wait = static_cast<int>(std::clamp<long long>(left.count(), 0, 50));
    pollfd fd{input.ReadyDescriptor(), POLLIN, 0};
    // Without a descriptor, or when poll fails, this sleeps as long instead; a signal just ends
    // the wait early.
    if (fd.fd < 0 || (::poll(&fd, 1, wait) < 0 && errno != EINTR)) ::poll(nullptr, 0, wait);
}

}  // namespace orv
