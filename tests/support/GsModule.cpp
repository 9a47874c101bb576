// SPDX-License-Identifier: GPL-3.0-or-later
#include "GsModule.h"

#include <jack/midiport.h>

#include <unistd.h>

#include <algorithm>

namespace orv::test {
namespace {

// Plays a GS module for the tests in two layers: a model that turns one whole message into its
// answers, and a JACK client that feeds it. The process callback splits incoming events into
// bytes, rebuilds messages from them, passes these to the model and queues the answers with a due
// time, then writes what is due to the output port. The test's threads and the callback share the
// model, the received list and the queue under one mutex. Addresses are packed from 7-bit bytes,
// so adding 1 to 40 01 7F gives 40 02 00.
constexpr uint32_t Address(uint8_t a, uint8_t b, uint8_t c) { return uint32_t(a) << 14 | uint32_t(b) << 7 | c; }

// Brings the sum of address, data and checksum to a multiple of 128. For 40 00 7F 00 the sum is
// 191, 63 over 128, so the result is 65 (0x41). The outer modulo turns 128 into 0 when the sum is
// already a multiple, keeping the result a 7-bit data byte.
uint8_t Checksum(const uint8_t* begin, const uint8_t* end)
{
    unsigned sum = 0;
    for (const uint8_t* p = begin; p != end; ++p) sum += *p;
    return uint8_t((128 - sum % 128) % 128);
}

// Each type's presets, as the GS documentation's macro tables give them.
// Reverb: character, pre-LPF, level, time, delay feedback.
constexpr uint8_t kReverbPresets[8][5] = {{0, 3, 64, 80, 0}, {1, 4, 64, 56, 0}, {2, 0, 64, 64, 0}, {3, 4, 64, 72, 0},
                                          {4, 0, 64, 64, 0}, {5, 0, 64, 88, 0}, {6, 0, 64, 32, 40}, {7, 0, 64, 64, 32}};
// Chorus (which has no character of its own): pre-LPF, level, feedback,
// delay, rate, depth, send to reverb.
constexpr uint8_t kChorusPresets[8][7] = {{0, 64, 0, 112, 3, 5, 0},   {0, 64, 5, 80, 9, 19, 0},
                                          {0, 64, 8, 80, 3, 19, 0},   {0, 64, 16, 64, 9, 16, 0},
                                          {0, 64, 64, 127, 2, 24, 0}, {0, 64, 112, 127, 1, 5, 0},
                                          {0, 64, 0, 127, 0, 127, 0}, {0, 64, 80, 127, 0, 127, 0}};

}  // namespace

CGsModuleModel::CGsModuleModel(Options options) : m_options(options) { Reset(); }

void CGsModuleModel::Reset()
{
    m_memory.clear();
    // Knows() goes by whether an entry exists, so these zeros also mark out which addresses the
    // model accepts and answers for.
    for (uint8_t low = 0x30; low <= 0x3F; ++low) m_memory[Address(0x40, 0x01, low)] = 0;
    // The macro goes through Store so that its presets fill 31 to 35; 36 and 37 lie outside the
    // preset row.
    Store(Address(0x40, 0x01, 0x30), 4);  // Hall 2
    m_memory[Address(0x40, 0x01, 0x36)] = 0;
    m_memory[Address(0x40, 0x01, 0x37)] = 0;
    Store(Address(0x40, 0x01, 0x38), 2);  // Chorus 3
    // Each part on its own channel: part 10 at 40 10, parts 1 to 9 after it.
    for (uint8_t x = 0; x < 16; ++x) m_memory[Address(0x40, uint8_t(0x10 + x), 0x02)] = x == 0 ? 9 : x <= 9 ? x - 1 : x;
}

// A macro value below 8 also overwrites the parameters right after it; a higher one is kept as a
// plain value. In a data set that runs on past the macro, the later bytes are stored after the
// presets and so replace them.
void CGsModuleModel::Store(uint32_t address, uint8_t value)
{
    if (address == Address(0x40, 0x01, 0x30) && value < 8) {
        for (int i = 0; i < 5; ++i) m_memory[address + 1 + uint32_t(i)] = kReverbPresets[value][i];
    } else if (address == Address(0x40, 0x01, 0x38) && value < 8) {
        for (int i = 0; i < 7; ++i) m_memory[address + 1 + uint32_t(i)] = kChorusPresets[value][i];
    }
    m_memory[address] = value;
}

int CGsModuleModel::Parameter(uint8_t a, uint8_t b, uint8_t c) const
{
    const auto it = m_memory.find(Address(a, b, c));
    return it == m_memory.end() ? -1 : it->second;
}

MidiBytes CGsModuleModel::DataSet(uint8_t dev, uint8_t a, uint8_t b, uint8_t c, const MidiBytes& data)
{
    MidiBytes m{0xF0, 0x41, dev, 0x42, 0x12, a, b, c};
    for (const uint8_t d : data) m.push_back(d);
    m.push_back(Checksum(m.data() + 5, m.data() + m.size()));
    m.push_back(0xF7);
    return m;
}

MidiBytes CGsModuleModel::DataRequest(uint8_t dev, uint8_t a, uint8_t b, uint8_t c, uint32_t size)
{
    MidiBytes m{0xF0, 0x41, dev, 0x42, 0x11, a, b, c, uint8_t(size >> 14 & 0x7F), uint8_t(size >> 7 & 0x7F), uint8_t(size & 0x7F)};
    m.push_back(Checksum(m.data() + 5, m.data() + m.size()));
    m.push_back(0xF7);
    return m;
}

// Works on the memory first and applies the silent and noise options last, so a silent module
// still stores data, resets and counts the requests it would have answered. The size check comes
// before any indexing: six bytes cover m[2] to m[4], which the branches below read.
std::vector<MidiBytes> CGsModuleModel::Take(const MidiBytes& m)
{
    std::vector<MidiBytes> answers;
    const uint8_t own = m_options.deviceByte;
    const uint8_t answerDev = m_options.nAnswerDeviceByte >= 0 ? uint8_t(m_options.nAnswerDeviceByte) : own;
    const bool bSysex = m.size() >= 6 && m.front() == 0xF0 && m.back() == 0xF7;
    if (!bSysex) return answers;
    const bool bForUs = m[2] == own || m[2] == 0x7F;
    // Universal non-real-time: identity request, GM System On.
    if (m[1] == 0x7E && m.size() == 6 && m[3] == 0x06 && m[4] == 0x01 && bForUs) {
        MidiBytes reply{0xF0, 0x7E, answerDev, 0x06, 0x02, 0x41};
        reply.insert(reply.end(), m_options.family.begin(), m_options.family.end());
        reply.insert(reply.end(), m_options.model.begin(), m_options.model.end());
        reply.insert(reply.end(), m_options.version.begin(), m_options.version.end());
        reply.push_back(0xF7);
        answers.push_back(reply);
    } else if (m[1] == 0x7E && m.size() == 6 && m[3] == 0x09 && m[4] == 0x01 && bForUs) {
        Reset();
    } else if (m[1] == 0x41 && m[3] == 0x42 && bForUs && m.size() >= 10 &&
               Checksum(m.data() + 5, m.data() + m.size() - 2) == m[m.size() - 2]) {
        const uint32_t address = Address(m[5], m[6], m[7]);
        if (m[4] == 0x12 && m.size() >= 11) {
            ++m_nDataSets;
            // The bound leaves out the checksum and F7. Bytes are handled one address at a time,
            // so a block may run over unknown addresses: those bytes are dropped and the known
            // ones kept. A reset address acts whatever its value.
            for (std::size_t i = 8; i + 2 < m.size(); ++i) {
                const uint32_t at = address + uint32_t(i - 8);
                if (at == Address(0x40, 0x00, 0x7F) || at == Address(0x00, 0x00, 0x7F))
                    Reset();
                else if (Knows(at))
                    Store(at, m[i]);
            }
        } else if (m[4] == 0x11 && m.size() == 13) {
            const uint32_t size = Address(m[8], m[9], m[10]);
            // Limits a block to 1 to 128 bytes. One unknown address inside it ends the loop and
            // leaves the whole request unanswered; no partial block is sent.
            bool bKnown = size > 0 && size <= 0x80;
            MidiBytes data;
            for (uint32_t i = 0; bKnown && i < size; ++i) {
                bKnown = Knows(address + i);
                if (bKnown) data.push_back(m_memory.at(address + i));
            }
            if (bKnown) {
                MidiBytes reply = DataSet(answerDev, m[5], m[6], m[7], data);
                // The mask wraps 7F to 00, so the wrong checksum is still a valid data byte and
                // the message keeps its framing.
                if (m_options.bWrongChecksum) reply[reply.size() - 2] = uint8_t((reply[reply.size() - 2] + 1) & 0x7F);
                answers.push_back(reply);
                ++m_nAnswered;
            }
        }
    }
    if (m_options.bSilent) return {};
    if (m_options.bNoise && !answers.empty()) {
        std::vector<MidiBytes> noisy;
        noisy.push_back(MidiBytes{0x90, 0x3C, 0x40});
        noisy.push_back(MidiBytes(1, 0xF8));
        noisy.push_back(MidiBytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});
        noisy.insert(noisy.end(), answers.begin(), answers.end());
        noisy.push_back(MidiBytes(1, 0xFE));
        noisy.push_back(MidiBytes{0x80, 0x3C, 0x00});
        answers = std::move(noisy);
    }
    return answers;
}

