// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeliveryReport.h"

#include <algorithm>

namespace orv {

namespace {

// "The JACK server has stopped." as the end of a sentence: "the JACK server
// has stopped". A first word in capitals ("JACK") stays as it is.
QString AsClause(const std::string& reason)
{
    QString text = QString::fromStdString(reason).trimmed();
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    // The second letter decides: "The" becomes "the", "JACK" stays. A text of one letter is left
    // alone.
    if (text.size() > 1 && text[0].isUpper() && !text[1].isUpper()) text[0] = text[0].toLower();
    return text;
}

}  // namespace

// Drops whatever batch was followed before. The closing Update runs on the after counts, so a
// batch that is already settled, was not opened or is not counted has its final state when this
// returns.
void CDeliveryReport::Begin(const std::string& port, std::size_t count, const MidiDelivery& before,
                            const MidiDelivery& after, bool opened)
{
    m_port = port;
    m_bOpened = opened;
    m_bCounted = after.sent != 0;
    m_nFirst = before.sent;
    m_nEnd = after.sent;
    // The output's own difference wins over count: 40 sent before and 52 after make a total of 12.
    m_nTotal = m_bCounted ? static_cast<std::size_t>(after.sent - before.sent) : count;
    m_nLostBefore = before.lost;
    m_nLeft = m_nTotal;
    m_nLost = 0;
    m_reason.clear();
    m_state = State::InFlight;
    Update(after);
}

CDeliveryReport::State CDeliveryReport::Update(const MidiDelivery& now)
{
    if (m_state != State::InFlight) return m_state;
    if (!m_bOpened) {
        m_nLost = m_nTotal;
        m_nLeft = 0;
        m_state = State::Failed;
        return m_state;
    }
    if (!m_bCounted) {
        m_nLeft = 0;
        m_state = State::Sent;
        return m_state;
    }
    // Clamping ignores messages outside the batch. For counts 40 to 52, a settled count of 30
    // leaves 12, 47 leaves 5 and 60 leaves 0. It needs before.sent to be no greater than
    // after.sent.
    const uint64_t settled = std::clamp(now.settled, m_nFirst, m_nEnd);
    m_nLeft = static_cast<std::size_t>(m_nEnd - settled);
    // The inner minimum keeps the unsigned subtraction from wrapping when the lost count is below
    // its starting value; the outer one caps losses at the batch size.
    m_nLost = static_cast<std::size_t>(std::min<uint64_t>(now.lost - std::min(now.lost, m_nLostBefore), m_nTotal));
    if (m_nLost > 0 && !now.reason.empty()) m_reason = now.reason;
    // A loss alone does not end the batch: it fails only once nothing is left to settle.
    if (m_nLeft > 0) return m_state;
    m_state = m_nLost > 0 ? State::Failed : State::Sent;
    return m_state;
}

QString CDeliveryReport::Text() const
{
    const QString port = QString::fromStdString(m_port);
    const int total = static_cast<int>(m_nTotal);
    switch (m_state) {
    case State::Idle: return {};
    case State::InFlight:
        return total == 1 ? tr("Sending 1 message to %1...").arg(port)
                          : tr("Sending %1 messages to %2...").arg(total).arg(port);
    case State::Sent:
        return total == 1 ? tr("Sent 1 message to %1.").arg(port) : tr("Sent %1 messages to %2.").arg(total).arg(port);
    case State::Failed: break;
    }
    if (!m_bOpened) return tr("Nothing was sent: %1 did not open.").arg(port);
    // With 12 messages and 2 lost, this gives "Only 10 of 12".
    const int arrived = static_cast<int>(m_nTotal - m_nLost);
    const QString head = total == 1 ? tr("The message did not reach %1").arg(port)
                                    : tr("Only %1 of %2 messages left for %3").arg(arrived).arg(total).arg(port);
    return m_reason.empty() ? head + QLatin1Char('.') : head + QStringLiteral(": ") + AsClause(m_reason) + QLatin1Char('.');
}

}  // namespace orv
