// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutput.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

// Follows one batch of messages (a restore, a whole setup sent again) from
// the output's delivery counts to its end, and says what the status bar
// shows: the messages still to go while they go, then "Sent N messages to
// PORT." or, when some did not arrive, how many did and why.
class CDeliveryReport {
    Q_DECLARE_TR_FUNCTIONS(orv::CDeliveryReport)
public:
    enum class State { Idle, InFlight, Sent, Failed };

    // count messages to port were sent between the counts before and after;
    // an output that counts nothing (sent 0 throughout) settles them at
    // once. opened false: the port did not open and nothing went.
    void Begin(const std::string& port, std::size_t count, const MidiDelivery& before, const MidiDelivery& after,
               bool opened = true);
    // The state after these counts; Sent and Failed stay until the next Begin.
    State Update(const MidiDelivery& now);
    State GetState() const { return m_state; }

    std::size_t Total() const { return m_nTotal; }
    std::size_t Left() const { return m_nLeft; }
    // What the status bar says of the batch; empty while Idle.
    QString Text() const;

private:
    State m_state = State::Idle;
    std::string m_port;
    std::size_t m_nTotal = 0;
    std::size_t m_nLeft = 0;
    std::size_t m_nLost = 0;
    bool m_bCounted = false;  // the output counts its messages
    bool m_bOpened = true;
    uint64_t m_nFirst = 0;     // the output's count before the batch
    uint64_t m_nEnd = 0;       // and after it
    uint64_t m_nLostBefore = 0;
    std::string m_reason;
};

}  // namespace orv
