// SPDX-License-Identifier: GPL-3.0-or-later
// The ALSA output's figures, on a real sequencer (run in the guest kernel:
// scripts/test-alsa.sh build ./bench/bench_alsa):
//
//  - FullResend: the restore of a document with every value set, each
//    message opening and closing the port by its name, to a program's port
//    (a sequencer client of the tests), from the first call to the last
//    message at the receiver, against the time the same bytes take on a
//    MIDI cable (31250 baud, 10 bits a byte);
//  - FullResendHardware: the same to snd-virmidi's port, which the
//    sequencer types as a port to a device and the output paces as a cable,
//    read on the card's raw MIDI side: from the first call to the last
//    message's arrival plus its own cable time, against the cable time;
//  - SliderStep: one GS message (open by name, 11 bytes, close), from the
//    call to the message at a program's port.
//
// Under TCG the absolute times mean little; the ratios are the figures.

#include "AlsaReceiver.h"
#include "FullResend.h"
#include "MidiOutputFactory.h"
#include "OrvaneProgDoc.h"
#include "RecordingMidiOutput.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orv {
namespace {

using test::CAlsaEventLog;
using test::CAlsaReceiver;
using test::CVirmidiCable;
using test::MonotonicUs;

constexpr double kCableUsPerByte = 320.0;

struct CRig {
    std::unique_ptr<CMidiOutput> out;
    std::unique_ptr<CAlsaReceiver> receiver;
    std::unique_ptr<CVirmidiCable> cable;
};
CRig g_rig;

struct Traffic {
    std::size_t bytes = 0;
    std::size_t messages = 0;
    std::size_t lastBytes = 0;
};

Traffic CountFullResend()
{
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    test::SetEveryValue(doc);
    Traffic t;
    for (const MidiMessage& m : doc.RestoreMessages()) {
        t.bytes += m.size();
        ++t.messages;
        t.lastBytes = m.size();
    }
    return t;
}

void Resend(benchmark::State& state, CAlsaEventLog& log, const std::string& port, bool hardware)
{
    const Traffic traffic = CountFullResend();
    CDeviceLink link(g_rig.out.get());
    COrvaneProgDoc doc(link);
    doc.m_port = CChosenPort{port};
    double ratios = 0;
    for (auto _ : state) {
        test::SetEveryValue(doc);
        log.Clear();
        const int64_t start = MonotonicUs();
        test::ResendEverything(doc);
        if (!log.WaitForEvents(traffic.messages, std::chrono::seconds(30))) {
            state.SkipWithError("messages were lost");
            break;
        }
        const int64_t last = log.Events().back().timeUs;
        const double elapsedUs = double(last - start) + (hardware ? traffic.lastBytes * kCableUsPerByte : 0.0);
        state.SetIterationTime(elapsedUs / 1e6);
        ratios += elapsedUs / (traffic.bytes * kCableUsPerByte);
        g_rig.out->Flush();
    }
    state.counters["bytes"] = double(traffic.bytes);
    state.counters["ratio_to_cable"] = ratios / double(state.iterations());
}

void BM_FullResend(benchmark::State& state)
{
    Resend(state, g_rig.receiver->Log(), g_rig.receiver->PortName(), false);
}

void BM_FullResendHardware(benchmark::State& state)
{
    Resend(state, g_rig.cable->Log(), g_rig.cable->PortName(), true);
}

void BM_SliderStep(benchmark::State& state)
{
    CDeviceLink link(g_rig.out.get());
    COrvaneProgDoc doc(link);
    doc.m_port = CChosenPort{g_rig.receiver->PortName()};
    for (auto _ : state) {
        g_rig.receiver->Log().Clear();
        doc.m_nReverbLevel = (doc.m_nReverbLevel + 1) % 128;
        const int64_t start = MonotonicUs();
        doc.SendReverbLevel();
        if (!g_rig.receiver->Log().WaitForEvents(1, std::chrono::seconds(5))) {
            state.SkipWithError("the message was lost");
            break;
        }
        state.SetIterationTime(double(g_rig.receiver->Log().Events().front().timeUs - start) / 1e6);
    }
}

BENCHMARK(BM_FullResend)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullResendHardware)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SliderStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    std::string why;
    if (!orv::test::HaveSequencer(why)) {
        std::fprintf(stderr, "bench_alsa: %s\n", why.c_str());
        return 1;
    }
    setenv("ORVANEPROG_MIDI_API", "alsa", 1);
    orv::g_rig.out = orv::CreateMidiOutput();
    orv::g_rig.receiver = std::make_unique<orv::test::CAlsaReceiver>("orvbench-receiver");
    orv::g_rig.cable = std::make_unique<orv::test::CVirmidiCable>();
    if (!orv::g_rig.cable->IsRunning()) {
        std::fprintf(stderr, "bench_alsa: %s\n", orv::g_rig.cable->Error().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orv::g_rig = {};
    return 0;
}
