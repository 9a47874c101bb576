// How long the real output takes to deliver what the program sends, through
// a private JACK server (dummy driver, 48 kHz, 256 frames) with 100 MIDI
// input ports listed (the receiver's and 99 of a client of their own); every
// send goes to the receiver by its name, as the panel's do:
//
//  - FullResend: the restore of a document with every value set (the
//    document's restore messages), each message opening and closing the
//    port, from the first call to the last byte at the receiver, compared
//    with the time the same bytes take on a MIDI cable (31250 baud, 10 bits
//    a byte);
//  - SliderStep: one GS message (open by name, 11 bytes, close), as one step
//    of a slider sends it, from the call to the byte at the receiver, at a
//    random moment of the period;
//  - Refresh: one refresh of the panel's port list with the 100 ports, as
//    when the list opens or a port comes or goes.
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
#include "RtMidiOutput.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <jack/jack.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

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

struct Rig {
    std::unique_ptr<CJackServer> server;
    std::unique_ptr<CManyPorts> many;
    std::unique_ptr<CJackReceiver> receiver;
    std::unique_ptr<CRtMidiOutput> out;
};
Rig g_rig;

struct Figure {
    double meanMs = 0;
    double callMs = 0;
};
std::map<std::string, Figure> g_figures;
int g_nListed = 0;

// The document sends to the receiver by its name.
void ChooseReceiver(COrvaneProgDoc& doc)
{
    doc.m_bPortByName = true;
    doc.m_strPortName = g_rig.receiver->PortName();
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
    COrvaneProgDoc doc;
    test::SetEveryValue(doc);
    SetMidiOutput(&recording);
    test::ResendEverything(doc);
    SetMidiOutput(nullptr);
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
    g_rig.out->SetKeepConnection(keep);
    SetMidiOutput(g_rig.out.get());
    COrvaneProgDoc doc;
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
    SetMidiOutput(nullptr);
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
    g_rig.out->SetKeepConnection(keep);
    SetMidiOutput(g_rig.out.get());
    COrvaneProgDoc doc;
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
    SetMidiOutput(nullptr);
    const double n = static_cast<double>(state.iterations());
    state.counters["calls_ms"] = 1e3 * calls / n;
    g_figures[std::string("SliderStep/") + Mode(keep)] = {1e3 * total / n, 1e3 * calls / n};
}

void BM_Refresh(benchmark::State& state)
{
    g_rig.out->SetKeepConnection(true);
    SetMidiOutput(g_rig.out.get());
    COrvaneProgDoc doc;
    test::CProcessState::NewProgramRun();
    auto view = std::make_unique<COrvaneProgView>();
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
    SetMidiOutput(nullptr);
}

BENCHMARK(BM_FullResend)->ArgName("keep")->Arg(1)->Iterations(40)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullResend)->ArgName("keep")->Arg(0)->Iterations(6)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderStep)->ArgName("keep")->Arg(1)->Iterations(300)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SliderStep)->ArgName("keep")->Arg(0)->Iterations(100)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    if (const auto it = g_figures.find("Refresh"); it != g_figures.end())
        std::printf("Refresh of the port list: %.3f ms (goal under 5 ms)\n", it->second.meanMs);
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
    g_rig.many = std::make_unique<CManyPorts>(kExtraPorts);
    g_rig.receiver = std::make_unique<CJackReceiver>();
    if (!g_rig.many->IsRunning() || !g_rig.receiver->IsRunning()) {
        std::fprintf(stderr, "bench_resend: the receivers do not run: %s\n", g_rig.receiver->Error().c_str());
        return 1;
    }
    g_rig.out = std::make_unique<CRtMidiOutput>();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();

    g_rig.out.reset();
    g_rig.receiver.reset();
    g_rig.many.reset();
    g_rig.server.reset();
    return 0;
}