CJackGsModule::CJackGsModule(Options options, const std::string& clientName)
    : m_options(options), m_model(options.model)
{
    jack_status_t status{};
    const std::string name = clientName + "-" + std::to_string(::getpid());
    // JackNoStartServer makes this fail when no server runs, instead of launching one.
    m_pClient = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!m_pClient) {
        m_strError = "the module cannot connect to a JACK server (status " + std::to_string(int(status)) + ")";
        return;
    }
    // The callback has to be set before jack_activate, after which JACK may call it from its own
    // thread.
    jack_set_process_callback(m_pClient, &CJackGsModule::OnProcess, this);
    m_pIn = jack_port_register(m_pClient, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    m_pOut = jack_port_register(m_pClient, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!m_pIn || !m_pOut || jack_activate(m_pClient) != 0) {
        m_strError = "the module cannot register and activate its MIDI ports";
        // Closing the client gives up its ports too, so both pointers are cleared and IsRunning()
        // reports false.
        jack_client_close(m_pClient);
        m_pClient = nullptr;
        m_pIn = m_pOut = nullptr;
        return;
    }
    m_strIn = jack_port_name(m_pIn);
    m_strOut = jack_port_name(m_pOut);
}

CJackGsModule::~CJackGsModule()
{
    // Closing ends the callbacks before the mutex, model and queue they use are destroyed.
    if (m_pClient) jack_client_close(m_pClient);
}

