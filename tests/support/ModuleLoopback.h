// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GsModule.h"
#include "MidiInput.h"
#include "MidiOutput.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orv::test {

// An output and an input with GS modules (CGsModuleModel) behind them, for
// the tests of what asks a device and reads its answers: ports "NAME:in"
// whose module answers on "NAME:out" at once, through a descriptor, as a
// real input wakes its owner. It keeps the rules of a real output: one port
// open at a time, and nothing sent on a port that is not open.
class CModuleLoopback final : public CMidiOutput, public CMidiInput {
public:
    // names: the clients, "dev0", "module", ...
    explicit CModuleLoopback(std::vector<std::string> names);
    ~CModuleLoopback() override;
    CModuleLoopback(const CModuleLoopback&) = delete;
    CModuleLoopback& operator=(const CModuleLoopback&) = delete;

    // A module behind port number `port`; none answers on a port without one.
    CGsModuleModel& AddModule(unsigned port, CGsModuleModel::Options options);
    // Each data set of the answers as two valid ones of its halves, the later half first.
    bool bSplitDataSets = false;
    std::set<unsigned> failOpen;
    // The port of every long message sent, in order.
    std::vector<std::string> asked;
    // Every data request sent, by its address (a << 14 | b << 7 | c).
    std::map<uint32_t, unsigned> askedAddresses;

    unsigned GetNumDevs() override { return static_cast<unsigned>(m_names.size()); }
    int GetDevName(unsigned device, std::string& name) override;
    int Open(unsigned device) override;
    int OpenByName(const std::string& name) override { return OpenListedByName(*this, name); }
    int ShortMsg(uint32_t) override { return m_nOpen >= 0 ? kMidiOk : kMidiInvalHandle; }
    int PrepareHeader(const uint8_t* data, std::size_t length) override;
    int LongMsg() override;
    int UnprepareHeader() override { return kMidiOk; }
    std::string GetErrorText(int) override { return {}; }
    void Close() override { m_nOpen = -1; }
    void Sleep(unsigned) override {}

    unsigned GetNumSources() override { return static_cast<unsigned>(m_names.size()); }
    int GetSourceName(unsigned source, std::string& name) override;
    int Listen(const std::vector<std::string>&) override { return kMidiOk; }
    bool IsListening(const std::string&) override { return true; }
    int ReadyDescriptor() override { return m_pipe[0]; }
    std::vector<MidiInMessage> Read() override;
    uint64_t DroppedMessages() override { return 0; }

private:
    void Arrive(const MidiBytes& bytes, const std::string& port);

    std::vector<std::string> m_names;
    std::map<unsigned, std::unique_ptr<CGsModuleModel>> m_modules;
    int m_nOpen = -1;
    MidiBytes m_header;
    std::deque<MidiInMessage> m_arrived;
    int m_pipe[2] = {-1, -1};
};

}  // namespace orv::test
