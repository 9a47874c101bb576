// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleLoopback.h"

#include "DeviceAnswers.h"

#include <fcntl.h>
#include <unistd.h>

namespace orv::test {

// Turns sent messages into answers on the caller's own thread. PrepareHeader stores a message,
// LongMsg passes it to the module of the open port and queues the answers, and Read hands over the
// queue. A pipe runs beside the queue, so that a poll on its read end wakes while answers wait.
// Open and PrepareHeader must come before LongMsg.
CModuleLoopback::CModuleLoopback(std::vector<std::string> names) : m_names(std::move(names))
{
    // Non-blocking ends let Read drain the pipe until it is empty and keep a full pipe from
    // stopping Arrive.
    if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) != 0) m_pipe[0] = m_pipe[1] = -1;
}

CModuleLoopback::~CModuleLoopback()
{
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

CGsModuleModel& CModuleLoopback::AddModule(unsigned port, CGsModuleModel::Options options)
{
    auto& module = m_modules[port];
    // A second module on the same port destroys the first, and the reference returned for that one
    // ends with it.
    module = std::make_unique<CGsModuleModel>(options);
    return *module;
}

int CModuleLoopback::GetDevName(unsigned device, std::string& name)
{
    if (device >= m_names.size()) return kMidiBadDeviceId;
    name = m_names[device] + ":in";
    return kMidiOk;
}

int CModuleLoopback::GetSourceName(unsigned source, std::string& name)
{
    if (source >= m_names.size()) return kMidiBadDeviceId;
    name = m_names[source] + ":out";
    return kMidiOk;
}

int CModuleLoopback::Open(unsigned device)
{
    if (m_nOpen >= 0) return kMidiAllocated;
    if (device >= m_names.size() || failOpen.count(device)) return kMidiBadDeviceId;
    m_nOpen = static_cast<int>(device);
    return kMidiOk;
}

int CModuleLoopback::PrepareHeader(const uint8_t* data, std::size_t length)
{
    m_header.assign(data, data + length);
    return kMidiOk;
}

int CModuleLoopback::LongMsg()
{
    if (m_nOpen < 0) return kMidiInvalHandle;
    const unsigned port = static_cast<unsigned>(m_nOpen);
    asked.push_back(m_names[port] + ":in");
    // The three address bytes carry seven bits each: 0x40, 0x01, 0x30 count under 1048576 + 128 +
    // 48 = 1048752. A request to a port without a module counts too.
    if (m_header.size() == 13 && m_header[4] == 0x11)
        ++askedAddresses[uint32_t(m_header[5]) << 14 | uint32_t(m_header[6]) << 7 | m_header[7]];
    auto module = m_modules.find(port);
    if (module == m_modules.end()) return kMidiOk;
    const std::string out = m_names[port] + ":out";
    for (const MidiBytes& answer : module->second->Take(m_header)) {
        const std::optional<GsDataSet> set = ParseGsDataSet(answer.data(), answer.size());
        if (bSplitDataSets && set && set->data.size() >= 2) {
            // Five bytes split into two and three: the last three arrive first, at the address
            // plus 2, then the first two at the address itself. A set of one byte cannot be split
            // and goes whole.
            const std::size_t half = set->data.size() / 2;
            const std::array<uint8_t, 3> at = GsAddressPlus(set->address, uint32_t(half));
            Arrive(CGsModuleModel::DataSet(set->deviceByte, at[0], at[1], at[2],
                                           MidiBytes(set->data.begin() + long(half), set->data.end())),
                   out);
            Arrive(CGsModuleModel::DataSet(set->deviceByte, set->address[0], set->address[1], set->address[2],
                                           MidiBytes(set->data.begin(), set->data.begin() + long(half))),
                   out);
        } else {
            Arrive(answer, out);
        }
    }
    return kMidiOk;
}

std::vector<MidiInMessage> CModuleLoopback::Read()
{
    char drain[64];
    // Bytes left in the pipe would keep the descriptor readable with nothing queued, so it is read
    // until empty.
    while (::read(m_pipe[0], drain, sizeof drain) > 0) {
    }
    std::vector<MidiInMessage> out(m_arrived.begin(), m_arrived.end());
    m_arrived.clear();
    return out;
}

void CModuleLoopback::Arrive(const MidiBytes& bytes, const std::string& port)
{
    // Queued before the pipe is written, so the message is there when the reader wakes. The
    // write's result can be dropped: a full pipe is readable already.
    m_arrived.push_back({bytes, port});
    const char b = 1;
    (void)!::write(m_pipe[1], &b, 1);
}

}  // namespace orv::test
