// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AlsaSession.h"
#include "MidiInput.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _snd_seq snd_seq_t;

namespace orv {

class CAlsaEventAssembly;

// The MIDI input on the ALSA sequencer, owned by the output on ALSA
// (CRtMidiOutput::Input): a client of its own beside the output's, with one
// port that the chosen sources are subscribed to. Sources are the ports
// that can be read from and subscribed to, the system's and the program's
// own left out, listed in the output's order and named as the output names
// ports (CAlsaSession::ListPortsOf); a name is found as OpenByName finds it
// (CAlsaSession::FindPort). Every event carries the port it came from; one
// assembler per port puts its messages together (CAlsaEventAssembly).
//
// The choice stays: when the output's announcements tell of a change
// (PortsChanged), a chosen port that came back, under another client
// number too, is subscribed again; one not there at Listen is subscribed
// once it comes.
//
// Threading: every operation on the owner's thread. Read drains the
// client's input without waiting; the kernel keeps what comes meanwhile
// (an input that overflows there is counted in DroppedMessages).
class CAlsaMidiInput final : public CMidiInput {
public:
    CAlsaMidiInput();
    ~CAlsaMidiInput() override;
    CAlsaMidiInput(const CAlsaMidiInput&) = delete;
    CAlsaMidiInput& operator=(const CAlsaMidiInput&) = delete;

    // Opens the client ("NAME in") and its port; false, with the reason in
    // the log, when the sequencer gives neither. ownClients: the program's
    // other clients, which are no sources.
    bool Start(const std::string& clientName, const std::vector<int>& ownClients);
    int Client() const;
    // The list of ports may have changed: subscribes the chosen ports
    // whose subscription is gone and that are listed again.
    void PortsChanged();

    unsigned GetNumSources() override;
    int GetSourceName(unsigned source, std::string& name) override;
    int Listen(const std::vector<std::string>& ports) override;
    bool IsListening(const std::string& port) override;
    int ReadyDescriptor() override { return m_nFd; }
    std::vector<MidiInMessage> Read() override;
    uint64_t DroppedMessages() override;

private:
    struct Subscription {
        std::string chosen;  // the name Listen was given
        int client;
        int port;
        bool own;  // made by the input, not found made
    };

    // Today's sources; the names of their addresses kept for the messages.
    std::vector<CAlsaSession::Port> ListSources();
    std::string NameOf(int client, int port);
    bool Stands(int client, int port);
    // Subscribes the port for this chosen name; false when it cannot be.
    bool Subscribe(const std::string& chosen, const CAlsaSession::Port& port);
    void Unsubscribe(const Subscription& sub);
    // Reads what waits and throws it away.
    void Discard();

    snd_seq_t* m_pSeq = nullptr;
    int m_nPort = -1;
    int m_nFd = -1;
    std::vector<int> m_ownClients;
    std::vector<std::string> m_chosen;
    std::vector<Subscription> m_subscriptions;
    std::map<std::pair<int, int>, std::string> m_names;
    std::unique_ptr<CAlsaEventAssembly> m_pAssembly;
};

}  // namespace orv
