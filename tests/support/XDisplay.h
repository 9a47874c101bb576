// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A private X server and an X client that sees top-level windows map, for
// the tests and benchmarks that watch the program's window appear.

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

struct xcb_connection_t;

namespace orv::test {

// Xvfb on a display it picks itself (-displayfd), 1024x768x24, no TCP, no
// reset when the last client leaves.
// The destructor stops it and waits for it. When Xvfb is not installed or
// does not come up, IsRunning() is false and Error() says why.
class CXvfb {
public:
    CXvfb();
    ~CXvfb();
    CXvfb(const CXvfb&) = delete;
    CXvfb& operator=(const CXvfb&) = delete;

    bool IsRunning() const { return m_pid > 0 && !m_strDisplay.empty(); }
    const std::string& Error() const { return m_strError; }
    // ":N", for DISPLAY.
    const std::string& Display() const { return m_strDisplay; }

private:
    pid_t m_pid = -1;
    std::string m_strDisplay;
    std::string m_strError;
};

// Selects SubstructureNotify on the root window of a display, so that every
// map of a top-level window comes to it as a MapNotify in its event stream.
class CXMapWatcher {
public:
    explicit CXMapWatcher(const std::string& display);
    ~CXMapWatcher();
    CXMapWatcher(const CXMapWatcher&) = delete;
    CXMapWatcher& operator=(const CXMapWatcher&) = delete;

    bool IsConnected() const { return m_pConnection != nullptr; }
    // Drops every event read so far.
    void Discard();
    // Blocks (on the connection's descriptor, no polling) until the next
    // top-level window that is not override-redirect maps, and returns the
    // moment its MapNotify was read, in microseconds of CLOCK_MONOTONIC (the
    // clock of jack_get_time); -1 after the timeout.
    int64_t WaitForMap(std::chrono::milliseconds timeout);
    // The window of the last map seen.
    uint32_t LastWindow() const { return m_nLastWindow; }

    static int64_t NowUs();

private:
    xcb_connection_t* m_pConnection = nullptr;
    uint32_t m_nLastWindow = 0;
};

}  // namespace orv::test
