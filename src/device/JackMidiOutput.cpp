// SPDX-License-Identifier: GPL-3.0-or-later
// CJackMidiOutput's operations, on the caller's thread; Announce also on
// JACK's notification thread, from the callbacks. The callbacks, with their
// real-time rules, are in JackSession.cpp: nothing here runs on JACK's
// real-time thread.
#include "JackMidiOutput.h"

#include "JackLibraryLog.h"
#include "JackMidiInput.h"
#include "JackSession.h"
#include "MidiLog.h"

#include <jack/jack.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace orv {
namespace {

constexpr const char* kPortName = "out";
constexpr const char* kInputPortName = "in";

// An xrun or a receiver's departure is announced after the cycles it
// concerns: a flush waits this many more cycles before it judges.
constexpr uint64_t kSettleCycles = 2;

std::string Messages(std::size_t n) { return std::to_string(n) + (n == 1 ? " message" : " messages"); }

}  // namespace

CJackMidiOutput::CJackMidiOutput(std::string clientName)
    : m_strClientName(std::move(clientName)),
      m_pHandler(std::make_shared<CJackChangeHandler>()),
      m_pInput(std::make_unique<CJackMidiInput>(*this))
{
    InstallLibraryLog();
}

CMidiInput* CJackMidiOutput::Input() { return m_pInput.get(); }

void CJackMidiOutput::InstallLibraryLog() { InstallJackLibraryLog(); }

void CJackMidiOutput::LogLibraryTexts(bool drop) { LogJackLibraryTexts(drop); }

CJackMidiOutput::~CJackMidiOutput()
{
    SetChangeHandler({});
    Close();
    EndSession(true);
    if (m_pOpening) {
        std::unique_ptr<Session> opened;
        {
            std::lock_guard<std::mutex> lock(m_pOpening->mutex);
            // An opening still under way closes what it opens itself.
            m_pOpening->bAbandoned = true;
            opened = std::move(m_pOpening->session);
        }
        if (opened) CloseSession(std::move(opened), kCloseWait);
    }
}

void CJackMidiOutput::SetChangeHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_pHandler->mutex);
    m_pHandler->handler = std::move(handler);
}

void CJackMidiOutput::OpenSession(const std::shared_ptr<COpening>& opening, const std::string& clientName,
                                  const std::shared_ptr<CJackChangeHandler>& handler,
                                  const std::shared_ptr<CWakeDescriptor>& wake, bool listingOnly)
{
    auto s = std::make_unique<Session>();
    s->changeHandler = handler;
    s->input.wake = wake;
    s->input.dead = &s->dead;
    s->input.bufferFrames = &s->bufferFrames;
    s->input.sampleRate = &s->sampleRate;
    s->input.requests = &s->requestMutex;
    const char* failure = nullptr;
    s->client = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (s->client) {
        s->input.clientPrefix = std::string(jack_get_client_name(s->client)) + ":";
        s->bufferFrames = jack_get_buffer_size(s->client);
        s->sampleRate = jack_get_sample_rate(s->client);
    }
    if (!s->client) {
        failure = "no server answers";
    } else if (listingOnly) {
        // A listing needs neither ports nor the process cycle.
        s->listingOnly = true;
    } else if (!(s->port = jack_port_register(s->client, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0))) {
        failure = "the port out cannot be registered";
    } else if (!(s->input.ports[0] = jack_port_register(s->client, kInputPortName, JACK_DEFAULT_MIDI_TYPE,
                                                          JackPortIsInput, 0))) {
        failure = "the port in cannot be registered";
    } else {
        s->input.client = s->client;
        s->typeBufferBytes = jack_port_type_get_buffer_size(s->client, JACK_DEFAULT_MIDI_TYPE);
        jack_set_process_callback(s->client, OnProcess, s.get());
        jack_set_buffer_size_callback(s->client, OnBufferSize, s.get());
        jack_set_sample_rate_callback(s->client, OnSampleRate, s.get());
        jack_set_port_registration_callback(s->client, OnPortRegistration, s.get());
        jack_set_client_registration_callback(s->client, OnClientRegistration, s.get());
        jack_set_port_connect_callback(s->client, OnPortConnect, s.get());
        jack_set_port_rename_callback(s->client, OnPortRename, s.get());
        jack_set_graph_order_callback(s->client, OnGraphOrder, s.get());
        jack_set_xrun_callback(s->client, OnXrun, s.get());
        jack_on_shutdown(s->client, OnShutdown, s.get());
        if (jack_activate(s->client) != 0)
            failure = "the client cannot be activated";
        else
            s->portName = jack_port_name(s->port);
    }
    // A session that failed half way closes its client here, on this thread.
    if (failure) s.reset();
    std::unique_lock<std::mutex> lock(opening->mutex);
    opening->failure = failure ? failure : "";
    opening->bDone = true;
    if (opening->bAbandoned) {
        lock.unlock();
        s.reset();
        return;
    }
    opening->session = std::move(s);
    opening->finished.notify_all();
}

