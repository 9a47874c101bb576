// SPDX-License-Identifier: GPL-3.0-or-later
// What starting the program costs for a command without a window: the
// built program's "--version" and "--list-ports" against orv_core_floor, a
// Qt Core program that prints the same (and lists through libjack), each
// from the process start to its end, runs interleaved; and "--list-ports"
// against the floor whose client is a session as the program's is
// (registered ports, activated). A private JACK
// server (dummy driver) is up with one receiver, so that there is a port
// to list; the program reads the profile of an empty home.
//
// Run: cmake --build BUILD --target bench_start && BUILD/bench/bench_start [RUNS [PROGRAM...]]
// Each PROGRAM (another build of the program, say) adds a series of each
// command.

#include "JackReceiver.h"
#include "JackServer.h"
#include "Percentile.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;

struct Series {
    std::string name;
    std::string program;
    const char* command;
    std::vector<double> ms;
};

// One run to the process's end; false when it did not end with 0.
bool RunOnce(Series& s)
{
    char* argv[] = {s.program.data(), const_cast<char*>(s.command), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, s.program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    s.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return true;
}

int Run(int runs, const std::vector<std::string>& others)
{
    QTemporaryDir home;
    const std::string h = home.path().toStdString();
    ::setenv("HOME", h.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (h + "/.config").c_str(), 1);
    ::setenv("ORVANEPROG_MIDI_API", "jack", 1);
    test::CJackServer server;
    if (!server.IsRunning()) {
        std::fprintf(stderr, "no JACK server: %s\n", server.Error().c_str());
        return 1;
    }
    int code = 0;
    {
        test::CJackReceiver receiver("orvbench-synth");
        if (!receiver.IsRunning()) {
            std::fprintf(stderr, "no receiver: %s\n", receiver.Error().c_str());
            return 1;
        }
        // Per command: the program first, its floors, then the other builds.
        struct Command {
            const char* arg;
            std::vector<std::pair<std::string, const char*>> floors;
        };
        const std::vector<Command> commands = {
            {"--version", {{"Qt Core floor", "--version"}}},
            {"--list-ports",
             {{"Qt Core floor", "--list-ports"}, {"Qt Core floor, activated client", "--list-ports-session"}}},
        };
        std::vector<Series> series;
        std::vector<std::size_t> firsts;
        for (const Command& c : commands) {
            firsts.push_back(series.size());
            series.push_back({"orvaneprog", ORVANEPROG_PATH, c.arg, {}});
            for (const auto& [name, arg] : c.floors) series.push_back({name, CORE_FLOOR_PATH, arg, {}});
            for (const std::string& other : others) series.push_back({other, other, c.arg, {}});
        }
        // One run of each first: cold caches are no part of the figures.
        for (Series& s : series) {
            RunOnce(s);
            s.ms.clear();
        }
        for (int r = 0; r < runs; ++r) {
            // Interleaved, in an order that turns each round.
            for (std::size_t i = 0; i < series.size(); ++i) {
                Series& s = series[(i + static_cast<std::size_t>(r)) % series.size()];
                if (!RunOnce(s)) {
                    std::fprintf(stderr, "%s %s: run %d failed\n", s.name.c_str(), s.command, r);
                    code = 1;
                }
            }
        }
        std::printf("Process start to its end, %d interleaved runs each\n", runs);
        std::printf("  %-52s %9s %9s %9s\n", "", "median", "p10", "p90");
        for (const Series& s : series)
            std::printf("  %-52s %6.2f ms %6.2f ms %6.2f ms\n", (s.name + " " + s.command).c_str(),
                        Percentile(s.ms, 0.5), Percentile(s.ms, 0.1), Percentile(s.ms, 0.9));
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const std::size_t first = firsts[c];
            const std::size_t floors = commands[c].floors.size();
            const std::size_t end = c + 1 < firsts.size() ? firsts[c + 1] : series.size();
            for (std::size_t f = 0; f < floors; ++f) {
                const Series& floor = series[first + 1 + f];
                const double floorMs = Percentile(floor.ms, 0.5);
                if (floorMs <= 0) continue;
                for (std::size_t i = first; i < end; ++i) {
                    if (i > first && i <= first + floors) continue;
                    const Series& s = series[i];
                    std::printf("  ratio, %s %s / %s: %.2f%s\n", s.name.c_str(), s.command, floor.name.c_str(),
                                Percentile(s.ms, 0.5) / floorMs, i == first && f == 0 ? " (goal <= 1.30)" : "");
                }
            }
        }
        // The receiver goes before its server.
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return code;
}

}  // namespace
}  // namespace orv

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::vector<std::string> others;
    for (int i = 2; i < argc; ++i) others.emplace_back(argv[i]);
    return orv::Run(runs, others);
}
