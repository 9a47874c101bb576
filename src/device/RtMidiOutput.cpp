// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtMidiOutput.h"

#include "MidiLog.h"


#include <RtMidi.h>

#ifdef ORV_HAVE_ALSA_LIB
#include <alsa/asoundlib.h>
#include <poll.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <thread>

namespace orv {
namespace {

// Sends MIDI through a direct ALSA session or through RtMidi, a choice made once in the
// constructor. When m_pAlsa exists, listing, opening, sending and flushing go to it and m_pOut
// stays null. On the RtMidi path BeginCall clears the failure record, the library's callback or a
// caught exception fills it, and EndCall turns it into a result code. A separate announce client
// feeds ChangeDescriptors and Poll, through which the caller learns that its port list is out of
// date.
constexpr const char* kPortName = "out";

#ifdef ORV_HAVE_ALSA_LIB
// alsa-lib's own texts (it calls this on the thread of the failing call,
// the caller's) go into the log instead of stderr.
void LogAlsaMessage(const char* file, int line, const char* function, int error, const char* format, ...)
{
    (void)file;
    (void)line;
    (void)function;
    // Checked before formatting, so a text nobody will read costs nothing.
    if (!MidiLog().isInfoEnabled()) return;
    char text[512];
    va_list args;
    va_start(args, format);
    // A longer text is cut to 511 characters plus the terminator, never written past the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qCInfo(MidiLog, "alsa-lib: %s%s%s", text, error ? ": " : "", error ? snd_strerror(error) : "");
}
#endif

// alsa-lib prints on stderr unless told otherwise, when there is no sequencer.
void RouteLibraryTexts()
{
#ifdef ORV_HAVE_ALSA_LIB
    // The handler is global to alsa-lib and outlives this output, which is why it is a plain
    // function that uses no object.
    snd_lib_error_set_handler(LogAlsaMessage);
#endif
}

// RtMidi reports to std::cerr until an error callback is installed, which
// can only happen after its constructor has run.
class CQuietCerr {
public:
    // m_sink is declared before m_pSaved and so already exists when std::cerr is pointed at it.
    // Swapping the two members would hand over a buffer that is not yet constructed.
    CQuietCerr() : m_pSaved(std::cerr.rdbuf(&m_sink)) {}
    // Runs before m_sink is destroyed, so std::cerr never points at a dead buffer.
    ~CQuietCerr() { std::cerr.rdbuf(m_pSaved); }
    CQuietCerr(const CQuietCerr&) = delete;
    CQuietCerr& operator=(const CQuietCerr&) = delete;

private:
    std::stringbuf m_sink;
    std::streambuf* m_pSaved;
};

// Null stands for a system that did not start, whatever was thrown; the constructor turns that
// into an output without devices.
std::unique_ptr<RtMidiOut> TryCreate(RtMidi::Api api, const std::string& clientName)
{
    CQuietCerr quiet;
    try {
        return std::make_unique<RtMidiOut>(api, clientName);
    } catch (...) {
        return nullptr;
    }
}

bool IsBuiltIn(RtMidi::Api api)
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

int ResultOf(RtMidiError::Type type)
{
    switch (type) {
    case RtMidiError::NO_DEVICES_FOUND:
    case RtMidiError::INVALID_DEVICE:
    case RtMidiError::INVALID_PARAMETER: return kMidiBadDeviceId;
    case RtMidiError::MEMORY_ERROR: return kMidiNoMem;
    // Warnings land here too, so a call that only drew a warning still ends as kMidiError.
    default: return kMidiError;
    }
}

}  // namespace


#ifdef ORV_HAVE_ALSA_LIB
// A sequencer client of its own with one hidden port, subscribed to the
// system's announce port: every client or port that starts, ends or changes
// is announced there, and its descriptors become readable.
class CRtMidiOutput::CAlsaAnnounce {
public:
    CAlsaAnnounce() = default;
    CAlsaAnnounce(const CAlsaAnnounce&) = delete;
    CAlsaAnnounce& operator=(const CAlsaAnnounce&) = delete;
    ~CAlsaAnnounce()
    {
        // Also cleans up after a Start that failed halfway, since Start leaves the handle set once
        // the sequencer is open.
        if (m_pSeq) snd_seq_close(m_pSeq);
    }