void CJackMidiOutput::CloseSession(std::unique_ptr<Session> session, std::chrono::milliseconds bound)
{
    struct CClosing {
        std::mutex mutex;
        std::condition_variable finished;
        bool bDone = false;
    };
    auto closing = std::make_shared<CClosing>();
    // The session's destructor closes its client: on a thread of its own,
    // so that a server that does not answer holds that thread and not the
    // caller. It is left to it (and to the operating system at exit).
    std::thread([s = session.release(), closing] {
        delete s;
        std::lock_guard<std::mutex> lock(closing->mutex);
        closing->bDone = true;
        closing->finished.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(closing->mutex);
    if (!closing->finished.wait_for(lock, bound, [&] { return closing->bDone; }))
        qCInfo(MidiLog, "JACK: the server did not answer the client's closing within %lld ms; left to it",
               static_cast<long long>(bound.count()));
}

void CJackMidiOutput::SetWaitForSystem(bool wait) { m_bWaitForSystem = wait; }

std::chrono::milliseconds CJackMidiOutput::CloseWait(const Session& s)
{
    const auto periods = std::chrono::duration_cast<std::chrono::milliseconds>(s.Period() * kClosePeriods);
    return std::clamp(periods, std::chrono::milliseconds(100), kCloseWait);
}

std::string CJackMidiOutput::ServerName()
{
    const char* name = std::getenv("JACK_DEFAULT_SERVER");
    return name && *name ? name : "default";
}

bool CJackMidiOutput::EnsureSession()
{
    if (m_pSession && m_pSession->dead.load(std::memory_order_acquire)) {
        qCInfo(MidiLog, "JACK: the server has stopped; client %s closed", m_strClientName.c_str());
        EndSession(false);
        m_bServerLost = true;
    }
    if (m_pSession) return true;
    if (!m_pOpening) {
        const auto now = std::chrono::steady_clock::now();
        if (now < m_tRetry) return false;
        m_tRetry = now + kRetryInterval;
        // Opening asks the server and waits for its answer: on a thread of
        // its own, which the caller waits for only while it may.
        if (!m_bServerAbsentLogged)
            qCDebug(MidiLog, "JACK: opening client %s on server %s", m_strClientName.c_str(), ServerName().c_str());
        m_pOpening = std::make_shared<COpening>();
        m_bOpeningWaited = false;
        std::thread(&CJackMidiOutput::OpenSession, m_pOpening, m_strClientName, m_pHandler, m_pInput->Wake(),
                    m_bListingOnly)
            .detach();
    }
    std::unique_ptr<Session> s;
    std::string failure;
    {
        std::unique_lock<std::mutex> lock(m_pOpening->mutex);
        // One bounded wait for an opening, not one for each call.
        const bool wait = m_bWaitForSystem && !m_bOpeningWaited;
        if (!m_pOpening->finished.wait_for(lock, wait ? kOpenWait : std::chrono::milliseconds(0),
                                           [&] { return m_pOpening->bDone; })) {
            if (wait)
                qCInfo(MidiLog, "JACK: the server did not answer within %lld ms",
                       static_cast<long long>(kOpenWait.count()));
            m_bOpeningWaited = m_bOpeningWaited || wait;
            return false;
        }
        s = std::move(m_pOpening->session);
        failure = m_pOpening->failure;
    }
    m_pOpening.reset();
    // While no server answers, libjack says the same at every retry: once.
    LogLibraryTexts(!s && m_bServerAbsentLogged);
    if (!s) {
        if (!m_bServerAbsentLogged) qCDebug(MidiLog, "JACK: %s", failure.c_str());
        m_bServerAbsentLogged = true;
        return false;
    }
    qCDebug(MidiLog, "JACK: %sclient open, port %s, %u frames at %u Hz",
            m_bServerLost ? "the server answers again; " : "", s->portName.c_str(),
            s->bufferFrames.load(), s->sampleRate.load());
    m_bServerLost = false;
    m_bServerAbsentLogged = false;
    m_pSession = std::move(s);
    m_bChanged = true;
    m_pInput->SessionBegun(m_pSession->input);
    return true;
}

void CJackMidiOutput::EndSession(bool flush)
{
    if (!m_pSession) return;
    // The client's closing removes its connections; only what is queued
    // has to leave first.
    if (flush) Flush();
    m_pInput->SessionEnding(m_pSession->input);
    // The linker may wait on a server that does not answer: it is not
    // waited for here, but by the session's closing.
    m_pSession->StopLinker(false);
    m_pSession->SetTarget(std::string(), m_pSession->epoch);
    {
        // Everything of the session is settled now: what had not left is lost.
        const MidiDelivery d = Delivery();
        m_nSettledBefore = d.sent;
        m_nLostBefore = d.lost + (d.sent - d.settled);
        if (d.sent != d.settled && m_strLossReason.empty()) m_strLossReason = kStoppedText;
    }
    m_nDroppedBefore += m_pSession->dropped.load();
    m_nUnconfirmedBefore += m_pSession->unconfirmed.load();
    const std::chrono::milliseconds bound = CloseWait(*m_pSession);
    CloseSession(std::move(m_pSession), bound);
    m_strConnected.clear();
    m_nUnlinkedSeen = 0;
    SetOpen(false);
    m_listing.clear();
    m_bChanged = true;
}

bool CJackMidiOutput::Poll()
{
    EnsureSession();
    bool changed = m_bChanged;
    m_bChanged = false;
    // A port that a client unregisters as it closes is announced before the
    // server has taken it out, and nothing is announced afterwards when
    // that client was connected to ours: once two cycles have run since the
    // last announcement, the change is done and the list is read again.
    if (m_pSession) {
        Session& s = *m_pSession;
        const uint32_t changes = s.changes.load(std::memory_order_acquire);
        if (changes != s.changesListed &&
            s.cycles.load(std::memory_order_acquire) >= s.changeCycle.load(std::memory_order_relaxed) + 2) {
            s.changesListed = changes;
            changed = true;
        }
    }
    if (changed) qCDebug(MidiLog, "JACK: the port list may have changed");
    if (m_pSession) LogNews(*m_pSession);
    LogLibraryTexts();
    return changed;
}

std::string CJackMidiOutput::OwnPortName()
{
    return EnsureSession() ? m_pSession->portName : std::string();
}

uint64_t CJackMidiOutput::DroppedMessages() const
{
    return m_nDroppedBefore + (m_pSession ? m_pSession->dropped.load() : 0);
}

std::size_t CJackMidiOutput::MaxMessageSize() const
{
    if (!m_pSession) return 0;
    const Session& s = *m_pSession;
    std::size_t most = s.queue.MaxRecord() - sizeof(RecordHeader);
    const std::size_t event = s.maxEvent.load(std::memory_order_relaxed);
    const std::size_t port = event ? event : s.typeBufferBytes;
    return port && port < most ? port : most;
}

uint64_t CJackMidiOutput::UnconfirmedMessages()
{
    return m_nUnconfirmedBefore + (m_pSession ? m_pSession->unconfirmed.load(std::memory_order_relaxed) : 0);
}

bool CJackMidiOutput::IsPaced() const
{
    const bool physicalLink = m_pSession && m_pSession->physicalLinks.load(std::memory_order_relaxed) != 0;
    return m_pacing == MidiPacing::Cable || (m_pacing == MidiPacing::Auto && (m_bTargetPhysical || physicalLink));
}

uint32_t CJackMidiOutput::PaceFlags() const
{
    switch (m_pacing) {
    case MidiPacing::Cable: return kPaced;
    case MidiPacing::None: return 0;
    case MidiPacing::Auto: break;
    }
    return m_bTargetPhysical ? kPaced : kPaceAuto;
}

void CJackMidiOutput::LogNews(Session& s)
{
    const uint64_t xruns = s.xruns.load(std::memory_order_relaxed);
    if (xruns != s.xrunsLogged) {
        qCInfo(MidiLog, "JACK: the server reported %llu xrun%s (%llu in this session, %llu with our next cycle late)",
               static_cast<unsigned long long>(xruns - s.xrunsLogged), xruns - s.xrunsLogged == 1 ? "" : "s",
               static_cast<unsigned long long>(xruns),
               static_cast<unsigned long long>(s.xrunsHeld.load(std::memory_order_relaxed)));
        s.xrunsLogged = xruns;
    }
    std::vector<std::string> news;
    {
        std::lock_guard<std::mutex> lock(s.linkMutex);
        // The linker's own connections are not told as another's.
        for (std::string& item : s.linkNews)
            if (!s.ownNews.erase(item)) news.push_back(std::move(item));
        s.linkNews.clear();
    }
    for (const std::string& item : news) {
        const std::string name = item.substr(1);
        if (item[0] == '+')
            qCInfo(MidiLog, "JACK: %s connected to %s by another client%s", s.portName.c_str(), name.c_str(),
                   m_pacing == MidiPacing::Auto && s.physicalLinks.load() ? " (a physical port: paced as a cable)"
                                                                          : "");
        else
            qCInfo(MidiLog, "JACK: %s disconnected from %s by another client, or the port left", s.portName.c_str(),
                   name.c_str());
    }
}

std::vector<std::string> CJackMidiOutput::ListPorts()
{
    std::vector<std::string> names;
    if (!EnsureSession()) return names;
    if (const char** ports =
            jack_get_ports(m_pSession->client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput)) {
        // Not the input's own ports ("in", "in-2" ...).
        const std::string& own = m_pSession->input.clientPrefix;
        for (const char** p = ports; *p; ++p)
            if (!m_pSession->Gone(*p) && std::strncmp(*p, own.c_str(), own.size()) != 0) names.emplace_back(*p);
        jack_free(ports);
    }
    return names;
}

unsigned CJackMidiOutput::GetNumDevs()
{
    m_listing = ListPorts();
    if (m_listing != m_loggedListing) {
        std::string names;
        for (const std::string& name : m_listing) names += (names.empty() ? "" : ", ") + name;
        qCDebug(MidiLog, "JACK: %zu ports: %s", m_listing.size(), names.c_str());
        m_loggedListing = m_listing;
    }
    return static_cast<unsigned>(m_listing.size());
}

int CJackMidiOutput::GetDevName(unsigned device, std::string& name)
{
    if (device >= m_listing.size() && device >= GetNumDevs()) return kMidiBadDeviceId;
    name = m_listing[device];
    return kMidiOk;
}

int CJackMidiOutput::Open(unsigned device)
{
    if (IsOpen()) return kMidiAllocated;
    if (device >= GetNumDevs()) return kMidiBadDeviceId;
    return OpenByName(m_listing[device]);
}

int CJackMidiOutput::OpenByName(const std::string& name)
{
    if (IsOpen()) return kMidiAllocated;
    if (name.empty() || !EnsureSession()) return kMidiBadDeviceId;
    Session& s = *m_pSession;
    if (s.listingOnly) return Fail(kMidiError, "The MIDI output was opened to list ports only.");
    // The device of the last send, still connected or being connected:
    // nothing to ask the server.
    if (name == m_strConnected && LinkStands(name)) {
        SetOpen(true);
        qCDebug(MidiLog, "JACK: open %s (still connected)", name.c_str());
        return kMidiOk;
    }
    jack_port_t* target = s.Gone(name) ? nullptr : jack_port_by_name(s.client, name.c_str());
    // jack_port_by_name also knows ports by their aliases; only the full
    // name that the listing shows counts.
    if (!target || name != jack_port_name(target) || !(jack_port_flags(target) & JackPortIsInput) ||
        jack_port_is_mine(s.client, target) ||
        std::strcmp(jack_port_type(target), JACK_DEFAULT_MIDI_TYPE) != 0) {
        qCDebug(MidiLog, "JACK: open %s: no such MIDI input port", name.c_str());
        return kMidiBadDeviceId;
    }
    const bool physical = (jack_port_flags(target) & JackPortIsPhysical) != 0;
    // Another device, or ours lost its connection when it went away: the
    // linker lets go of the old connection once what was sent to it has
    // left, and makes the new one; what is sent from now on waits in the
    // queue for the first cycle in which it stands.
    s.QueueLink(CLinkJob{++s.epoch, s.nextSeq, name, physical});
    m_strConnected = name;
    m_bTargetPhysical = physical;
    SetOpen(true);
    qCDebug(MidiLog, "JACK: open %s (connecting, %s)", name.c_str(), IsPaced() ? "paced as a cable" : "not paced");
    return kMidiOk;
}

bool CJackMidiOutput::LinkStands(const std::string& name) const
{
    Session& s = *m_pSession;
    const uint32_t stand = s.standEpoch.load(std::memory_order_acquire);
    // Still being made: what is sent now goes there once it stands.
    if (stand != s.epoch) return true;
    return s.failedEpoch.load(std::memory_order_relaxed) != stand && s.Linked(name) && !s.TargetLost(stand);
}

bool CJackMidiOutput::Flush(std::size_t* notLeft)
{
    if (notLeft) *notLeft = 0;
    if (!m_pSession) return true;
    Session& s = *m_pSession;
    const uint32_t target = s.nextSeq;
    // Each message is told of once: those a flush gave up on are not waited
    // for again.
    if (target == s.flushedSeq && s.dropped.load(std::memory_order_relaxed) == s.droppedAtFlush) return true;
    const std::size_t batch = target - s.flushedSeq;
    Session::WaitEnd end = s.WaitUntil(s.callerWait, [&] {
        // Acquire: pairs with the callback's release store of delivered.
        return !Before(s.delivered.load(std::memory_order_acquire), target) || s.TargetLost(s.epoch);
    });
    const bool lostTarget = s.TargetLost(s.epoch);
    if (end == Session::WaitEnd::Done) {
        // Release: the callback, which reads this with acquire, throws the
        // rest away instead of sending it late, maybe to a port of the same
        // name that came meanwhile.
        if (lostTarget) s.discardBefore.store(target, std::memory_order_release);
        const uint64_t settled = s.cycles.load(std::memory_order_acquire) + kSettleCycles;
        end = s.WaitUntil(s.callerWait, [&] { return s.cycles.load(std::memory_order_acquire) >= settled; });
    }
    const uint32_t delivered = s.delivered.load(std::memory_order_acquire);
    // A flush that gave up counts as left what a cycle wrote into the port.
    const uint32_t reached = !Before(delivered, target)           ? target
                             : end == Session::WaitEnd::Done ? delivered
                                                             : s.taken.load(std::memory_order_acquire);
    const uint32_t unsent = Before(reached, target) ? target - reached : 0;
    const uint64_t dropped = s.dropped.load(std::memory_order_relaxed);
    const uint64_t unconfirmed = s.unconfirmed.load(std::memory_order_relaxed);
    const uint64_t xruns = s.xruns.load(std::memory_order_relaxed);
    const uint64_t doubtful = unconfirmed - s.unconfirmedAtFlush;
    // Thrown away by the linker's account: a connection that failed, or
    // one that went before what was sent to it had left.
    const uint64_t linkDiscarded = s.linkDiscarded.load(std::memory_order_relaxed);
    const uint64_t unlinked = linkDiscarded - s.linkDiscardedAtFlush;
    // Thrown away because the receiver went: never written, so not among
    // the doubtful ones either.
    const uint64_t untold = s.discardedUntold.load(std::memory_order_relaxed);
    std::size_t lost = unsent + static_cast<std::size_t>(dropped - s.droppedAtFlush + unlinked + untold -
                                                         s.discardedUntoldAtFlush);
    lost = std::min<std::size_t>(batch, lost + static_cast<std::size_t>(doubtful));
    if (dropped != s.droppedAtFlush)
        qCInfo(MidiLog, "JACK: %llu messages dropped: they did not fit the port's buffer",
               static_cast<unsigned long long>(dropped - s.droppedAtFlush));
    const bool xrun = doubtful > 0 && xruns != s.xrunsAtFlush;
    s.droppedAtFlush = dropped;
    s.unconfirmedAtFlush = unconfirmed;
    s.xrunsAtFlush = xruns;
    s.linkDiscardedAtFlush = linkDiscarded;
    s.discardedUntoldAtFlush = untold;
    s.flushedSeq = target;
    if (unsent > 0) {
        // Told of here as unsent; the callback throws them away without
        // counting them for the next flush (release: seen with the discard).
        s.toldBefore.store(target, std::memory_order_release);
        s.discardBefore.store(target, std::memory_order_release);
    }
    LogNews(s);
    if (notLeft) *notLeft = lost;
    if (lost == 0) {
        qCDebug(MidiLog, "JACK: flush: every message has left");
        return true;
    }
    if (end == Session::WaitEnd::Stopped)
        Fail(kMidiError, kStoppedText);
    else if (end != Session::WaitEnd::Done)
        Fail(kMidiError, kStalledText);
    else if (unlinked > 0 && !lostTarget && !xrun)
        Fail(kMidiError, s.LinkReason() + " " + Messages(lost) + " did not reach it.");
    else if (lostTarget)
        Fail(kMidiError, "The receiving port " + m_strConnected + " left or was disconnected after " +
                             std::to_string(batch - lost) + " of " + std::to_string(batch) + " messages; " +
                             Messages(lost) + " are not known to have arrived.");
    else if (xrun)
        Fail(kMidiError, "An xrun of the JACK server may have lost up to " + Messages(lost) + ".");
    else
        Fail(kMidiError, Messages(lost) + " did not fit the JACK MIDI port's buffer.");
    qCInfo(MidiLog, "JACK: flush: %zu of %zu messages not known to have arrived: %s", lost, batch,
           GetErrorText(kMidiError).c_str());
    return false;
}

void CJackMidiOutput::ReleaseConnection()
{
    if (m_strConnected.empty() || !m_pSession) return;
    Session& s = *m_pSession;
    // The linker removes our connection once what was sent has left.
    s.QueueLink(CLinkJob{++s.epoch, s.nextSeq, std::string(), false});
    m_strConnected.clear();
    m_bTargetPhysical = false;
}

void CJackMidiOutput::SetKeepConnection(bool keep)
{
    m_bKeepConnection = keep;
    if (!keep && !IsOpen()) ReleaseConnection();
}

int CJackMidiOutput::Send(const uint8_t* bytes, std::size_t length)
{
    Session& s = *m_pSession;
    if (s.dead.load(std::memory_order_acquire)) return Fail(kMidiError, kStoppedText);
    const std::size_t most = MaxMessageSize();
    if (length > most)
        return Fail(kMidiError, "The message is too long for the JACK MIDI port: " + std::to_string(length) +
                                    " bytes, at most " + std::to_string(most) + ".");
    const RecordHeader header{s.nextSeq, PaceFlags(), s.epoch};
    const std::size_t needed = sizeof(uint32_t) + sizeof header + length;
    while (s.queue.Write(&header, sizeof header, bytes, length) == CSpscRing::WriteResult::Full) {
        // The queue empties as the server takes the messages (at the
        // cable's pace to a hardware port).
        if (s.WaitUntil(s.callerWait, [&] { return s.queue.FreeBytes() >= needed; }) != Session::WaitEnd::Done)
            return Fail(kMidiError, s.dead.load() ? kStoppedText : kStalledText);
    }
    ++s.nextSeq;
    return kMidiOk;
}

void CJackMidiOutput::Close()
{
    if (!IsOpen()) return;
    SetOpen(false);
    qCDebug(MidiLog, "JACK: close%s", m_bKeepConnection ? " (the connection stays for the next open)" : "");
    if (!m_bKeepConnection) ReleaseConnection();
}

MidiDelivery CJackMidiOutput::Delivery()
{
    MidiDelivery d;
    d.sent = SentMessages();
    d.settled = m_nSettledBefore;
    d.lost = m_nLostBefore;
    if (m_pSession) {
        Session& s = *m_pSession;
        const uint32_t queued = s.nextSeq;
        const uint32_t delivered = s.delivered.load(std::memory_order_acquire);
        const uint32_t settled = Before(delivered, queued) ? delivered : queued;
        const uint64_t unlinked = s.linkDiscarded.load(std::memory_order_relaxed);
        const uint64_t lost = s.dropped.load(std::memory_order_relaxed) + s.discarded.load(std::memory_order_relaxed) +
                              s.unconfirmed.load(std::memory_order_relaxed) + unlinked;
        d.settled += settled;
        d.lost += std::min<uint64_t>(lost, queued);
        const uint32_t pending = queued - settled;
        const uint64_t cycles = s.cycles.load(std::memory_order_acquire);
        const auto now = std::chrono::steady_clock::now();
        // The first look counts from now, not from the clock's epoch.
        const bool first = m_tDeliveryProgress == std::chrono::steady_clock::time_point{};
        if (first || cycles != m_nDeliveryCycles || pending == 0) {
            m_nDeliveryCycles = cycles;
            m_tDeliveryProgress = now;
        }
        const bool dead = s.dead.load(std::memory_order_acquire);
        const bool stalled = pending > 0 && now - m_tDeliveryProgress >= s.Period() * kStallPeriods;
        if (pending > 0 && (dead || stalled)) {
            // What is still queued will not be known to arrive.
            d.settled += pending;
            d.lost += pending;
            if (d.lost != m_nLossSeen) m_strLossReason = dead ? kStoppedText : kStalledText;
        } else if (d.lost != m_nLossSeen) {
            const std::string linkReason = unlinked != m_nUnlinkedSeen ? s.LinkReason() : std::string();
            if (!linkReason.empty())
                m_strLossReason = linkReason;
            else if (s.targetLost.load(std::memory_order_acquire))
                m_strLossReason = ReceiverLeftText(m_strConnected);
            else if (s.xruns.load(std::memory_order_relaxed) != 0 && s.unconfirmed.load(std::memory_order_relaxed) != 0)
                m_strLossReason = "An xrun of the JACK server may have lost some messages.";
            else
                m_strLossReason = "Some messages did not fit the JACK MIDI port's buffer.";
        }
        m_nUnlinkedSeen = unlinked;
    }
    // Messages sent while no session stood were refused, never queued.
    d.settled = std::min(d.settled, d.sent);
    d.lost = std::min(d.lost, d.settled);
    m_nLossSeen = d.lost;
    d.reason = d.lost ? m_strLossReason : std::string();
    return d;
}

}  // namespace orv
