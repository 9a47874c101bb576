// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace orv {

class CDeviceLink;
class CMidiOutput;

// The program's real MIDI output, opened on a thread of its own once the
// window is shown, so that the window neither waits for the MIDI system
// (on JACK, opening and activating a client takes tens of milliseconds)
// nor shares its start with it. Nothing else touches the output until it
// is handed over on the user-interface thread.
class CMidiStartup {
public:
    // create makes the output, on the opening thread.
    explicit CMidiStartup(std::function<CMidiOutput*()> create) : m_create(std::move(create)) {}
    // Waits for an opening begun to end (the output's own wait for the MIDI
    // system is bounded), then closes the output: the link it was installed
    // in must be gone by then, or have let it go.
    ~CMidiStartup();
    CMidiStartup(const CMidiStartup&) = delete;
    CMidiStartup& operator=(const CMidiStartup&) = delete;

    // Call on the user-interface thread: begins opening the output (once),
    // and once it is open, from the event loop, installs it in link and runs
    // ready. An empty ready begins nothing and drops the link and the ready
    // given before; the output is then not installed.
    void WhenOpen(CDeviceLink& link, std::function<void()> ready);

private:
    void Deliver();

    std::function<CMidiOutput*()> m_create;
    std::mutex m_mutex;
    std::unique_ptr<CMidiOutput> m_pOutput;  // set by the thread when open
    CDeviceLink* m_pLink = nullptr;  // with m_ready
    std::function<void()> m_ready;
    std::unique_ptr<QObject> m_pReceiver;  // on the user-interface thread
    std::thread m_thread;
};

}  // namespace orv
