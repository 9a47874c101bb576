// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtMidiOutput.h"

#include "JackMidiOutput.h"

#include <RtMidi.h>

#include <jack/jack.h>
#ifdef ORV_HAVE_ALSA_LIB
#include <alsa/asoundlib.h>
#include <poll.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <thread>

namespace orv {
namespace {

constexpr const char* kClientName = "OrvaneProg";
constexpr const char* kPortName = "out";

void IgnoreJackMessage(const char*) {}
#ifdef ORV_HAVE_ALSA_LIB
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// Both libraries print on stderr unless told otherwise, libjack at every
// failed connection to a server, alsa-lib when there is no sequencer.
void SilenceLibraries()
{
    jack_set_error_function(IgnoreJackMessage);
    jack_set_info_function(IgnoreJackMessage);
#ifdef ORV_HAVE_ALSA_LIB
    snd_lib_error_set_handler(IgnoreAlsaMessage);
#endif
}

// RtMidi reports to std::cerr until an error callback is installed, which
// can only happen after its constructor has run.
class CQuietCerr {
public:
    CQuietCerr() : m_pSaved(std::cerr.rdbuf(&m_sink)) {}
    ~CQuietCerr() { std::cerr.rdbuf(m_pSaved); }
    CQuietCerr(const CQuietCerr&) = delete;
    CQuietCerr& operator=(const CQuietCerr&) = delete;

private:
    std::stringbuf m_sink;
    std::streambuf* m_pSaved;
};

// JACK clients of one name collide even on different servers, which tests
// running side by side each with a server of their own would meet.
std::string ClientName()
{
    const char* name = std::getenv("ORVANEPROG_JACK_CLIENT_NAME");
    return name && *name ? name : kClientName;
}

std::unique_ptr<RtMidiOut> TryCreate(RtMidi::Api api)
{
    CQuietCerr quiet;
    try {
        return std::make_unique<RtMidiOut>(api, ClientName());
    } catch (...) {
        return nullptr;
    }
}

bool IsCompiled(RtMidi::Api api)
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
        if (m_pSeq) snd_seq_close(m_pSeq);
    }