// The message is due at once, so neither the delay nor the splitting applies, and it can overtake
// answers still waiting. What the model would answer to it is discarded.
void CJackGsModule::Emit(const MidiBytes& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.Take(message);
    m_pending.push_back(Pending{int64_t(jack_get_time()), {message}});
}

// Called with m_mutex already held by OnProcess; locking it again here would deadlock. The echo is
// queued ahead of the answers and shares their due time.
void CJackGsModule::TakeMessage(const MidiBytes& message)
{
    m_received.push_back(message);
    const int64_t due = int64_t(jack_get_time()) + std::chrono::microseconds(m_options.delay).count();
    if (m_options.bEcho) m_pending.push_back(Pending{due, {message}});
    for (const MidiBytes& answer : m_model.Take(message)) {
        Pending pending{due, {}};
        if (m_options.nSplitBytes == 0 || answer.size() <= m_options.nSplitBytes) {
            pending.events.push_back(answer);
        } else {
            // Pieces as a bridge forwards a cable's bytes, real time between them.
            for (std::size_t at = 0; at < answer.size(); at += m_options.nSplitBytes) {
                if (at > 0) pending.events.push_back({(at / m_options.nSplitBytes) % 2 ? uint8_t(0xF8) : uint8_t(0xFE)});
                pending.events.emplace_back(answer.begin() + long(at),
                                            answer.begin() + long(std::min(answer.size(), at + m_options.nSplitBytes)));
            }
        }
        m_pending.push_back(std::move(pending));
    }
}

