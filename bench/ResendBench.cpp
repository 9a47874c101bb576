// SPDX-License-Identifier: GPL-3.0-or-later
// How long the real output takes to deliver what the program sends, through
// a private JACK server (dummy driver, 48 kHz, 256 frames) with 100 MIDI
// input ports listed (the receiver's, a hardware-like receiver's and 98 of a
// client of their own); every send goes to a receiver by its name, as the
// panel's do:
//
//  - FullResend: the restore of a document with every value set (the
//    document's restore messages), each message opening and closing the
//    port, from the first call to the last byte at the receiver, compared
//    with the time the same bytes take on a MIDI cable (31250 baud, 10 bits
//    a byte);
//  - SliderStep: one GS message (open by name, 11 bytes, close), as one step
//    of a slider sends it, from the call to the byte at the receiver, at a
//    random moment of the period;
//  - FirstStepAfterChoice: the slider step to the other of two receivers
//    each time, as the first step after the user picked a port, median and
//    90th percentile;
//  - Refresh: one refresh of the panel's port list with the 100 ports, as
//    when the list opens or a port comes or goes;
//  - FullResendHardware: the same restore to a port registered as physical
//    (as a bridge to MIDI hardware registers it), which the output paces as
//    a cable: from the first byte to the last byte at the receiver (the
//    last message's start plus its own cable time), against the cable time;
//  - SliderStepChurn: the slider step while another client registers and
//    unregisters a port every 20 ms, median and 90th percentile;
//  - SendCommand: "orvaneprog --send FILE --port PORT" from the process
//    start to the last byte at the receiver, interleaved with the least
//    libjack program that sends the same bytes (orv_minimal_send).
//
// The sends run with the connection kept across Close ("kept", the output's
// way on JACK) and with a real close after every operation ("naive").
//
// Run: cmake --build BUILD --target bench_resend && BUILD/bench/bench_resend

#include "FullResend.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "ProcessState.h"
#include "RecordingMidiOutput.h"
#include "JackMidiOutput.h"
#include "MidiOutputFactory.h"
#include "SetupMessages.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <jack/jack.h>

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;
using test::CJackReceiver;
using test::CJackServer;

constexpr double kCableBytesPerSecond = 31250.0 / 10.0;
constexpr unsigned kExtraPorts = 99;

// A client with many MIDI inputs that reads none of them.
class CManyPorts {
public:
    explicit CManyPorts(unsigned count)
    {
        m_pClient = jack_client_open(("orvbench-many-" + std::to_string(::getpid())).c_str(),
                                     JackNoStartServer, nullptr);
        if (!m_pClient) return;
        for (unsigned i = 0; i < count; ++i)
            jack_port_register(m_pClient, ("in" + std::to_string(i)).c_str(), JACK_DEFAULT_MIDI_TYPE,
                               JackPortIsInput, 0);
        jack_activate(m_pClient);
    }
    ~CManyPorts()
    {
        if (m_pClient) jack_client_close(m_pClient);
    }
    CManyPorts(const CManyPorts&) = delete;
    CManyPorts& operator=(const CManyPorts&) = delete;
    bool IsRunning() const { return m_pClient != nullptr; }

private:
    jack_client_t* m_pClient = nullptr;
};

// A client that registers and unregisters a port every 20 ms, as a
// patchbay or a starting program makes the graph change under a send.
class CPortChurn {
public:
    CPortChurn()
    {
        m_pClient = jack_client_open(("orvbench-churn-" + std::to_string(::getpid())).c_str(),
                                     JackNoStartServer, nullptr);
        if (!m_pClient || jack_activate(m_pClient) != 0) return;
        m_thread = std::thread([this] {
            while (!m_bStop) {
                jack_port_t* port =
                    jack_port_register(m_pClient, "churn", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (port) jack_port_unregister(m_pClient, port);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ++m_nChanges;
            }
        });
    }
    ~CPortChurn()
    {
        m_bStop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_pClient) jack_client_close(m_pClient);
    }
    CPortChurn(const CPortChurn&) = delete;
    CPortChurn& operator=(const CPortChurn&) = delete;
    unsigned Changes() const { return m_nChanges; }

private:
    jack_client_t* m_pClient = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<unsigned> m_nChanges{0};
};

