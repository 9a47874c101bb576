// SPDX-License-Identifier: GPL-3.0-or-later
// The device's answers, timed: a read-back of the whole setup (what --get
// and --verify do) against a GS module of the test support that answers at
// once and one that answers only after its answer's cable time, as a ratio
// of the cable time of every request and answer at 31,250 baud; and
// --find-device's search with one answering module among 20 ports, against
// the cable time of its requests and replies. A private JACK server at
// 48 kHz / 256 frames; the program's own output and input.
// Run: cmake --build BUILD --target bench_device && BUILD/bench/bench_device [RUNS]

#include "GsModule.h"
#include "GsSetupReader.h"
#include "IdentitySearch.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "MidiInput.h"
#include "MidiOutputFactory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace orv;
using namespace std::chrono;
using Clock = steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Microseconds of cable time for every request and answer of a reading.
double ReadingCableUs()
{
    double bytes = 0;
    for (const GsBlock& b : StandardSetupBlocks()) bytes += CGsSetupReader::kRequestBytes + CGsSetupReader::kDataSetFrameBytes + b.size;
    return bytes * 320;
}

bool WaitListening(CMidiInput& in, const std::vector<std::string>& ports)
{
    const auto bound = Clock::now() + seconds(5);
    for (;;) {
        bool all = true;
        for (const std::string& p : ports) all = all && in.IsListening(p);
        if (all) return true;
        if (Clock::now() > bound) return false;
        std::this_thread::sleep_for(milliseconds(1));
    }
}

void BenchReading(CMidiOutput& out, CMidiInput& in, const char* what, milliseconds delay, int runs)
{
    test::CJackGsModule::Options options;
    options.delay = delay;
    test::CJackGsModule module(options, "orvbench-module");
    if (!module.IsRunning() || out.OpenByName(module.InPortName()) != kMidiOk) {
        std::printf("%s: the module did not start\n", what);
        return;
    }
    in.Listen({module.OutPortName()});
    WaitListening(in, {module.OutPortName()});
    std::vector<double> us;
    bool all = true;
    for (int r = 0; r < runs; ++r) {
        CGsSetupReader reader(0x10, StandardSetupBlocks());
        const auto t0 = Clock::now();
        RunGsSetupReader(out, in, reader);
        us.push_back(double(duration_cast<microseconds>(Clock::now() - t0).count()));
        all = all && reader.AllAnswered();
    }
    out.Close();
    in.Listen({});
    const double cable = ReadingCableUs();
    std::printf("read-back (get / verify), module %-28s %7.1f ms, cable %6.1f ms: %.2fx%s\n", what, Median(us) / 1000,
                cable / 1000, Median(us) / cable, all ? "" : " (NOT all answered)");
}

void BenchFind(CMidiOutput& out, CMidiInput& in, int runs)
{
    std::vector<std::unique_ptr<test::CJackReceiver>> mute;
    for (int i = 0; i < 19; ++i) mute.push_back(std::make_unique<test::CJackReceiver>("orvbench-mute" + std::to_string(i)));
    test::CJackGsModule module(test::CJackGsModule::Options{}, "orvbench-find");
    std::vector<std::string> outputs;
    const unsigned n = out.GetNumDevs();
    for (unsigned d = 0; d < n; ++d) {
        std::string name;
        if (out.GetDevName(d, name) == kMidiOk) outputs.push_back(name);
    }
    std::vector<std::string> sources;
    for (unsigned s = 0; s < in.GetNumSources(); ++s) {
        std::string name;
        if (in.GetSourceName(s, name) == kMidiOk) sources.push_back(name);
    }
    in.Listen(sources);
    WaitListening(in, sources);
    std::vector<double> us;
    std::size_t found = 0;
    for (int r = 0; r < runs; ++r) {
        CIdentitySearch search(outputs);
        const auto t0 = Clock::now();
        RunIdentitySearch(out, in, search);
        us.push_back(double(duration_cast<microseconds>(Clock::now() - t0).count()));
        found = search.Found().size();
    }
    in.Listen({});
    const double cable = double(outputs.size()) * (6 + 15) * 320;
    std::printf("find-device, %zu ports, %zu answered: %7.1f ms, cable %6.1f ms: %.1fx (margin %lld ms a port)\n",
                outputs.size(), found, Median(us) / 1000, cable / 1000, Median(us) / cable,
                static_cast<long long>(CIdentitySearch::kDefaultMargin.count()));
    mute.clear();
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    ::setenv("ORVANEPROG_MIDI_API", "jack", 1);
    auto server = std::make_unique<test::CJackServer>();
    if (!server->IsRunning()) {
        std::printf("no JACK server: %s\n", server->Error().c_str());
        return 1;
    }
    int code = 0;
    {
        std::unique_ptr<CMidiOutput> out = CreateMidiOutput();
        CMidiInput* in = out->Input();
        if (!in) {
            std::printf("the output has no input\n");
            code = 1;
        } else {
            BenchReading(*out, *in, "answering at once:", milliseconds(0), runs);
            BenchReading(*out, *in, "answering after 6 ms:", milliseconds(6), runs);
            BenchFind(*out, *in, std::max(1, runs / 2));
        }
    }
    std::this_thread::sleep_for(milliseconds(200));
    server.reset();
    return code;
}