// Keeps its state between calls, so a message may spread over several events and process cycles.
// Real-time bytes are passed on first and leave a half-gathered message untouched.
void CJackGsModule::TakeByte(uint8_t b)
{
    if (b >= 0xF8) return TakeMessage({b});
    if (b == 0xF0) {
        m_gathering.assign(1, b);
        m_running = 0;
        return;
    }
    if (!m_gathering.empty() && m_gathering.front() == 0xF0) {
        if (b == 0xF7) {
            m_gathering.push_back(b);
            TakeMessage(m_gathering);
            m_gathering.clear();
            return;
        }
        if (b < 0x80) {
            m_gathering.push_back(b);
            return;
        }
        m_gathering.clear();  // cut short by another status: forgotten
    }
    if (b >= 0x80) {
        // Only channel statuses are remembered for running status. After 90 3C 40, the bytes 3E 40
        // are gathered as 90 3E 40; after a system message, data bytes without a new status are
        // dropped.
        m_running = b < 0xF0 ? b : 0;
        m_gathering.assign(1, b);
    } else if (m_gathering.empty() && m_running) {
        m_gathering.assign(1, m_running);
    }
    if (b < 0x80 && !m_gathering.empty()) m_gathering.push_back(b);
    if (m_gathering.empty()) return;
    const uint8_t status = m_gathering.front();
    // Whole length with the status byte: 2 for Cn, Dn, F1 and F3, 1 from F4 up, and 3 for the
    // rest, such as notes and F2.
    const std::size_t need = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 || status == 0xF1 || status == 0xF3 ? 2
                             : status >= 0xF4                                                               ? 1
                                                                                                            : 3;
    if (m_gathering.size() >= need) {
        TakeMessage(m_gathering);
        m_gathering.clear();
    }
}

int CJackGsModule::OnProcess(jack_nframes_t frames, void* self)
{
    auto* module = static_cast<CJackGsModule*>(self);
    void* in = jack_port_get_buffer(module->m_pIn, frames);
    void* out = jack_port_get_buffer(module->m_pOut, frames);
    // JACK requires the output buffer to be cleared in every cycle before events are written to
    // it.
    jack_midi_clear_buffer(out);
    {
        // A lock in the process callback is fine here: the test server runs
        // without realtime scheduling.
        std::lock_guard<std::mutex> lock(module->m_mutex);
        const jack_nframes_t count = jack_midi_get_event_count(in);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, in, i) != 0) continue;
            for (std::size_t k = 0; k < event.size; ++k) module->TakeByte(event.buffer[k]);
        }
        // Read after the input is handled, so with no delay an answer can leave in the cycle that
        // brought its request.
        const int64_t now = int64_t(jack_get_time());
        jack_nframes_t frame = 0;
        bool bFull = false;
        for (auto it = module->m_pending.begin(); it != module->m_pending.end() && !bFull;) {
            // An entry not yet due is passed over, not waited for, so later entries that are due
            // still go out.
            if (it->dueUs > now) {
                ++it;
                continue;
            }
            while (!it->events.empty()) {
                const MidiBytes& e = it->events.front();
                if (jack_midi_event_write(out, frame, e.data(), e.size()) != 0) {
                    bFull = true;  // the rest in the next cycle
                    break;
                }
                // JACK wants event times that never go backwards and stay within the cycle. Events
                // get frames 0, 1, 2 and so on; once the last frame is reached, the rest share it.
                if (frame + 1 < frames) ++frame;
                it->events.erase(it->events.begin());
            }
            // A partly written entry stays in the queue with only its unsent events, so the next
            // cycle resumes where this one stopped.
            it = it->events.empty() ? module->m_pending.erase(it) : it;
        }
    }
    module->m_changed.notify_all();
    return 0;
}

std::vector<MidiBytes> CJackGsModule::Received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

// Counts messages since construction, not since the call, so it returns at once if n have already
// arrived. The callback notifies in every cycle, and the condition is checked again under the
// lock.
bool CJackGsModule::WaitForReceived(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_received.size() >= n; });
}

int CJackGsModule::Parameter(uint8_t a, uint8_t b, uint8_t c) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.Parameter(a, b, c);
}

std::size_t CJackGsModule::RequestsAnswered() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model.RequestsAnswered();
}

// Applies from the next message the model takes. Its memory and counters stay, as do answers
// already queued and the client's own delay, split and echo settings.
void CJackGsModule::SetModelOptions(const CGsModuleModel::Options& options)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_model.SetOptions(options);
}

}  // namespace orv::test
