// SPDX-License-Identifier: GPL-3.0-or-later
// How long the commands without a window take, as a user runs them:
//
//  - Send: "orvaneprog --send FILE --port PORT" for a file with every value
//    set (335 messages), from the process start to the last byte at a JACK
//    receiver on a private server (dummy driver, 48 kHz, 256 frames), and to
//    the process's end;
//  - Export: "orvaneprog --export FILE OUT.mid", from the start to the end;
//  - Version: "orvaneprog --version", the cost of starting the program at all.
//
// Run: cmake --build BUILD --target bench_commands && BUILD/bench/bench_commands

#include "FullResend.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "OrvaneProgDoc.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;

struct Rig {
    std::unique_ptr<test::CJackServer> server;
    std::unique_ptr<test::CJackReceiver> receiver;
    std::unique_ptr<QTemporaryDir> dir;
    std::string file;
    std::size_t bytes = 0;
};
Rig g_rig;
std::map<std::string, double> g_ms;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

pid_t Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ORVANEPROG_PATH));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The program's own output would only blur the figures.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, ORVANEPROG_PATH, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_Send(benchmark::State& state)
{
    double toLast = 0, toEnd = 0;
    for (auto _ : state) {
        g_rig.receiver->Clear();
        const auto start = Clock::now();
        // The messages of the bench's own document: controllers only.
        const pid_t pid = Spawn({"--send", g_rig.file, "--port", g_rig.receiver->PortName(), "--types", "cc"});
        if (pid < 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        const bool arrived = g_rig.receiver->WaitForBytes(g_rig.bytes, std::chrono::seconds(10));
        const auto last = Clock::now();
        const int code = Wait(pid);
        const auto end = Clock::now();
        if (!arrived || code != 0 || g_rig.receiver->ByteCount() != g_rig.bytes) {
            state.SkipWithError("the setup did not arrive whole");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(last - start).count());
        toLast += Ms(last - start);
        toEnd += Ms(end - start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["to_end_ms"] = toEnd / n;
    g_ms["send to last byte"] = toLast / n;
    g_ms["send to process end"] = toEnd / n;
}

void RunToEnd(benchmark::State& state, const std::vector<std::string>& args, const char* figure)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const pid_t pid = Spawn(args);
        if (pid < 0 || Wait(pid) != 0) {
            state.SkipWithError("the command failed");
            break;
        }
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        total += Ms(end - start);
    }
    g_ms[figure] = total / static_cast<double>(state.iterations());
}

void BM_Export(benchmark::State& state)
{
    RunToEnd(state, {"--export", g_rig.file, g_rig.dir->filePath(QStringLiteral("setup.mid")).toStdString()},
             "export .mid");
}

void BM_Version(benchmark::State& state) { RunToEnd(state, {"--version"}, "version (process start alone)"); }

BENCHMARK(BM_Send)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Version)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    using namespace orv;
    ::setenv("ORVANEPROG_MIDI_API", "jack", 1);
    g_rig.dir = std::make_unique<QTemporaryDir>();
    // The program reads no settings of the user's.
    ::setenv("XDG_CONFIG_HOME", g_rig.dir->path().toLocal8Bit().constData(), 1);
    {
        CDeviceLink link;
        COrvaneProgDoc doc(link);
        test::SetEveryValue(doc);
        g_rig.file = g_rig.dir->filePath(QStringLiteral("full.orv")).toStdString();
        if (!doc.OnSaveDocument(QString::fromStdString(g_rig.file))) {
            std::fprintf(stderr, "bench_commands: cannot write %s\n", g_rig.file.c_str());
            return 1;
        }
        for (const MidiMessage& m : doc.RestoreMessages()) g_rig.bytes += m.size();
    }
    g_rig.server = std::make_unique<test::CJackServer>();
    if (!g_rig.server->IsRunning()) {
        std::fprintf(stderr, "bench_commands: no JACK server: %s\n", g_rig.server->Error().c_str());
        return 1;
    }
    g_rig.receiver = std::make_unique<test::CJackReceiver>("orvbench-receiver");
    if (!g_rig.receiver->IsRunning()) {
        std::fprintf(stderr, "bench_commands: %s\n", g_rig.receiver->Error().c_str());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nCommands (mean of the runs above; goal: under 100 ms each):\n");
    for (const auto& [name, ms] : g_ms) std::printf("  %-32s %7.1f ms\n", name.c_str(), ms);
    std::printf("The setup: %zu bytes, %.1f ms on a MIDI cable.\n", g_rig.bytes, g_rig.bytes * 0.32);

    g_rig.receiver.reset();
    g_rig.server.reset();
    return 0;
}