    bool Start(const std::string& clientName)
    {
        if (snd_seq_open(&m_pSeq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
            m_pSeq = nullptr;
            return false;
        }
        snd_seq_set_client_name(m_pSeq, (clientName + " watch").c_str());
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
            if (result < 0 || !event) break;
            switch (event->type) {
            case SND_SEQ_EVENT_CLIENT_START:
            case SND_SEQ_EVENT_CLIENT_EXIT:
            case SND_SEQ_EVENT_CLIENT_CHANGE:
            case SND_SEQ_EVENT_PORT_START:
            case SND_SEQ_EVENT_PORT_EXIT:
            case SND_SEQ_EVENT_PORT_CHANGE: changed = true; break;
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
class CRtMidiOutput::CAlsaAnnounce {
public:
    bool Start(const std::string&) { return false; }
    const std::vector<int>& Descriptors() const { return m_descriptors; }
    bool Drain() { return false; }

private:
    std::vector<int> m_descriptors;
};
#endif

CRtMidiOutput::CRtMidiOutput()
{
    SilenceLibraries();
    std::string forced;
    if (const char* value = std::getenv("ORVANEPROG_MIDI_API"))
        for (const char* c = value; *c; ++c)
            forced += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));

    // Each API on its own: a default RtMidiOut gives up when there is no ALSA
    // sequencer and never tries JACK.
    if (forced != "jack" && IsCompiled(RtMidi::LINUX_ALSA)) {
        m_pOut = TryCreate(RtMidi::LINUX_ALSA);
        if (m_pOut) m_api = Api::Alsa;
    }
    // Where there is no ALSA, the platform's own API comes before JACK.
    if (!m_pOut && forced != "jack" && !IsCompiled(RtMidi::LINUX_ALSA)) {
        m_pOut = TryCreate(RtMidi::UNSPECIFIED);
        if (m_pOut) m_api = Api::Native;
    }
    if (!m_pOut && forced != "alsa") {
        m_pJack = std::make_unique<CJackMidiOutput>(ClientName());
        MidiPacing pacing = MidiPacing::Auto;
        if (const char* pace = std::getenv("ORVANEPROG_PACE"); pace && ParseMidiPacing(pace, pacing))
            m_pJack->SetPacing(pacing);
        m_api = Api::Jack;
        return;
    }
    if (m_pOut) m_pOut->setErrorCallback(
        [](RtMidiError::Type type, const std::string& text, void* self) {
            OnLibraryError(type, text, self);
        },
        this);
    if (m_api == Api::Alsa) {
        m_pAnnounce = std::make_unique<CAlsaAnnounce>();
        if (!m_pAnnounce->Start(ClientName())) m_pAnnounce.reset();
    }
}

CRtMidiOutput::~CRtMidiOutput()
{
    Close();
    m_pJack.reset();
    m_pAnnounce.reset();
    CQuietCerr quiet;
    try {
        m_pOut.reset();
    } catch (...) {
    }
}

void CRtMidiOutput::OnLibraryError(int type, const std::string& text, void* self)
{
    auto* output = static_cast<CRtMidiOutput*>(self);
    // Warnings count too: where RtMidi only warns, it goes on to send nowhere.
    output->m_bLibraryFailed = true;
    output->m_nLibraryResult = ResultOf(static_cast<RtMidiError::Type>(type));
    output->m_strLastError = text;
}

void CRtMidiOutput::BeginCall()
{
    m_bLibraryFailed = false;
    m_nLibraryResult = kMidiOk;
}

int CRtMidiOutput::EndCall()
{
    return m_bLibraryFailed ? m_nLibraryResult : kMidiOk;
}

int CRtMidiOutput::Fail(int result, const std::string& text)
{
    if (result == kMidiError) m_strLastError = text;
    return result;
}

void CRtMidiOutput::SetKeepConnection(bool keep)
{
    if (m_pJack) m_pJack->SetKeepConnection(keep);
}

bool CRtMidiOutput::GetKeepConnection() const { return m_pJack && m_pJack->GetKeepConnection(); }

uint64_t CRtMidiOutput::DroppedMessages() const { return m_pJack ? m_pJack->DroppedMessages() : 0; }

std::size_t CRtMidiOutput::MaxMessageSize() const { return m_pJack ? m_pJack->MaxMessageSize() : 0; }

bool CRtMidiOutput::IsPaced() const { return m_pJack && m_pJack->IsPaced(); }

bool CRtMidiOutput::Flush(std::size_t* notLeft)
{
    // RtMidi hands every message to the system as it is sent.
    if (m_pJack) return m_pJack->Flush(notLeft);
    return CMidiOutput::Flush(notLeft);
}

void CRtMidiOutput::SetPacing(MidiPacing pacing)
{
    if (m_pJack) m_pJack->SetPacing(pacing);
}

unsigned CRtMidiOutput::GetNumDevs()
{
    if (m_pJack) return m_pJack->GetNumDevs();
    if (!m_pOut) return 0;
    BeginCall();
    try {
        return m_pOut->getPortCount();
    } catch (...) {
        return 0;
    }
}

int CRtMidiOutput::GetDevName(unsigned device, std::string& name)
{
    if (m_pJack) return m_pJack->GetDevName(device, name);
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
    if (listed.empty()) return Fail(kMidiError, "The name of the MIDI output device cannot be read.");
    name = listed;
    return kMidiOk;
}

int CRtMidiOutput::Open(unsigned device)
{
    if (m_pJack) return m_pJack->Open(device);
    if (m_bOpen) return kMidiAllocated;
    std::string name;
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
    if (result == kMidiOk && !m_pOut->isPortOpen())
        result = Fail(kMidiError, "The MIDI output port cannot be opened.");
    if (result != kMidiOk) {
        const std::string text = m_strLastError;
        BeginCall();
        try {
            m_pOut->closePort();
        } catch (...) {
        }
        m_strLastError = text;
        return result;
    }
    m_bOpen = true;
    return kMidiOk;
}

int CRtMidiOutput::OpenByName(const std::string& name)
{
    if (m_pJack) return m_pJack->OpenByName(name);
    if (m_bOpen) return kMidiAllocated;
    // RtMidi opens by number only: the number is looked up just before.
    return OpenListedByName(*this, name);
}

int CRtMidiOutput::Send(const uint8_t* bytes, std::size_t length)
{
    BeginCall();
    try {
        m_pOut->sendMessage(bytes, length);
    } catch (const RtMidiError& e) {
        OnLibraryError(e.getType(), e.getMessage(), this);
    } catch (...) {
        return Fail(kMidiError, "The MIDI message cannot be sent.");
    }
    const int result = EndCall();
    // A rejected message is the device's problem, never the caller's number.
    return result == kMidiOk ? kMidiOk : kMidiError;
}

int CRtMidiOutput::ShortMsg(uint32_t packed)
{
    if (m_pJack) return m_pJack->ShortMsg(packed);
    if (!m_bOpen) return kMidiInvalHandle;
    const ShortMessageBytes message = UnpackShortMessage(packed);
    if (message.length == 0) return Fail(kMidiError, kNoShortMessageText);
    return Send(message.data, message.length);
}

int CRtMidiOutput::PrepareHeader(const uint8_t* data, std::size_t length)
{
    if (m_pJack) return m_pJack->PrepareHeader(data, length);
    if (!m_bOpen) return kMidiInvalHandle;
    if (!data || length == 0) return Fail(kMidiError, kEmptyBufferText);
    m_header.assign(data, data + length);
    m_bPrepared = true;
    return kMidiOk;
}

int CRtMidiOutput::LongMsg()
{
    if (m_pJack) return m_pJack->LongMsg();
    if (!m_bOpen || !m_bPrepared) return kMidiInvalHandle;
    return Send(m_header.data(), m_header.size());
}

int CRtMidiOutput::UnprepareHeader()
{
    if (m_pJack) return m_pJack->UnprepareHeader();
    // The library copies the message as it is sent, so the buffer is never
    // held afterwards and kMidiStillPlaying never comes.
    if (!m_bOpen || !m_bPrepared) return kMidiInvalHandle;
    m_bPrepared = false;
    return kMidiOk;
}

std::string CRtMidiOutput::GetErrorText(int result)
{
    if (m_pJack) return m_pJack->GetErrorText(result);
    return MidiResultText(result, m_strLastError);
}

void CRtMidiOutput::Close()
{
    if (m_pJack) {
        m_pJack->Close();
        return;
    }
    if (!m_bOpen) return;
    m_bOpen = false;
    m_bPrepared = false;
    BeginCall();
    try {
        m_pOut->closePort();
    } catch (...) {
    }
}

void CRtMidiOutput::Sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void CRtMidiOutput::SetChangeHandler(std::function<void()> handler)
{
    if (m_pJack) m_pJack->SetChangeHandler(std::move(handler));
}

std::vector<int> CRtMidiOutput::ChangeDescriptors()
{
    return m_pAnnounce ? m_pAnnounce->Descriptors() : std::vector<int>{};
}

bool CRtMidiOutput::Poll()
{
    if (m_pJack) return m_pJack->Poll();
    return m_pAnnounce && m_pAnnounce->Drain();
}

}  // namespace orv
