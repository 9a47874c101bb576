#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace orv {

class CMidiOutput;
class CRtMidiOutput;

// The program's real MIDI output, opened on a thread of its own from the
// start of the process, so that Qt's start-up and the window do not wait
// for the MIDI system (on JACK, opening and activating a client takes tens
// of milliseconds). Nothing else touches the output until it is handed over
// on the user-interface thread.
class CMidiStartup {
public:
    // Begins opening at once.
    CMidiStartup();
    // Waits for the opening to end; the output is taken out of service
    // (TheMidiOutput) if it is installed, then closed.
    ~CMidiStartup();
    CMidiStartup(const CMidiStartup&) = delete;
    CMidiStartup& operator=(const CMidiStartup&) = delete;

    // Call on the user-interface thread, with its event loop running or
    // about to: once the output is open, from the event loop, it is
    // installed as TheMidiOutput() and ready runs. An empty ready drops one
    // given before; the output is then not installed.
    void WhenOpen(std::function<void()> ready);

private:
    void Deliver();

    std::mutex m_mutex;
    std::unique_ptr<CRtMidiOutput> m_pOutput;  // set by the thread when open
    bool m_bOpen = false;
    std::function<void()> m_ready;
    std::unique_ptr<QObject> m_pReceiver;  // on the user-interface thread
    std::thread m_thread;
};

}  // namespace orv
