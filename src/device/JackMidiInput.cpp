// SPDX-License-Identifier: GPL-3.0-or-later
// CJackMidiInput's operations, on the owner's thread; the callbacks and the
// connector are in JackInputSession.cpp.
#include "JackMidiInput.h"

#include "JackInputSession.h"
#include "JackMidiOutput.h"
#include "JackSession.h"
#include "MidiLog.h"

#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace orv {

// Turns the events in a session's ring into whole messages for the owner, and passes the owner's
// choice of ports to the session's connector. The choice and its serial are kept here, not in the
// session, so that SessionBegun can give them to a new session. Read and SessionEnding move
// records through TakeRing into an assembler for each source name; finished messages gather in
// m_ready until Read hands them over. Listen empties ring, assemblers and m_ready before it passes
// on a new choice.
CJackMidiInput::CJackMidiInput(CJackMidiOutput& output)
    : m_output(output), m_pWake(std::make_shared<CWakeDescriptor>())
{
}

CJackMidiInput::~CJackMidiInput() = default;

// Null without a session, and opens none. The pointer goes stale when EnsureSession ends a stopped
// session, so Listen fetches it again afterwards.
CJackInputSession* CJackMidiInput::Session()
{
    return m_output.m_pSession ? &m_output.m_pSession->input : nullptr;
}

