// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaMidiInput.h"

#include "MidiLog.h"

#ifdef ORV_HAVE_ALSA_LIB
#include "AlsaEventAssembly.h"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <algorithm>

namespace orv {
namespace {

// Opens a sequencer client with one port, subscribes the chosen sources to it and turns the events
// that arrive into whole MIDI messages. Start comes first: until it succeeds, the rest answers as
// if there were no sources. Listen stores the chosen names and PortsChanged applies them again
// later; both look them up in a fresh ListSources and keep m_subscriptions in step. Read passes
// each event to the assembly, which calls back into NameOf for the sender's name. Without
// alsa-lib, stubs at the end take the place of all this.
constexpr unsigned kSourceCaps = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
// The most the kernel gives a client's input, in events of 28 bytes of data
// each: a 56 KB system exclusive message, or a thousand short ones, waits
// there while the owner is busy.
constexpr unsigned kInputPool = 2000;
// alsa-lib's buffer for what one read takes out of the kernel: the whole
// pool, so that no piece is too big for it.
constexpr std::size_t kInputBuffer = kInputPool * 2 * sizeof(snd_seq_event_t);

}  // namespace

CAlsaMidiInput::CAlsaMidiInput() = default;

CAlsaMidiInput::~CAlsaMidiInput()
{
    // Closing the client also ends its port and the subscriptions to it, so none has to be undone
    // here.
    if (m_pSeq) snd_seq_close(m_pSeq);
}

bool CAlsaMidiInput::Start(const std::string& clientName, const std::vector<int>& ownClients)
{
    // Non-blocking is what ends the loops in Read and Discard: an empty input answers -EAGAIN
    // instead of waiting.
    int result = snd_seq_open(&m_pSeq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (result < 0) {
        m_pSeq = nullptr;
        qCInfo(MidiLog, "ALSA: no client for the input: %s", snd_strerror(result));
        return false;
    }
    snd_seq_set_client_name(m_pSeq, (clientName + " in").c_str());
    snd_seq_set_client_pool_input(m_pSeq, kInputPool);
    snd_seq_set_input_buffer_size(m_pSeq, kInputBuffer);
    m_nPort = snd_seq_create_simple_port(m_pSeq, "in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                         SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    pollfd fd{};
    // Exactly one descriptor is needed, because ReadyDescriptor can hand out only one. The poll
    // call returns a count and no error code, so the log gets -EINVAL when it is the one that fell
    // short.
    if (m_nPort < 0 || snd_seq_poll_descriptors(m_pSeq, &fd, 1, POLLIN) != 1) {
        qCInfo(MidiLog, "ALSA: no port for the input: %s", snd_strerror(m_nPort < 0 ? m_nPort : -EINVAL));
        snd_seq_close(m_pSeq);
        m_pSeq = nullptr;
        return false;
    }
    m_nFd = fd.fd;
    m_ownClients = ownClients;
    m_ownClients.push_back(snd_seq_client_id(m_pSeq));
    // The callback holds this; the assembly is a member and the class cannot be copied, so the
    // pointer stays good as long as the assembly lives.
    m_pAssembly = std::make_unique<CAlsaEventAssembly>([this](int client, int port) { return NameOf(client, port); });
    qCDebug(MidiLog, "ALSA: input %d:%d open", snd_seq_client_id(m_pSeq), m_nPort);
    return true;
}

int CAlsaMidiInput::Client() const
{
    return m_pSeq ? snd_seq_client_id(m_pSeq) : -1;
}

std::vector<CAlsaSession::Port> CAlsaMidiInput::ListSources()
{
    if (!m_pSeq) return {};
    std::vector<CAlsaSession::Port> ports = CAlsaSession::ListPortsOf(m_pSeq, kSourceCaps, m_ownClients);
    // Rebuilt whole, so that an address taken over by another port does not keep the old name.
    m_names.clear();
    for (const CAlsaSession::Port& p : ports) m_names[{p.client, p.port}] = p.name;
    return ports;
}

std::string CAlsaMidiInput::NameOf(int client, int port)
{
    auto known = m_names.find({client, port});
    if (known != m_names.end()) return known->second;
    // An unknown sender may have appeared since the last listing. ListSources replaces the map, so
    // the iterator from before is void and the search is made anew.
    ListSources();
    known = m_names.find({client, port});
    if (known != m_names.end()) return known->second;
    // A port that is no source (it sent to the input directly): its bare
    // name, or its numbers when it has gone already.
    snd_seq_client_info_t* cinfo;
    snd_seq_port_info_t* pinfo;
    snd_seq_client_info_alloca(&cinfo);
    snd_seq_port_info_alloca(&pinfo);
    if (snd_seq_get_any_client_info(m_pSeq, client, cinfo) == 0 &&
        snd_seq_get_any_port_info(m_pSeq, client, port, pinfo) == 0)
        return std::string(snd_seq_client_info_get_name(cinfo)) + ":" + snd_seq_port_info_get_name(pinfo);
    // For example, a port 0 of client 130 that has closed becomes "130:0".
    return std::to_string(client) + ":" + std::to_string(port);
}

unsigned CAlsaMidiInput::GetNumSources()
{
    return static_cast<unsigned>(ListSources().size());
}

int CAlsaMidiInput::GetSourceName(unsigned source, std::string& name)
{
    // The index counts in a list made now, so a number from an earlier GetNumSources can mean
    // another port if ports came or went between.
    const std::vector<CAlsaSession::Port> ports = ListSources();
    if (source >= ports.size()) return kMidiBadDeviceId;
    name = ports[source].name;
    return kMidiOk;
}

// Asks the kernel and not m_subscriptions, since other programs can make or remove a subscription
// too.
bool CAlsaMidiInput::Stands(int client, int port)
{
    snd_seq_port_subscribe_t* sub;
    snd_seq_port_subscribe_alloca(&sub);
    const snd_seq_addr_t sender{static_cast<unsigned char>(client), static_cast<unsigned char>(port)};
    const snd_seq_addr_t dest{static_cast<unsigned char>(snd_seq_client_id(m_pSeq)), static_cast<unsigned char>(m_nPort)};
    snd_seq_port_subscribe_set_sender(sub, &sender);
    snd_seq_port_subscribe_set_dest(sub, &dest);
    return snd_seq_get_port_subscription(m_pSeq, sub) == 0;
}

bool CAlsaMidiInput::Subscribe(const std::string& chosen, const CAlsaSession::Port& port)
{
    const int result = snd_seq_connect_from(m_pSeq, m_nPort, port.client, port.port);
    if (result < 0 && result != -EBUSY) {  // EBUSY: someone connected them already
        qCInfo(MidiLog, "ALSA: input cannot listen to %d:%d %s: %s", port.client, port.port, port.name.c_str(),
               snd_strerror(result));
        return false;
    }
    // A connection found already made (EBUSY) is stored with own false, so that Unsubscribe leaves
    // it to whoever made it.
    m_subscriptions.push_back({chosen, port.client, port.port, result == 0});
    qCDebug(MidiLog, "ALSA: input listens to %d:%d %s", port.client, port.port, port.name.c_str());
    return true;
}

// Leaves the entry in m_subscriptions; the callers remove it.
void CAlsaMidiInput::Unsubscribe(const Subscription& sub)
{
    if (sub.own) snd_seq_disconnect_from(m_pSeq, m_nPort, sub.client, sub.port);
    qCDebug(MidiLog, "ALSA: input no longer listens to %d:%d", sub.client, sub.port);
}

void CAlsaMidiInput::Discard()
{
    for (;;) {
        snd_seq_event_t* event = nullptr;
        const int result = snd_seq_event_input(m_pSeq, &event);
        // An overflow is reported in place of an event, and more may still wait behind it.
        if (result == -ENOSPC) continue;
        if (result < 0 || !event) break;
    }
    snd_seq_drop_input(m_pSeq);
    // Without this, a message begun before the change could be finished by a piece that comes
    // after it.
    m_pAssembly->Clear();
}

int CAlsaMidiInput::Listen(const std::vector<std::string>& ports)
{
    if (!m_pSeq) return ports.empty() ? kMidiOk : kMidiBadDeviceId;
    const std::vector<CAlsaSession::Port> sources = ListSources();
    // Runs parallel to ports; an entry equal to sources.size() means the name was not found, hence
    // the bound check in wanted.
    std::vector<std::size_t> found;
    for (const std::string& name : ports) found.push_back(CAlsaSession::FindPort(sources, name));
    const auto wanted = [&](int client, int port) {
        return std::any_of(found.begin(), found.end(), [&](std::size_t i) {
            return i < sources.size() && sources[i].client == client && sources[i].port == port;
        });
    };
    std::vector<Subscription> kept;
    for (const Subscription& sub : m_subscriptions)
        if (wanted(sub.client, sub.port))
            kept.push_back(sub);
        else
            Unsubscribe(sub);
    // Comes after the unsubscribing, so that a port no longer chosen cannot refill the input
    // through our subscription.
    Discard();
    // Names not found are stored too, which lets PortsChanged subscribe them once they appear.
    m_chosen = ports;
    m_subscriptions.clear();
    int result = kMidiOk;
    for (std::size_t n = 0; n < ports.size(); ++n) {
        if (found[n] == sources.size()) {
            qCInfo(MidiLog, "ALSA: input: no port %s to listen to", ports[n].c_str());
            // One missing name does not stop the others, and this code outranks kMidiError: if the
            // first port refuses and the second is missing, the result is kMidiBadDeviceId.
            result = kMidiBadDeviceId;
            continue;
        }
        const CAlsaSession::Port& port = sources[found[n]];
        const auto same = [&](const Subscription& s) { return s.client == port.client && s.port == port.port; };
        if (std::any_of(m_subscriptions.begin(), m_subscriptions.end(), same)) continue;  // named twice
        const auto old = std::find_if(kept.begin(), kept.end(), same);
        // The old own flag is carried over. Subscribing again would meet EBUSY and mark our own
        // connection as someone else's, and it would then never be disconnected.
        if (old != kept.end() && Stands(port.client, port.port)) {
            m_subscriptions.push_back({ports[n], port.client, port.port, old->own});
            continue;
        }
        if (!Subscribe(ports[n], port) && result == kMidiOk) result = kMidiError;
    }
    return result;
}

void CAlsaMidiInput::PortsChanged()
{
    if (!m_pSeq || m_chosen.empty()) return;
    const std::vector<CAlsaSession::Port> sources = ListSources();
    for (const std::string& chosen : m_chosen) {
        const std::size_t i = CAlsaSession::FindPort(sources, chosen);
        const auto sub = std::find_if(m_subscriptions.begin(), m_subscriptions.end(),
                                      [&](const Subscription& s) { return s.chosen == chosen; });
        if (i == sources.size()) {
            // Gone: the kernel ended the subscription with its client.
            if (sub != m_subscriptions.end()) m_subscriptions.erase(sub);
            continue;
        }
        const CAlsaSession::Port& port = sources[i];
        if (sub != m_subscriptions.end()) {
            if (sub->client == port.client && sub->port == port.port && Stands(port.client, port.port)) continue;
            // The name went over to another port: ours to the old one goes.
            if (sub->client != port.client || sub->port != port.port) Unsubscribe(*sub);
            // Also reached when the address is unchanged but the kernel no longer has the
            // subscription, as when a client left and returned under its number. Nothing is left
            // to disconnect then, only the entry goes.
            m_subscriptions.erase(sub);
        }
        // Two chosen names can lead to the same port, one with its numbers and one without; it
        // gets a single entry.
        if (std::any_of(m_subscriptions.begin(), m_subscriptions.end(),
                        [&](const Subscription& s) { return s.client == port.client && s.port == port.port; }))
            continue;
        if (Subscribe(chosen, port)) qCDebug(MidiLog, "ALSA: input listens again to %s", chosen.c_str());
    }
}

// True for any standing connection from that port to ours, whoever made it and whether or not
// Listen chose it.
bool CAlsaMidiInput::IsListening(const std::string& port)
{
    if (!m_pSeq) return false;
    const std::vector<CAlsaSession::Port> sources = ListSources();
    const std::size_t i = CAlsaSession::FindPort(sources, port);
    return i < sources.size() && Stands(sources[i].client, sources[i].port);
}

std::vector<MidiInMessage> CAlsaMidiInput::Read()
{
    std::vector<MidiInMessage> messages;
    if (!m_pSeq) return messages;
    for (;;) {
        snd_seq_event_t* event = nullptr;
        const int result = snd_seq_event_input(m_pSeq, &event);
        if (result == -ENOSPC) {
            qCInfo(MidiLog, "ALSA: input overflowed; the sequencer threw messages away");
            // Must come before the next event is added, so that pieces from either side of the gap
            // are not joined.
            m_pAssembly->Lost();
            continue;
        }
        // -EAGAIN, the normal end, and real errors both stop here; what was completed so far is
        // still returned.
        if (result < 0 || !event) break;
        m_pAssembly->Add(*event, messages);
    }
    return messages;
}

uint64_t CAlsaMidiInput::DroppedMessages()
{
    return m_pAssembly ? m_pAssembly->Dropped() : 0;
}

}  // namespace orv

#else
// Without alsa-lib there is no sequencer to listen to.
namespace orv {

// The header only declares this class, and the unique_ptr member needs a complete type to be
// destroyed.
class CAlsaEventAssembly {};

CAlsaMidiInput::CAlsaMidiInput() = default;
CAlsaMidiInput::~CAlsaMidiInput() = default;
bool CAlsaMidiInput::Start(const std::string&, const std::vector<int>&) { return false; }
int CAlsaMidiInput::Client() const { return -1; }
void CAlsaMidiInput::PortsChanged() {}
unsigned CAlsaMidiInput::GetNumSources() { return 0; }
int CAlsaMidiInput::GetSourceName(unsigned, std::string&) { return kMidiBadDeviceId; }
// The same answer as the ALSA version gives when no client is open: choosing nothing succeeds, any
// name fails.
int CAlsaMidiInput::Listen(const std::vector<std::string>& ports) { return ports.empty() ? kMidiOk : kMidiBadDeviceId; }
bool CAlsaMidiInput::IsListening(const std::string&) { return false; }
std::vector<MidiInMessage> CAlsaMidiInput::Read() { return {}; }
uint64_t CAlsaMidiInput::DroppedMessages() { return 0; }

}  // namespace orv
#endif