struct Rig {
    std::unique_ptr<CJackServer> server;
    std::unique_ptr<CManyPorts> many;
    std::unique_ptr<CJackReceiver> receiver;
    std::unique_ptr<CJackReceiver> hardware;
    std::unique_ptr<CMidiOutput> out;
    CJackMidiOutput* jack = nullptr;  // out, on JACK
    std::unique_ptr<QTemporaryDir> dir;
};
Rig g_rig;

struct Spread {
    double medianMs = 0;
    double p90Ms = 0;
};
std::map<std::string, Spread> g_spreads;
std::map<std::string, double> g_ratios;

Spread SpreadOf(std::vector<double> ms)
{
    Spread s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    s.medianMs = ms[ms.size() / 2];
    s.p90Ms = ms[std::min(ms.size() - 1, ms.size() * 9 / 10)];
    return s;
}

struct Figure {
    double meanMs = 0;
    double callMs = 0;
};
std::map<std::string, Figure> g_figures;
int g_nListed = 0;

// The document sends to the receiver by its name.
void ChooseReceiver(COrvaneProgDoc& doc)
{
    doc.m_port = CChosenPort{g_rig.receiver->PortName()};
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Traffic {
    std::size_t bytes = 0;
    std::size_t opens = 0;
};

// What a full resend sends, counted on a recording output.
Traffic CountFullResend()
{
    CRecordingMidiOutput recording;
    CDeviceLink link(&recording);
    COrvaneProgDoc doc(link);
    test::SetEveryValue(doc);
    test::ResendEverything(doc);
    Traffic t;
    for (const auto& e : recording.events) {
        t.bytes += e.bytes.size();
        if (e.kind == CRecordingMidiOutput::Kind::Open) ++t.opens;
    }
    return t;
}

const char* Mode(bool keep) { return keep ? "kept" : "naive"; }

void BM_FullResend(benchmark::State& state)
{
    const bool keep = state.range(0) != 0;
    const Traffic traffic = CountFullResend();
    g_rig.jack->SetKeepConnection(keep);
    CDeviceLink link(g_rig.out.get());
    COrvaneProgDoc doc(link);
    ChooseReceiver(doc);

    double total = 0, calls = 0;
    for (auto _ : state) {
        test::SetEveryValue(doc);
        g_rig.receiver->Clear();
        const auto start = Clock::now();
        test::ResendEverything(doc);
        const auto returned = Clock::now();
        if (!g_rig.receiver->WaitForBytes(traffic.bytes, std::chrono::seconds(10))) {
            state.SkipWithError("bytes were lost");
            break;
        }
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
        calls += Seconds(returned - start);
    }
    const double n = static_cast<double>(state.iterations());
    const double cable = traffic.bytes / kCableBytesPerSecond;
    state.counters["bytes"] = static_cast<double>(traffic.bytes);
    state.counters["opens"] = static_cast<double>(traffic.opens);
    state.counters["calls_ms"] = 1e3 * calls / n;
    state.counters["ratio_to_cable"] = total / n / cable;
    g_figures[std::string("FullResend/") + Mode(keep)] = {1e3 * total / n, 1e3 * calls / n};
}

void BM_SliderStep(benchmark::State& state)
{
    const bool keep = state.range(0) != 0;
    g_rig.jack->SetKeepConnection(keep);
    CDeviceLink link(g_rig.out.get());
    COrvaneProgDoc doc(link);
    ChooseReceiver(doc);
    doc.m_nReverbLevel = 0;
    // A user's step comes at any moment of a JACK period, not right after
    // the receiver woke up.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phaseUs(0, static_cast<int>(g_rig.server->PeriodUs()));

    double total = 0, calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_rig.receiver->Clear();
        doc.m_nReverbLevel = (doc.m_nReverbLevel + 1) % 128;
        std::this_thread::sleep_for(std::chrono::microseconds(phaseUs(random)));
        state.ResumeTiming();
        const auto start = Clock::now();
        doc.SendReverbLevel();
        const auto returned = Clock::now();
        if (!g_rig.receiver->WaitForBytes(11, std::chrono::seconds(2))) {
            state.SkipWithError("the message was lost");
            break;
        }
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
        calls += Seconds(returned - start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["calls_ms"] = 1e3 * calls / n;
    g_figures[std::string("SliderStep/") + Mode(keep)] = {1e3 * total / n, 1e3 * calls / n};
}

// Each step goes to the other of two receivers, as the first step after the
// user picked a port: the output lets go of one connection and makes the
// other before the byte can leave.
void BM_FirstStepAfterChoice(benchmark::State& state)
{
    g_rig.jack->SetKeepConnection(true);
    CJackReceiver other("orvbench-other");
    if (!other.IsRunning()) {
        state.SkipWithError("the second receiver does not run");
        return;
    }
    CDeviceLink link(g_rig.out.get());
    COrvaneProgDoc doc(link);
    doc.m_nReverbLevel = 0;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> phaseUs(0, static_cast<int>(g_rig.server->PeriodUs()));
    std::vector<double> samples;
    bool toOther = false;
    for (auto _ : state) {
        state.PauseTiming();
        toOther = !toOther;
        CJackReceiver& target = toOther ? other : *g_rig.receiver;
        target.Clear();
        doc.m_port = CChosenPort{target.PortName()};
        doc.m_nReverbLevel = (doc.m_nReverbLevel + 1) % 128;
        // The user's pick is long past the last step.
        std::this_thread::sleep_for(std::chrono::milliseconds(20) + std::chrono::microseconds(phaseUs(random)));
        state.ResumeTiming();
        const auto start = Clock::now();
        doc.SendReverbLevel();
        if (!target.WaitForBytes(11, std::chrono::seconds(2))) {
            state.SkipWithError("the message was lost");
            break;
        }
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        samples.push_back(1e3 * elapsed);
    }
    g_spreads["FirstStepAfterChoice"] = SpreadOf(samples);
}

void BM_Refresh(benchmark::State& state)
{
    g_rig.jack->SetKeepConnection(true);
    CDeviceLink link(g_rig.out.get());
    COrvaneProgDoc doc(link);
    test::CProcessState::NewProgramRun();
    auto view = std::make_unique<COrvaneProgView>(link);
    view->SetDocument(&doc);
    view->OnInitialUpdate();
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        view->RefreshPortList();
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    g_nListed = view->m_cbPort.GetCount();
    state.counters["entries"] = g_nListed;
    g_figures["Refresh"] = {1e3 * total / static_cast<double>(state.iterations()), 0};
    view.reset();
}

void BM_FullResendHardware(benchmark::State& state)
{
    const Traffic traffic = CountFullResend();
    g_rig.jack->SetKeepConnection(true);
    CDeviceLink link(g_rig.out.get());
    COrvaneProgDoc doc(link);
    doc.m_port = CChosenPort{g_rig.hardware->PortName()};
    const double rate = g_rig.hardware->SampleRate();
    double ratios = 0;
    for (auto _ : state) {
        test::SetEveryValue(doc);
        g_rig.hardware->Clear();
        const auto start = Clock::now();
        test::ResendEverything(doc);
        if (!g_rig.hardware->WaitForBytes(traffic.bytes, std::chrono::seconds(10))) {
            state.SkipWithError("bytes were lost");
            break;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
        const auto events = g_rig.hardware->Events();
        const double firstToLast = uint32_t(events.back().frame - events.front().frame) / rate +
                                   events.back().bytes.size() / kCableBytesPerSecond;
        ratios += firstToLast / (traffic.bytes / kCableBytesPerSecond);
    }
    const double ratio = ratios / static_cast<double>(state.iterations());
    state.counters["ratio_to_cable"] = ratio;
    g_ratios["hardware"] = ratio;
}

void BM_SliderStepChurn(benchmark::State& state)
{
    g_rig.jack->SetKeepConnection(true);
    CDeviceLink link(g_rig.out.get());
    COrvaneProgDoc doc(link);
    ChooseReceiver(doc);
    doc.m_nReverbLevel = 0;
    doc.SendReverbLevel();  // the connection stands before the churn begins
    g_rig.out->Flush();
    CPortChurn churn;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> phaseUs(0, static_cast<int>(g_rig.server->PeriodUs()));
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        g_rig.receiver->Clear();
        doc.m_nReverbLevel = (doc.m_nReverbLevel + 1) % 128;
        std::this_thread::sleep_for(std::chrono::microseconds(phaseUs(random)));
        state.ResumeTiming();
        const auto start = Clock::now();
        doc.SendReverbLevel();
        if (!g_rig.receiver->WaitForBytes(11, std::chrono::seconds(2))) {
            state.SkipWithError("the message was lost");
            break;
        }
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        samples.push_back(1e3 * elapsed);
    }
    state.counters["graph_changes"] = churn.Changes();
    g_spreads["SliderStepChurn"] = SpreadOf(samples);
}

// Starts program with args, its standard output to /dev/null, with a JACK
// client name of its own.
pid_t Spawn(const char* program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ORVANEPROG_JACK_CLIENT_NAME=", 0) != 0) env.emplace_back(*e);
    env.push_back("ORVANEPROG_JACK_CLIENT_NAME=orvbench-send-" + std::to_string(::getpid()));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_SendCommand(benchmark::State& state)
{
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    test::SetEveryValue(doc);
    const QString orv = g_rig.dir->filePath(QStringLiteral("full.orv"));
    const QString syx = g_rig.dir->filePath(QStringLiteral("full.syx"));
    QString error;
    if (!doc.OnSaveDocument(orv) || !WriteSetupExport(doc.RestoreMessages(), syx, error)) {
        state.SkipWithError("the files cannot be written");
        return;
    }
    std::size_t bytes = 0;
    for (const MidiMessage& m : doc.RestoreMessages()) bytes += m.size();
    const std::string port = g_rig.receiver->PortName();
    std::vector<double> program, minimal;
    auto run = [&](const char* path, const std::vector<std::string>& args, std::vector<double>& into) {
        g_rig.receiver->Clear();
        const auto start = Clock::now();
        const pid_t pid = Spawn(path, args);
        const bool arrived = pid > 0 && g_rig.receiver->WaitForBytes(bytes, std::chrono::seconds(10));
        const auto last = Clock::now();
        const int code = pid > 0 ? WaitFor(pid) : -1;
        if (!arrived || code != 0 || g_rig.receiver->ByteCount() != bytes) return false;
        into.push_back(1e3 * Seconds(last - start));
        return true;
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        // The messages of the bench's own document (and of its export): controllers only.
        if (!run(ORVANEPROG_PATH, {"--send", orv.toStdString(), "--port", port, "--types", "cc"}, program) ||
            !run(ORV_MINIMAL_SEND_PATH, {syx.toStdString(), port}, minimal)) {
            state.SkipWithError("a send did not arrive whole");
            break;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    g_spreads["SendCommand/orvaneprog"] = SpreadOf(program);
    g_spreads["SendCommand/minimal"] = SpreadOf(minimal);
}

BENCHMARK(BM_FullResend)->ArgName("keep")->Arg(1)->Iterations(40)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullResend)->ArgName("keep")->Arg(0)->Iterations(6)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderStep)->ArgName("keep")->Arg(1)->Iterations(300)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SliderStep)->ArgName("keep")->Arg(0)->Iterations(100)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstStepAfterChoice)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullResendHardware)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderStepChurn)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendCommand)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintSummary()
{
    const Traffic traffic = CountFullResend();
    const double cableMs = 1e3 * traffic.bytes / kCableBytesPerSecond;
    const double periodMs = g_rig.server->PeriodUs() / 1e3;
    std::printf("\n%d ports listed, every send by name; one JACK period %.2f ms.\n", g_nListed, periodMs);
    std::printf("Full resend: %zu bytes in %zu operations, each with its open and close; on a MIDI cable %.1f ms.\n",
                traffic.bytes, traffic.opens, cableMs);
    for (const char* mode : {"kept", "naive"}) {
        const auto it = g_figures.find(std::string("FullResend/") + mode);
        if (it == g_figures.end()) continue;
        std::printf("  %-5s  %7.1f ms to the last byte (calls return after %6.1f ms), "
                    "ratio to the cable %.3f (goal at most 0.05)\n",
                    mode, it->second.meanMs, it->second.callMs, it->second.meanMs / cableMs);
    }
    std::printf("Slider step (open by name, 11 bytes, close; goal kept at most %.2f ms):\n", periodMs + 0.5);
    for (const char* mode : {"kept", "naive"}) {
        const auto it = g_figures.find(std::string("SliderStep/") + mode);
        if (it == g_figures.end()) continue;
        std::printf("  %-5s  %6.2f ms from the call to the byte at the receiver "
                    "(the call returns after %.3f ms)\n",
                    mode, it->second.meanMs, it->second.callMs);
    }
    if (const auto it = g_spreads.find("FirstStepAfterChoice"); it != g_spreads.end())
        std::printf("First slider step after a port is picked (the other of two receivers each time): median %.2f ms, "
                    "p90 %.2f ms (goal at most %.2f ms)\n",
                    it->second.medianMs, it->second.p90Ms, periodMs + 0.5);
    if (const auto it = g_figures.find("Refresh"); it != g_figures.end())
        std::printf("Refresh of the port list: %.3f ms (goal under 5 ms)\n", it->second.meanMs);

    std::printf("\nThe figures of the JACK path:\n");
    if (const auto it = g_figures.find("FullResend/kept"); it != g_figures.end())
        std::printf("  1. full resend to a program's port: ratio to the cable %.3f (goal at most 0.05)\n",
                    it->second.meanMs / cableMs);
    if (const auto it = g_ratios.find("hardware"); it != g_ratios.end())
        std::printf("  2. full resend to a hardware port, first to last byte: ratio to the cable %.3f "
                    "(goal 1.00 to 1.05)\n", it->second);
    if (const auto it = g_spreads.find("SliderStepChurn"); it != g_spreads.end())
        std::printf("  3. slider step, call to byte, while a port comes and goes every 20 ms: median %.2f ms, "
                    "p90 %.2f ms (goal p90 at most %.2f ms)\n",
                    it->second.medianMs, it->second.p90Ms, periodMs + 0.5);
    const auto program = g_spreads.find("SendCommand/orvaneprog");
    const auto minimal = g_spreads.find("SendCommand/minimal");
    if (program != g_spreads.end() && minimal != g_spreads.end() && minimal->second.medianMs > 0)
        std::printf("  4. --send, process start to last byte: median %.1f ms (p90 %.1f), the least libjack "
                    "program %.1f ms (p90 %.1f): %.2fx (goal at most 1.15x)\n",
                    program->second.medianMs, program->second.p90Ms, minimal->second.medianMs,
                    minimal->second.p90Ms, program->second.medianMs / minimal->second.medianMs);
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    using namespace orv;
    ::setenv("ORVANEPROG_MIDI_API", "jack", 1);
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    g_rig.server = std::make_unique<CJackServer>();
    if (!g_rig.server->IsRunning()) {
        std::fprintf(stderr, "bench_resend: no JACK server: %s\n", g_rig.server->Error().c_str());
        return 1;
    }
    g_rig.many = std::make_unique<CManyPorts>(kExtraPorts - 1);
    g_rig.receiver = std::make_unique<CJackReceiver>();
    g_rig.hardware = std::make_unique<CJackReceiver>("orvbench-hw", "in", JackPortIsPhysical);
    g_rig.dir = std::make_unique<QTemporaryDir>();
    // The spawned program reads no settings of the user's.
    ::setenv("XDG_CONFIG_HOME", g_rig.dir->path().toLocal8Bit().constData(), 1);
    if (!g_rig.many->IsRunning() || !g_rig.receiver->IsRunning()) {
        std::fprintf(stderr, "bench_resend: the receivers do not run: %s\n", g_rig.receiver->Error().c_str());
        return 1;
    }
    g_rig.out = CreateMidiOutput();
    g_rig.jack = dynamic_cast<CJackMidiOutput*>(g_rig.out.get());
    if (!g_rig.jack) {
        std::fprintf(stderr, "bench_resend: the MIDI output is not JACK's\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();

    g_rig.out.reset();
    g_rig.hardware.reset();
    g_rig.receiver.reset();
    g_rig.many.reset();
    g_rig.server.reset();
    return 0;
}
