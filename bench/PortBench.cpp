// The ports by name, through a private JACK server (dummy driver, 48 kHz,
// 256 frames) with 100 MIDI input ports listed (the receiver's and 99 of a
// client of their own):
//
//  - Refresh: one refresh of the panel's port list (list 1000) with the 100
//    ports, as when the list opens or a port comes or goes;
//  - SendByName: one send operation to the chosen port by its name (open by
//    name, one 11-byte message, close), from the call to the byte at the
//    receiver, at a random moment of the period;
//  - FullResend: the restore of a document with every value set, by name,
//    compared with the time the same bytes take on a MIDI cable.
//
// Run: cmake --build BUILD --target bench_ports && BUILD/bench/bench_ports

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

// A MIDI cable carries 31250 bits a second and a byte takes ten of them with its start and stop
// bits, so 3125 bytes a second; an 11-byte message needs 3.52 ms.
constexpr double kCableBytesPerSecond = 31250.0 / 10.0;
constexpr unsigned kExtraPorts = 99;

// A client with many MIDI inputs that reads none of them.
class CManyPorts {
public:
    explicit CManyPorts(unsigned count)
    {
        // The process id keeps the client names of two runs apart. JackNoStartServer makes the
        // open fail when no server runs, instead of starting one.
        m_pClient = jack_client_open(("orvbench-many-" + std::to_string(::getpid())).c_str(),
                                     JackNoStartServer, nullptr);
        // The pointer stays null here, which is how IsRunning tells main that the client could not
        // be opened.
        if (!m_pClient) return;
        for (unsigned i = 0; i < count; ++i)
            jack_port_register(m_pClient, ("in" + std::to_string(i)).c_str(), JACK_DEFAULT_MIDI_TYPE,
                               JackPortIsInput, 0);
        jack_activate(m_pClient);
    }
    ~CManyPorts()
    {
        // Closing the client also takes its ports away, so they need no unregistering one by one.
        if (m_pClient) jack_client_close(m_pClient);
    }
    // A copy would close the same client a second time.
    CManyPorts(const CManyPorts&) = delete;
    CManyPorts& operator=(const CManyPorts&) = delete;
    bool IsRunning() const { return m_pClient != nullptr; }

private:
    jack_client_t* m_pClient = nullptr;
};

// Shared by the benchmarks, which get only a State as argument. main fills it in the order of the
// members and empties it in reverse, because the JACK clients need the server for as long as they
// live.
struct Rig {
    std::unique_ptr<CJackServer> server;
    std::unique_ptr<CManyPorts> many;
    std::unique_ptr<CJackReceiver> receiver;
    std::unique_ptr<CRtMidiOutput> out;
};
Rig g_rig;

// Means in milliseconds, written by the benchmarks and read by PrintSummary after they ran. A time
// of -1 marks a benchmark that did not run, for instance when a filter on the command line left it
// out.
struct Figures {
    double refreshMs = -1;
    int listed = 0;
    double sendMs = -1, sendCallMs = -1;
    double resendMs = -1, cableMs = -1;
} g_figures;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Gets the size of a full resend by sending it into a recording output and adding up the message
// lengths. It leaves the program without an output, so a caller must set its own one afterwards.
std::size_t FullResendBytes()
{
    CRecordingMidiOutput recording;
    COrvaneProgDoc doc;
    test::SetEveryValue(doc);
    SetMidiOutput(&recording);
    test::ResendEverything(doc);
    SetMidiOutput(nullptr);
    std::size_t bytes = 0;
    for (const auto& m : recording.Messages()) bytes += m.size();
    return bytes;
}

// Needs the receiver in g_rig, whose port name it copies into the document's choice.
void ChooseByName(COrvaneProgDoc& doc)
{
    doc.m_bPortByName = true;
    doc.m_strPortName = g_rig.receiver->PortName();
}

void BM_Refresh(benchmark::State& state)
{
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
    g_figures.listed = view->m_cbPort.GetCount();
    // Seconds to a mean in milliseconds: 0.4 s over 200 iterations gives 2 ms.
    g_figures.refreshMs = 1e3 * total / static_cast<double>(state.iterations());
    state.counters["entries"] = g_figures.listed;
    // The view goes first, while the document it was given and the output are still there.
    view.reset();
    SetMidiOutput(nullptr);
}