    bool Start(const std::string& clientName)
    {
        // Non-blocking mode is what ends the loop in Drain: with nothing pending, the read returns
        // an error instead of waiting.
        if (snd_seq_open(&m_pSeq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
            // Keeps the destructor from closing a handle that was never opened.
            m_pSeq = nullptr;
            return false;
        }
        snd_seq_set_client_name(m_pSeq, (clientName + " watch").c_str());
        // The write capability lets the system's announce port deliver events here; the no-export
        // flag keeps other clients from routing to this port.
        const int port = snd_seq_create_simple_port(m_pSeq, "announce",
                                                    SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                    SND_SEQ_PORT_TYPE_APPLICATION);
        if (port < 0 ||
            snd_seq_connect_from(m_pSeq, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) < 0)
            return false;
        const int count = snd_seq_poll_descriptors_count(m_pSeq, POLLIN);
        if (count <= 0) return false;
        std::vector<pollfd> fds(static_cast<std::size_t>(count));
        snd_seq_poll_descriptors(m_pSeq, fds.data(), static_cast<unsigned>(count), POLLIN);
        for (const pollfd& fd : fds) m_descriptors.push_back(fd.fd);
        return true;
    }

    const std::vector<int>& Descriptors() const { return m_descriptors; }

    // Reads every pending announcement; true when one told of a change.
    bool Drain()
    {
        bool changed = false;
        for (;;) {
            snd_seq_event_t* event = nullptr;
            const int result = snd_seq_event_input(m_pSeq, &event);
            if (result == -ENOSPC) {  // the input overflowed: something happened
                changed = true;
                continue;
            }
            // The normal way out: an empty queue gives a negative result. Any other read error
            // ends the loop as well, keeping what was found so far.
            if (result < 0 || !event) break;
            switch (event->type) {
            case SND_SEQ_EVENT_CLIENT_START:
            case SND_SEQ_EVENT_CLIENT_EXIT:
            case SND_SEQ_EVENT_CLIENT_CHANGE:
            case SND_SEQ_EVENT_PORT_START:
            case SND_SEQ_EVENT_PORT_EXIT:
            case SND_SEQ_EVENT_PORT_CHANGE: changed = true; break;
            // Other events, such as ports being connected to each other, are read and dropped
            // because they do not alter the port list.
            default: break;
            }
        }
        return changed;
    }

private:
    snd_seq_t* m_pSeq = nullptr;
    std::vector<int> m_descriptors;
};
#else
// Without alsa-lib Start fails every time, so the constructor drops the object, m_pAnnounce stays
// null and Poll reports no change.
class CRtMidiOutput::CAlsaAnnounce {
public:
    bool Start(const std::string&) { return false; }
    const std::vector<int>& Descriptors() const { return m_descriptors; }
    bool Drain() { return false; }

private:
    std::vector<int> m_descriptors;
};
#endif

bool CRtMidiOutput::IsCompiled(MidiApi api)
{
    if (api == MidiApi::Alsa) return IsBuiltIn(RtMidi::LINUX_ALSA);
    // Native is accepted without asking RtMidi, which picks the platform's system itself when the
    // constructor passes UNSPECIFIED. None and Jack give false.
    return api == MidiApi::Native;
}

CRtMidiOutput::CRtMidiOutput(MidiApi api, const std::string& clientName)
{
    RouteLibraryTexts();
#ifdef ORV_HAVE_ALSA_LIB
    if (api == MidiApi::Alsa) {
        m_pAlsa = std::make_unique<CAlsaSession>();
        if (!m_pAlsa->Start(clientName)) {
            qCDebug(MidiLog, "ALSA: no sequencer: %s", m_pAlsa->Error().c_str());
            // With m_pAlsa and m_pOut both null and m_api still None, the output lists no devices,
            // and CreateMidiOutput can tell that it must go on to another system.
            m_pAlsa.reset();
            return;
        }
        m_api = api;
        qCDebug(MidiLog, "ALSA: client %s open on ALSA", clientName.c_str());
        m_pInput = std::make_unique<CAlsaMidiInput>();
        // Input is optional: if it fails to start, output still works and Input() returns null.
        // Its client number is added to the session's own only after a successful start.
        if (m_pInput->Start(clientName, m_pAlsa->OwnClients()))
            m_pAlsa->AddOwnClient(m_pInput->Client());
        else
            m_pInput.reset();
        m_pAnnounce = std::make_unique<CAlsaAnnounce>();
        if (!m_pAnnounce->Start(clientName)) {
            m_pAnnounce.reset();
            qCInfo(MidiLog, "ALSA: the announcements cannot be heard; the port list is read again only on request");
        }
        return;
    }
#endif
    // Reached for ALSA only in a build without alsa-lib; otherwise the branch above has already
    // returned.
    if (api == MidiApi::Alsa) m_pOut = TryCreate(RtMidi::LINUX_ALSA, clientName);
    if (api == MidiApi::Native) m_pOut = TryCreate(RtMidi::UNSPECIFIED, clientName);
    const char* system = api == MidiApi::Alsa ? "ALSA" : "the platform's MIDI system";
    if (!m_pOut) {
        if (api != MidiApi::None) qCDebug(MidiLog, "RtMidi: %s does not answer", system);
        return;
    }
    m_api = api;
    qCDebug(MidiLog, "RtMidi: client %s open on %s", clientName.c_str(), system);
    // The library keeps this as a raw pointer, so the object must stay at its address; copying is
    // deleted for the class.
    m_pOut->setErrorCallback(
        [](RtMidiError::Type type, const std::string& text, void* self) {
            OnLibraryError(type, text, self);
        },
        this);
    if (m_api == MidiApi::Alsa) {
        m_pAnnounce = std::make_unique<CAlsaAnnounce>();
        if (!m_pAnnounce->Start(clientName)) {
            m_pAnnounce.reset();
            qCInfo(MidiLog, "RtMidi: ALSA's announcements cannot be heard; the port list is read again only on request");
        }
    }
}

CRtMidiOutput::~CRtMidiOutput()
{
    // Close comes first because it still needs m_pAlsa or m_pOut.
    Close();
    m_pInput.reset();
    m_pAnnounce.reset();
    m_pAlsa.reset();
    CQuietCerr quiet;
    try {
        // Reset by hand while quiet is in scope and the fields that the error callback writes are
        // still alive.
        m_pOut.reset();
    } catch (...) {
    }
}

void CRtMidiOutput::OnLibraryError(int type, const std::string& text, void* self)
{
    auto* output = static_cast<CRtMidiOutput*>(self);
    // Warnings count too: where RtMidi only warns, it goes on to send nowhere.
    output->m_bLibraryFailed = true;
    // A second report within one call overwrites the first, so code and text are those of the last
    // one.
    output->m_nLibraryResult = ResultOf(static_cast<RtMidiError::Type>(type));
    output->SetLastError(text);
}

void CRtMidiOutput::BeginCall()
{
    // Without this, an old failure would make the next EndCall fail. The text of the last failure
    // is left in place.
    m_bLibraryFailed = false;
    m_nLibraryResult = kMidiOk;
}

int CRtMidiOutput::EndCall()
{
    return m_bLibraryFailed ? m_nLibraryResult : kMidiOk;
}

unsigned CRtMidiOutput::GetNumDevs()
{
#ifdef ORV_HAVE_ALSA_LIB
    if (m_pAlsa) {
        const auto count = static_cast<unsigned>(m_pAlsa->ListPorts().size());
        // Callers may ask often, so only a change is logged: counts of 2, 2 and 3 give two lines.
        // The first 0 gives none, as the field starts at 0.
        if (count != m_nLoggedCount) qCDebug(MidiLog, "ALSA: %u ports", count);
        m_nLoggedCount = count;
        return count;
    }
#endif
    if (!m_pOut) return 0;
    BeginCall();
    unsigned count = 0;
    try {
        count = m_pOut->getPortCount();
    } catch (...) {
        count = 0;
    }
    if (count != m_nLoggedCount) qCDebug(MidiLog, "RtMidi: %u ports", count);
    m_nLoggedCount = count;
    return count;
}

int CRtMidiOutput::GetDevName(unsigned device, std::string& name)
{
#ifdef ORV_HAVE_ALSA_LIB
    if (m_pAlsa) {
        const std::vector<CAlsaSession::Port> ports = m_pAlsa->ListPorts();
        if (device >= ports.size()) return kMidiBadDeviceId;
        name = ports[device].name;
        return kMidiOk;
    }
#endif
    // RtMidi's own checks of the number are warnings at best: count first.
    if (device >= GetNumDevs()) return kMidiBadDeviceId;
    BeginCall();
    std::string listed;
    try {
        listed = m_pOut->getPortName(device);
    } catch (...) {
        return Fail(kMidiError, "The name of the MIDI output device cannot be read.");
    }
    if (EndCall() != kMidiOk) return kMidiError;  // with the library's text
    // An empty name without a reported error is a failure too. The caller's name is left untouched
    // on every failing path.
    if (listed.empty()) return Fail(kMidiError, "The name of the MIDI output device cannot be read.");
    name = listed;
    return kMidiOk;
}

int CRtMidiOutput::Open(unsigned device)
{
    if (IsOpen()) return kMidiAllocated;
    if (m_pAlsa) {
        const std::vector<CAlsaSession::Port> ports = m_pAlsa->ListPorts();
        // The number is an index into the listing just read and means nothing once ports come or
        // go.
        return device < ports.size() ? OpenAlsaPort(ports[device]) : kMidiBadDeviceId;
    }
    std::string name;
    // Does more than fetch the name for the log: with no m_pOut the count is 0, so any device is
    // refused here before openPort would use a null pointer.
    const int listed = GetDevName(device, name);
    if (listed != kMidiOk) return listed;
    BeginCall();
    try {
        m_pOut->openPort(device, kPortName);
    } catch (const RtMidiError& e) {
        OnLibraryError(e.getType(), e.getMessage(), this);
    } catch (...) {
        return Fail(kMidiError, "The MIDI output port cannot be opened.");
    }
    int result = EndCall();
    // openPort can return without reporting anything, so the port itself is asked as well.
    if (result == kMidiOk && !m_pOut->isPortOpen())
        result = Fail(kMidiError, "The MIDI output port cannot be opened.");
    if (result != kMidiOk) {
        qCInfo(MidiLog, "RtMidi: open %u %s failed: %s", device, name.c_str(), GetErrorText(result).c_str());
        // closePort may report an error of its own through the callback and replace the text; the
        // reason why the open failed is saved and put back.
        const std::string text = LastError();
        BeginCall();
        try {
            m_pOut->closePort();
        } catch (...) {
        }
        SetLastError(text);
        return result;
    }
    SetOpen(true);
    qCDebug(MidiLog, "RtMidi: open %u %s", device, name.c_str());
    return kMidiOk;
}

int CRtMidiOutput::OpenByName(const std::string& name)
{
    if (IsOpen()) return kMidiAllocated;
#ifdef ORV_HAVE_ALSA_LIB
    if (m_pAlsa) {
        const std::vector<CAlsaSession::Port> ports = m_pAlsa->ListPorts();
        const std::size_t found = CAlsaSession::FindPort(ports, name);
        // FindPort returns the size of the list when nothing matches. Searching and connecting use
        // the same listing, so no port can shift in between.
        return found == ports.size() ? kMidiBadDeviceId : OpenAlsaPort(ports[found]);
    }
#endif
    // RtMidi opens by number only: the number is looked up just before.
    return OpenListedByName(*this, name);
}

int CRtMidiOutput::OpenAlsaPort(const CAlsaSession::Port& port)
{
#ifdef ORV_HAVE_ALSA_LIB
    if (!m_pAlsa->Connect(port)) {
        qCInfo(MidiLog, "ALSA: open %s failed: %s", port.name.c_str(), m_pAlsa->Error().c_str());
        // Copies the session's text to the base class, where GetErrorText looks for it.
        return Fail(kMidiError, m_pAlsa->Error());
    }
    SetOpen(true);
    qCDebug(MidiLog, "ALSA: open %d:%d %s", port.client, port.port, port.name.c_str());
    return kMidiOk;
#else
    (void)port;
    // m_pAlsa is never created in this build, so Open does not get here.
    return kMidiNoDriver;
#endif
}

int CRtMidiOutput::Send(const uint8_t* bytes, std::size_t length)
{
#ifdef ORV_HAVE_ALSA_LIB
    if (m_pAlsa) return m_pAlsa->Send(bytes, length) ? kMidiOk : Fail(kMidiError, m_pAlsa->Error());
#endif
    BeginCall();
    try {
        m_pOut->sendMessage(bytes, length);
    } catch (const RtMidiError& e) {
        OnLibraryError(e.getType(), e.getMessage(), this);
    } catch (...) {
        return Fail(kMidiError, "The MIDI message cannot be sent.");
    }
    // A recorded kMidiBadDeviceId, for example from INVALID_PARAMETER, leaves this method as
    // kMidiError, which also makes GetErrorText give the library's text.
    const int result = EndCall();
    // A rejected message is the device's problem, never the caller's number.
    return result == kMidiOk ? kMidiOk : kMidiError;
}

void CRtMidiOutput::Close()
{
    if (!IsOpen()) return;
    // Marked closed before the library is called, so the output counts as closed even if closePort
    // throws.
    SetOpen(false);
    qCDebug(MidiLog, "RtMidi: close");
    if (m_pAlsa) return;  // the connection stays for the next Open
    BeginCall();
    try {
        m_pOut->closePort();
    } catch (...) {
    }
}

bool CRtMidiOutput::Flush(std::size_t* notLeft)
{
#ifdef ORV_HAVE_ALSA_LIB
    if (m_pAlsa) {
        const bool ok = m_pAlsa->Flush(notLeft);
        if (!ok) {
            // Set directly rather than through Fail, since Flush returns a bool and has no result
            // code to pass on.
            SetLastError(m_pAlsa->Error());
            qCInfo(MidiLog, "ALSA: flush failed: %s", m_pAlsa->Error().c_str());
        }
        return ok;
    }
#endif
    return CMidiOutputBase::Flush(notLeft);
}

void CRtMidiOutput::SetPacing(MidiPacing pacing)
{
#ifdef ORV_HAVE_ALSA_LIB
    // Pacing exists only in the ALSA session; on RtMidi the setting is ignored.
    if (m_pAlsa) m_pAlsa->SetPacing(pacing);
#else
    (void)pacing;
#endif
}

std::vector<int> CRtMidiOutput::ChangeDescriptors()
{
    // An empty list means there is nothing to wait on. The descriptors belong to the announce
    // client and are closed along with it.
    return m_pAnnounce ? m_pAnnounce->Descriptors() : std::vector<int>{};
}

bool CRtMidiOutput::Poll()
{
    // Drain empties the queue in one go, so a device that announces one client and two ports makes
    // Poll return true once, not three times.
    const bool changed = m_pAnnounce && m_pAnnounce->Drain();
    if (changed) qCDebug(MidiLog, "RtMidi: ALSA announced a change of the ports");
    if (changed && m_pInput) m_pInput->PortsChanged();
    return changed;
}

}  // namespace orv
