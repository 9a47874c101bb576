// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SavedEnvironment.h"

#include <csignal>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orv::test {

// A private JACK server for one test process: "jackd -r -S -p 128 -n NAME
// -d dummy -r 48000 -p 256", NAME unique to the process. Options change the
// rate, the period and the mode; without them the mode is synchronous, or
// JACK's default asynchronous one (with 1024-frame periods) when the
// environment variable ORVTEST_JACK_MODE is "async" (CTest runs the
// end-to-end tests both ways). The constructor waits
// (at most a few seconds) until clients can connect and points
// JACK_DEFAULT_SERVER at it, so that libjack and RtMidi in this process
// connect to it; the destructor stops the server, waits for it to exit and
// puts the environment back. jackd's output goes to LogPath(), never to the
// terminal.
//
// JACK allows 8 servers on a machine at once; when all are taken the
// constructor waits (up to two minutes) for one to end.
//
// -S (synchronous): without realtime scheduling a client can miss its
// cycle, and then the events of that cycle are lost; in synchronous mode the
// server waits for it instead, so a lost byte is always the program's fault.
// Users run the asynchronous mode, so the tests run there too.
//
// JACK clients of one name collide even on different servers (their
// sockets are named after the client only), so tests running at the same time
// need names of their own: the server also sets ORVANEPROG_JACK_CLIENT_NAME
// to "OrvaneProg-PID" for the program's output, and CJackReceiver adds the
// process id to its name.
//
// When the server cannot run (jackd missing, or it did not come up),
// IsRunning() is false and Error() says why, for GTEST_SKIP.
class CJackServer {
public:
    static constexpr unsigned kSampleRate = 48000;
    static constexpr unsigned kPeriodFrames = 256;

    // An asynchronous server does not wait for a late client and its events
    // of that cycle are lost; without realtime scheduling on a busy machine
    // a client is late far less often in 1024-frame periods (21 ms).
    static constexpr unsigned kAsyncPeriodFrames = 1024;

    struct Options {
        unsigned sampleRate = kSampleRate;
        bool synchronous = DefaultSynchronous();
        unsigned periodFrames = DefaultPeriodFrames(synchronous);
    };
    // False when ORVTEST_JACK_MODE is "async".
    static bool DefaultSynchronous();
    // ORVTEST_JACK_PERIOD when it is set (a case that needs short
    // asynchronous periods), else the mode's own.
    static unsigned DefaultPeriodFrames(bool synchronous);

    CJackServer();
    explicit CJackServer(const Options& options);
    ~CJackServer();
    CJackServer(const CJackServer&) = delete;
    CJackServer& operator=(const CJackServer&) = delete;

    bool IsRunning() const { return m_bRunning; }
    const std::string& Error() const { return m_strError; }
    const std::string& Name() const { return m_strName; }
    const std::string& LogPath() const { return m_strLogPath; }
    // Stops the server with this signal (SIGTERM: it shuts down as asked;
    // SIGKILL: it dies on the spot, leaving its name registered) while its
    // clients may still be attached, as a user's server stops under running
    // programs. The environment stays pointed at it.
    void StopWith(int signal);
    // Freezes the server (SIGSTOP) or lets it go on (SIGCONT): a server
    // that has stopped taking messages without going away.
    void Pause(bool paused);
    // Starts it again under the same name and waits until it accepts
    // clients; false (with Error()) when it does not. A clean stop of the
    // restarted server (the destructor) also frees the name that a killed
    // one left registered.
    bool Restart();
    // One period in microseconds (5333 at 256 frames and 48 kHz).
    double PeriodUs() const { return 1e6 * m_options.periodFrames / m_options.sampleRate; }
    const Options& GetOptions() const { return m_options; }

private:
    bool Start();
    bool WaitUntilReady();
    void Stop(int signal = SIGTERM);
    std::string LogTail() const;

    Options m_options;
    pid_t m_pid = -1;
    bool m_bRunning = false;
    bool m_bStoppedUnderClients = false;  // StopWith was used
    CSavedEnvironment m_environment;  // pointed at the server for its life
    std::string m_strName;
    std::string m_strLogPath;
    std::string m_strError;
};

}  // namespace orv::test