unsigned CJackMidiInput::GetNumSources()
{
    m_listing.clear();
    if (!m_output.EnsureSession()) return 0;
    CJackMidiOutput::Session& s = *m_output.m_pSession;
    if (const char** ports = jack_get_ports(s.client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
        for (const char** p = ports; *p; ++p) {
            const std::string name = *p;
            // The prefix ends in a colon, so a client "orv" hides "orv:out" but still lists
            // "orv2:out".
            if (name.compare(0, s.input.clientPrefix.size(), s.input.clientPrefix) != 0 && !s.Gone(name))
                m_listing.push_back(name);
        }
        jack_free(ports);
    }
    return static_cast<unsigned>(m_listing.size());
}

int CJackMidiInput::GetSourceName(unsigned source, std::string& name)
{
    // An index beyond the listing is tried once more against a fresh one, so index 0 works before
    // any GetNumSources.
    if (source >= m_listing.size() && source >= GetNumSources()) return kMidiBadDeviceId;
    name = m_listing[source];
    return kMidiOk;
}

int CJackMidiInput::Listen(const std::vector<std::string>& ports)
{
    int result = kMidiOk;
    std::vector<std::string> choice;
    for (const std::string& port : ports) {
        if (port.empty() || std::find(choice.begin(), choice.end(), port) != choice.end()) continue;
        // Tested after repeats are skipped: 17 names with one repeated still fit. Beyond 16, the
        // first 16 are still listened to.
        if (choice.size() == kInputPorts) {
            result = kMidiNoMem;
            break;
        }
        choice.push_back(port);
    }
    m_choice = choice;
    // Counted up before EnsureSession, which may begin a session and hand it this choice through
    // SessionBegun.
    ++m_nChoiceSerial;
    // What arrived before belongs to the old choice.
    m_pWake->Drain();
    if (CJackInputSession* s = Session()) TakeRing(*s, true);
    for (auto& assembler : m_assemblers) assembler.second->Reset();
    m_ready.clear();

    std::string names;
    for (const std::string& port : choice) names += (names.empty() ? "" : ", ") + port;
    qCDebug(MidiLog, "JACK: input: listen to %s", names.empty() ? "none" : names.c_str());
    if (!m_output.EnsureSession()) return choice.empty() ? result : kMidiBadDeviceId;
    // A session that only lists has no port to listen with.
    if (m_output.m_pSession->listingOnly) return choice.empty() ? result : kMidiError;
    GetNumSources();
    for (const std::string& port : choice) {
        if (std::find(m_listing.begin(), m_listing.end(), port) != m_listing.end()) continue;
        qCDebug(MidiLog, "JACK: input: %s is not listed; connected once it comes", port.c_str());
        if (result == kMidiOk) result = kMidiBadDeviceId;
    }
    CJackInputSession& s = *Session();
    s.SetChoice(m_choice, m_nChoiceSerial);
    if (m_output.m_bWaitForSystem) {
        // The connector's own waits are bounded in periods; so is this one.
        const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(
            s.Period() * CJackMidiOutput::kConnectPeriods * (2 * choice.size() + 2));
        if (!s.WaitApplied(m_nChoiceSerial, std::max(bound, std::chrono::milliseconds(100))))
            qCInfo(MidiLog, "JACK: input: the connections were not made within %lld ms",
                   static_cast<long long>(bound.count()));
    }
    return result;
}

bool CJackMidiInput::IsListening(const std::string& port)
{
    CJackInputSession* s = Session();
    return s && s->IsListening(port);
}

int CJackMidiInput::ReadyDescriptor() { return m_pWake->Fd(); }

CMidiMessageAssembler& CJackMidiInput::AssemblerFor(const std::string& port)
{
    // A new name gets a null entry, filled below. The callback holds its own copy of the name, as
    // the caller's string may be a temporary.
    std::unique_ptr<CMidiMessageAssembler>& assembler = m_assemblers[port];
    if (!assembler)
        assembler = std::make_unique<CMidiMessageAssembler>([this, port](const uint8_t* bytes, std::size_t size) {
            m_ready.push_back(MidiInMessage{std::vector<uint8_t>(bytes, bytes + size), port});
        });
    return *assembler;
}

void CJackMidiInput::TakeRing(CJackInputSession& s, bool discard)
{
    // Runs of records share their port and epoch: the name is looked up once.
    bool named = false;
    InputRecordHeader last{};
    CMidiMessageAssembler* assembler = nullptr;
    std::size_t length = 0;
    while (s.ring.Front(length)) {
        InputRecordHeader header{};
        s.ring.Read(0, &header, sizeof header);
        if (!discard) {
            // The record's length includes the header: 11 bytes are 8 of header and 3 of MIDI.
            m_buffer.resize(length - sizeof header);
            s.ring.Read(sizeof header, m_buffer.data(), m_buffer.size());
        }
        s.ring.Pop();
        if (discard) continue;
        // Without named, a first record of slot 0 and epoch 0 would equal the zeroed last and
        // leave assembler null.
        if (!named || header.slot != last.slot || header.epoch != last.epoch) {
            assembler = &AssemblerFor(s.NameOf(header.slot, header.epoch));
            last = header;
            named = true;
        }
        assembler->Feed(m_buffer.data(), m_buffer.size());
    }
}

std::vector<MidiInMessage> CJackMidiInput::Read()
{
    // Drained before the ring is emptied: an event arriving in between wakes the owner again. The
    // other way round, its wake could be cleared while it still sits in the ring.
    m_pWake->Drain();
    if (CJackInputSession* s = Session()) TakeRing(*s, false);
    return std::exchange(m_ready, {});
}

uint64_t CJackMidiInput::DroppedMessages()
{
    uint64_t dropped = m_nDroppedBefore;
    if (CJackInputSession* s = Session())
        dropped += s->ringFull.load(std::memory_order_relaxed) + s->tooLarge.load(std::memory_order_relaxed);
    for (const auto& assembler : m_assemblers) dropped += assembler.second->Incomplete() + assembler.second->TooLong();
    return dropped;
}

void CJackMidiInput::SessionBegun(CJackInputSession& s)
{
    if (!m_choice.empty() && !m_output.m_pSession->listingOnly) s.SetChoice(m_choice, m_nChoiceSerial);
}

// Must run while the session still exists, since NameOf and the loss counters belong to it. The
// reset keeps the next session's bytes from completing a message begun in this one.
void CJackMidiInput::SessionEnding(CJackInputSession& s)
{
    // What came before the server stopped is kept for Read; a message it
    // cut short is lost.
    TakeRing(s, false);
    for (auto& assembler : m_assemblers) assembler.second->Reset();
    m_nDroppedBefore += s.ringFull.load() + s.tooLarge.load();
}

}  // namespace orv
