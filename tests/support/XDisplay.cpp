// SPDX-License-Identifier: GPL-3.0-or-later
#include "XDisplay.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {

// Runs a private Xvfb process and watches a display's root window for top-level windows being
// mapped. CXvfb learns the display number through a pipe from its child, and its destructor ends
// and reaps that child. CXMapWatcher keeps its connection only once the event selection has
// succeeded, so a null connection means failure to its other methods.
CXvfb::CXvfb()
{
    int fds[2];
    if (::pipe(fds) != 0) {
        m_strError = "no pipe for Xvfb";
        return;
    }
    // Built before the fork, because a child of a threaded process should not allocate memory
    // before exec.
    const std::string fd = std::to_string(fds[1]);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        // -noreset: without it the server resets when its last client goes
        // and refuses the next one for a moment.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        ::close(fds[0]);
        m_strError = "fork failed";
        return;
    }
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on to the newline: "9" then "9\n" gives
    // ":99". The ten seconds limit each wait, not the whole loop.
    while (number.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
        char buf[16];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        // Zero means the write end is closed; as the parent has closed its copy, a child that
        // exits early ends the loop at once.
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        m_strError = "Xvfb did not start (is it installed?)";
        return;
    }
    m_strDisplay = ":" + number.substr(0, number.find('\n'));
}

CXvfb::~CXvfb()
{
    // Without a child there is nothing to stop, and kill with -1 would signal every process it may
    // reach.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

int64_t CXMapWatcher::NowUs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

CXMapWatcher::CXMapWatcher(const std::string& display)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display.c_str(), &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        // xcb_connect returns an object even when it fails, and that object must be released too.
        if (c) xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Moves to the screen the display name selects; ":5.1" advances once.
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return;
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked form lets a refusal be seen here instead of arriving later among the events.
    xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(c, it.data->root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
        std::free(error);
        xcb_disconnect(c);
        return;
    }
    m_pConnection = c;
}

CXMapWatcher::~CXMapWatcher()
{
    if (m_pConnection) xcb_disconnect(m_pConnection);
}

void CXMapWatcher::Discard()
{
    if (!m_pConnection) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_pConnection)) std::free(event);
}

int64_t CXMapWatcher::WaitForMap(std::chrono::milliseconds timeout)
{
    if (!m_pConnection) return -1;
    // One fixed deadline, so unrelated events cannot lengthen the wait.
    const int64_t deadline = NowUs() + timeout.count() * 1000;
    for (;;) {
        // Queued events are drained before sleeping, since xcb may already hold some that the
        // descriptor no longer signals.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_pConnection)) {
            const int64_t at = NowUs();
            bool mapped = false;
            // The top bit only marks events sent by another client, so it is masked off.
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                mapped = !map->override_redirect;
                if (mapped) m_nLastWindow = map->window;
            }
            std::free(event);
            if (mapped) return at;
        }
        if (xcb_connection_has_error(m_pConnection)) return -1;
        const int64_t left = deadline - NowUs();
        if (left <= 0) return -1;
        // The time left is rounded up, so 400 microseconds waits 1 ms instead of spinning on a
        // zero timeout.
        pollfd p{xcb_get_file_descriptor(m_pConnection), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>((left + 999) / 1000));
    }
}

}  // namespace orv::test