void BM_SendByName(benchmark::State& state)
{
    SetMidiOutput(g_rig.out.get());
    COrvaneProgDoc doc;
    ChooseByName(doc);
    doc.m_nReverbLevel = 0;
    // The fixed seed gives the same series of delays in each run, so that runs can be compared.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phaseUs(0, static_cast<int>(CJackServer::PeriodUs()));
    doc.SendReverbLevel();  // the first makes the connection
    // Lets the setup message arrive before the loop; a late one could otherwise be taken for the
    // first measured message.
    g_rig.receiver->WaitForBytes(11, std::chrono::seconds(2));

    double total = 0, calls = 0;
    for (auto _ : state) {
        g_rig.receiver->Clear();
        // Gives each send a new value and keeps it within the 7 bits of a MIDI data byte: 126,
        // 127, then 0 again.
        doc.m_nReverbLevel = (doc.m_nReverbLevel + 1) % 128;
        // Sleeps up to one period before the clock starts. Without it each send would follow right
        // on the receiver's last wake-up, at much the same point of the period.
        std::this_thread::sleep_for(std::chrono::microseconds(phaseUs(random)));
        const auto start = Clock::now();
        doc.SendReverbLevel();
        // Taken before the wait, so that the cost of the call itself can be told from the delay
        // until the bytes arrive.
        const auto returned = Clock::now();
        if (!g_rig.receiver->WaitForBytes(11, std::chrono::seconds(2))) {
            state.SkipWithError("the message was lost");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
        calls += Seconds(returned - start);
    }
    const double n = static_cast<double>(state.iterations());
    g_figures.sendMs = 1e3 * total / n;
    g_figures.sendCallMs = 1e3 * calls / n;
    SetMidiOutput(nullptr);
}

void BM_FullResend(benchmark::State& state)
{
    // Must come before the real output is set, since the count ends by clearing the output.
    const std::size_t bytes = FullResendBytes();
    SetMidiOutput(g_rig.out.get());
    COrvaneProgDoc doc;
    ChooseByName(doc);
    double total = 0;
    for (auto _ : state) {
        test::SetEveryValue(doc);
        g_rig.receiver->Clear();
        const auto start = Clock::now();
        test::ResendEverything(doc);
        if (!g_rig.receiver->WaitForBytes(bytes, std::chrono::seconds(10))) {
            state.SkipWithError("bytes were lost");
            break;
        }
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    g_figures.resendMs = 1e3 * total / static_cast<double>(state.iterations());
    // The bytes at cable speed, as milliseconds: 3125 bytes would give 1000 ms.
    g_figures.cableMs = 1e3 * bytes / kCableBytesPerSecond;
    SetMidiOutput(nullptr);
}

// With manual time the library counts only what SetIterationTime reports, so clearing the receiver
// and the random sleep stay out of the result. The fixed iteration count spares the trial runs the
// library would otherwise make to find one.
BENCHMARK(BM_Refresh)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendByName)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullResend)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintSummary()
{
    const double periodMs = CJackServer::PeriodUs() / 1e3;
    std::printf("\nPorts by name, %d entries listed; one JACK period %.2f ms.\n", g_figures.listed, periodMs);
    std::printf("  refresh of the port list:  %6.3f ms (goal under 5 ms)\n", g_figures.refreshMs);
    // The goal is one period plus half a millisecond: about 5.33 + 0.5 = 5.83 ms for 256 frames at
    // 48 kHz.
    std::printf("  one send by name:          %6.3f ms from the call to the byte at the receiver "
                "(the call returns after %.3f ms; goal at most %.2f ms)\n",
                g_figures.sendMs, g_figures.sendCallMs, periodMs + 0.5);
    std::printf("  full resend by name:       %6.1f ms to the last byte; on a MIDI cable %.1f ms; "
                "ratio %.3f (goal at most 0.05)\n",
                g_figures.resendMs, g_figures.cableMs, g_figures.resendMs / g_figures.cableMs);
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    using namespace orv;
    ::setenv("ORVANEPROG_MIDI_API", "jack", 1);
    // Lets the bench run without a display but respects a platform the user chose. It must be set
    // before QApplication is made, which reads it.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    g_rig.server = std::make_unique<CJackServer>();
    if (!g_rig.server->IsRunning()) {
        std::fprintf(stderr, "bench_ports: no JACK server: %s\n", g_rig.server->Error().c_str());
        return 1;
    }
    g_rig.many = std::make_unique<CManyPorts>(kExtraPorts);
    g_rig.receiver = std::make_unique<CJackReceiver>();
    if (!g_rig.many->IsRunning() || !g_rig.receiver->IsRunning()) {
        std::fprintf(stderr, "bench_ports: the receivers do not run\n");
        return 1;
    }
    g_rig.out = std::make_unique<CRtMidiOutput>();

    // Takes the library's own flags out of argv, so that the next check reports only what is left
    // over.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();

    // Ends the clients before their server, and all of them while the QApplication still exists;
    // left to the global's destructor they would outlive it.
    g_rig.out.reset();
    g_rig.receiver.reset();
    g_rig.many.reset();
    g_rig.server.reset();
    return 0;
}
