// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <jack/jack.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace orv::test {

using MidiBytes = std::vector<uint8_t>;

// The MIDI side of a GS module, for the tests: what it keeps of the data
// sets it takes and what it answers, as the GS documentation describes it.
//
// - Data set 1 (F0 41 dev 42 12 a a a data... sum F7) for its device byte
//   or the broadcast 7F, with a right checksum: the bytes go to consecutive
//   addresses of its parameter memory; a reverb (40 01 30) or chorus
//   (40 01 38) macro also sets that effect's parameters to the type's
//   presets. A GS reset (40 00 7F), the mode set (00 00 7F) and GM System On
//   put the memory back to its defaults.
// - Request data 1 (F0 41 dev 42 11 a a a s s s sum F7) of a block within
//   the memory: answered with one data set 1 of that block.
// - Identity request (F0 7E dev 06 01 F7, dev its own or 7F): answered with
//   F0 7E dev 06 02, manufacturer 41, family, model and version bytes, F7.
// Anything else is taken and forgotten. The memory holds what the program's
// panel has a place for: 40 01 30 to 40 01 3F (reverb and chorus) and each
// part's receive channel, 40 1x 02 (part 10 at 40 10, parts 1 to 9 at
// 40 11 to 40 19, 11 to 16 at 40 1A to 40 1F).
class CGsModuleModel {
public:
    struct Options {
        uint8_t deviceByte = 0x10;  // ID 17, a module's factory setting
        std::array<uint8_t, 2> family{0x42, 0x00};
        std::array<uint8_t, 2> model{0x0E, 0x00};
        std::array<uint8_t, 4> version{0x00, 0x03, 0x00, 0x00};
        bool bSilent = false;          // takes everything, answers nothing
        bool bWrongChecksum = false;   // its data sets' checksums are off by one
        int nAnswerDeviceByte = -1;    // answers carry this device byte (-1: its own)
        bool bNoise = false;           // a note, another maker's message and real-time bytes around its answers
    };

    explicit CGsModuleModel(Options options);

    // The messages it sends in answer to one whole incoming message.
    std::vector<MidiBytes> Take(const MidiBytes& message);

    // The parameter at a GS address (aa bb cc), or -1 where it keeps none.
    int Parameter(uint8_t a, uint8_t b, uint8_t c) const;
    std::size_t DataSetsTaken() const { return m_nDataSets; }
    std::size_t RequestsAnswered() const { return m_nAnswered; }
    const Options& GetOptions() const { return m_options; }
    void SetOptions(const Options& options) { m_options = options; }

    // A data set 1 for device byte dev: address, data, checksum.
    static MidiBytes DataSet(uint8_t dev, uint8_t a, uint8_t b, uint8_t c, const MidiBytes& data);
    // A request data 1 for size bytes from address.
    static MidiBytes DataRequest(uint8_t dev, uint8_t a, uint8_t b, uint8_t c, uint32_t size);

private:
    void Reset();
    void Store(uint32_t address, uint8_t value);
    bool Knows(uint32_t address) const { return m_memory.count(address) != 0; }

    Options m_options;
    std::map<uint32_t, uint8_t> m_memory;  // address as 7-bit bytes packed (a << 14 | b << 7 | c)
    std::size_t m_nDataSets = 0;
    std::size_t m_nAnswered = 0;
};

// CGsModuleModel behind a JACK client with a MIDI input port "in" and an
// output port "out" (named clientName-PID, as CJackReceiver names its own).
// Incoming events are put together into whole messages (a system exclusive
// message may come in several events, real-time bytes inside it pass on as
// messages of their own); answers go out after the delay, each as one event
// or, with nSplitBytes, in pieces of that many bytes with an F8 and an FE
// between them, as a bridge that forwards a cable's bytes does.
class CJackGsModule {
public:
    struct Options {
        CGsModuleModel::Options model;
        std::chrono::milliseconds delay{0};  // from the request to the answer
        std::size_t nSplitBytes = 0;           // 0: each answer in one event
        bool bEcho = false;  // sends back every message it takes, as an output merged into its input
    };

    explicit CJackGsModule(Options options, const std::string& clientName = "orvtest-module");
    ~CJackGsModule();
    CJackGsModule(const CJackGsModule&) = delete;
    CJackGsModule& operator=(const CJackGsModule&) = delete;

    bool IsRunning() const { return m_pIn != nullptr && m_pOut != nullptr; }
    const std::string& Error() const { return m_strError; }
    // "client:in" and "client:out", as MIDI systems list them.
    const std::string& InPortName() const { return m_strIn; }
    const std::string& OutPortName() const { return m_strOut; }

    // Every whole message it has taken, in order.
    std::vector<MidiBytes> Received() const;
    // True once at least n messages have been taken; false after the timeout.
    bool WaitForReceived(std::size_t n, std::chrono::milliseconds timeout) const;
    int Parameter(uint8_t a, uint8_t b, uint8_t c) const;
    std::size_t RequestsAnswered() const;
    void SetModelOptions(const CGsModuleModel::Options& options);
    // Sends a message of its own on its output, as a module sends what its
    // front panel changes; it takes it into its memory too.
    void Emit(const MidiBytes& message);

private:
    static int OnProcess(jack_nframes_t frames, void* self);
    void TakeByte(uint8_t b);
    void TakeMessage(const MidiBytes& message);

    Options m_options;
    jack_client_t* m_pClient = nullptr;
    jack_port_t* m_pIn = nullptr;
    jack_port_t* m_pOut = nullptr;
    std::string m_strIn, m_strOut, m_strError;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    CGsModuleModel m_model;
    std::vector<MidiBytes> m_received;
    MidiBytes m_gathering;  // a system exclusive message not yet closed
    uint8_t m_running = 0;
    struct Pending {
        int64_t dueUs;
        std::vector<MidiBytes> events;  // what is left to write, one event each
    };
    std::vector<Pending> m_pending;  // answers not yet due or not yet written
};

}  // namespace orv::test
