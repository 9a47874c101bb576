// SPDX-License-Identifier: GPL-3.0-or-later
// Process start to the window's X map: the built program against a bare
// Qt 6 window with the same kinds of controls (bench_bare_window), each
// started as a new process on a private Xvfb display, runs interleaved.
// The map is the MapNotify of the top-level window, read from the X event
// stream of a client that selects SubstructureNotify on the root window.
//
// A private JACK server (dummy driver, 48 kHz, 256 frames) is up with a
// receiver whose port the program remembers, so the program opens its
// client, connects and sends its start program change as a user's start
// does; each run of the program lasts until that program change has
// arrived, and its time is printed too. A third series starts the program
// with no JACK server to reach.
//
// Run: cmake --build BUILD --target bench_map && BUILD/bench/bench_map [RUNS [PROGRAM...]]
// Each PROGRAM (another build of the program, say) adds a series, JACK up.

#include "JackReceiver.h"
#include "JackServer.h"
#include "Percentile.h"
#include "OrvaneProgView.h"
#include "XDisplay.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace orv {
namespace {

using namespace std::chrono_literals;
using test::CJackReceiver;
using test::CJackServer;
using test::CXMapWatcher;
using test::CXvfb;

struct Series {
    const char* name;
    const char* program;
    std::map<std::string, std::string> env;  // over the bench's own
    bool waitsForMidi = false;
    std::vector<double> mapMs;
    std::vector<double> midiMs;
};

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& over)
{
    std::map<std::string, std::string> all;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : over) {
        if (value.empty())
            all.erase(name);
        else
            all[name] = value;
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : all) out.push_back(name + "=" + value);
    return out;
}

// One start: the time to the map, and to the start's program change at
// the receiver when the series waits for it; false when either failed.
bool RunOnce(Series& s, CXMapWatcher& watcher, CJackReceiver* receiver)
{
    std::vector<std::string> env = EnvironmentWith(s.env);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(s.program), nullptr};

    if (receiver) receiver->Clear();
    watcher.Discard();
    const int64_t startUs = CXMapWatcher::NowUs();
    pid_t pid = -1;
    if (posix_spawn(&pid, s.program, nullptr, nullptr, argv, envp.data()) != 0) return false;
    const int64_t mappedUs = watcher.WaitForMap(10s);
    bool ok = mappedUs >= 0;
    if (ok) s.mapMs.push_back((mappedUs - startUs) / 1000.0);
    if (ok && s.waitsForMidi && receiver) {
        ok = receiver->WaitForEvents(1, 10s);
        if (ok) s.midiMs.push_back((CXMapWatcher::NowUs() - startUs) / 1000.0);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return ok;
}

int Run(int runs, const std::vector<std::string>& others)
{
    CXvfb display;
    if (!display.IsRunning()) {
        std::fprintf(stderr, "no X display: %s\n", display.Error().c_str());
        return 1;
    }
    CJackServer server;
    if (!server.IsRunning()) {
        std::fprintf(stderr, "no JACK server: %s\n", server.Error().c_str());
        return 1;
    }
    int code = 0;
    {
        CJackReceiver receiver("orvbench-synth");
        if (!receiver.IsRunning()) {
            std::fprintf(stderr, "no receiver: %s\n", receiver.Error().c_str());
            return 1;
        }
        QTemporaryDir home;
        const QString config = home.path() + QStringLiteral("/.config");
        QDir().mkpath(config);
        QDir().mkpath(home.path() + QStringLiteral("/run"));
        QFile::setPermissions(home.path() + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        {
            QSettings profile(config + QStringLiteral("/Local AppWizard-Generated Applications/OrvaneProg.conf"),
                              QSettings::IniFormat);
            profile.setValue(QString::fromLatin1(CPortList::kPortKey),
                             QString::fromStdString(receiver.PortName()));
        }
        const std::string h = home.path().toStdString();
        const std::map<std::string, std::string> common = {
            {"DISPLAY", display.Display()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"HOME", h},
            {"XDG_CONFIG_HOME", h + "/.config"},
            {"XDG_DATA_HOME", h + "/.local/share"},
            {"XDG_STATE_HOME", h + "/.local/state"},
            {"XDG_RUNTIME_DIR", h + "/run"},
            {"ORVANEPROG_MIDI_API", "jack"},
        };
        auto with = [&common](std::map<std::string, std::string> extra) {
            extra.insert(common.begin(), common.end());
            return extra;
        };
        std::vector<Series> series = {
            {"orvaneprog, JACK up", ORVANEPROG_PATH, with({}), true, {}, {}},
            {"bare Qt 6 window", BARE_WINDOW_PATH, with({}), false, {}, {}},
            {"orvaneprog, no JACK server", ORVANEPROG_PATH,
             with({{"JACK_DEFAULT_SERVER", "orvbench-nosuch"}, {"JACK_NO_START_SERVER", "1"}}), false, {}, {}},
        };
        for (const std::string& other : others)
            series.push_back({other.c_str(), other.c_str(), with({}), true, {}, {}});
        CXMapWatcher watcher(display.Display());
        if (!watcher.IsConnected()) {
            std::fprintf(stderr, "cannot watch the display\n");
            return 1;
        }
        // One start of each first: the desktop registration of the first
        // start and cold caches are no part of the figures.
        for (Series& s : series) {
            RunOnce(s, watcher, &receiver);
            s.mapMs.clear();
            s.midiMs.clear();
        }
        for (int r = 0; r < runs; ++r) {
            // Interleaved, in an order that turns each round.
            for (std::size_t i = 0; i < series.size(); ++i) {
                Series& s = series[(i + static_cast<std::size_t>(r)) % series.size()];
                if (!RunOnce(s, watcher, &receiver)) {
                    std::fprintf(stderr, "%s: run %d failed\n", s.name, r);
                    code = 1;
                }
            }
        }

        std::printf("Process start to the window's X map (MapNotify), Xvfb, %d interleaved runs each\n", runs);
        std::printf("  %-28s %9s %9s %9s\n", "", "median", "p10", "p90");
        for (const Series& s : series)
            std::printf("  %-28s %6.1f ms %6.1f ms %6.1f ms\n", s.name, Percentile(s.mapMs, 0.5),
                        Percentile(s.mapMs, 0.1), Percentile(s.mapMs, 0.9));
        const double bare = Percentile(series[1].mapMs, 0.5);
        if (bare > 0) {
            std::printf("  ratio, JACK up / bare:       %.2f (goal <= 1.15)\n", Percentile(series[0].mapMs, 0.5) / bare);
            std::printf("  ratio, no JACK / bare:       %.2f (goal <= 1.10)\n", Percentile(series[2].mapMs, 0.5) / bare);
        }
        std::printf("Process start to the start's program change at the receiver\n");
        for (const Series& s : series)
            if (s.waitsForMidi)
                std::printf("  %-28s %6.1f ms %6.1f ms %6.1f ms\n", s.name, Percentile(s.midiMs, 0.5),
                            Percentile(s.midiMs, 0.1), Percentile(s.midiMs, 0.9));
        // The receiver goes before its server.
    }
    std::this_thread::sleep_for(200ms);
    return code;
}

}  // namespace
}  // namespace orv

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::vector<std::string> others;
    for (int i = 2; i < argc; ++i) others.emplace_back(argv[i]);
    return orv::Run(runs, others);
}
