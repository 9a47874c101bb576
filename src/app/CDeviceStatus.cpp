// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDeviceStatus.h"

#include "CStatusBar.h"
#include "DeviceLink.h"
#include "GsMessages.h"
#include "InputPump.h"
#include "MidiLog.h"

#include <QDateTime>
#include <QTimer>

namespace orv {

namespace {

// How often the counts are read: often enough for a light and a progress
// bar, rare enough to cost nothing.
constexpr int kUpdateMs = 50;
// A batch still going out after this long shows the progress bar.
constexpr int64_t kProgressAfterMs = 100;

// Keeps the status bar in step with the MIDI traffic by polling: every 50 ms Update compares the
// link's delivery counts with those last seen, and flashes the light, shows progress or reports
// losses. OnRestoreSent opens a batch in the delivery report, and later updates follow it to its
// final message. The seen counts decide what is news, so each must move on once its change has
// been shown. Incoming messages arrive through a pump listener instead, which is removed on
// destruction.
int64_t NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

CDeviceStatus::CDeviceStatus(CStatusBar& bar, CDeviceLink& link, CInputPump& pump, Names outputPort,
                             Names inputPort)
    : QObject(&bar), m_bar(bar), m_link(link), m_pump(pump), m_outputPort(std::move(outputPort)),
      m_inputPort(std::move(inputPort))
{
    m_nListener = m_pump.AddListener([this](const MidiInMessage&) { m_bar.FlashIn(); });
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kUpdateMs);
    connect(m_pTimer, &QTimer::timeout, this, [this] { Update(); });
    m_pTimer->start();
    // The counts so far are the starting point, so traffic from before this object is neither
    // flashed nor reported as lost.
    const MidiDelivery d = m_link.Output().Delivery();
    m_nSentSeen = d.sent;
    m_nLostSeen = d.lost;
    Update();
}

CDeviceStatus::~CDeviceStatus() { m_pump.RemoveListener(m_nListener); }

void CDeviceStatus::Say(const QString& text, bool failure)
{
    m_bar.SetMessage(text, failure ? CStatusBar::Severity::Failure : CStatusBar::Severity::Info);
    if (failure)
        qCInfo(MidiLog, "%s", text.toLocal8Bit().constData());
    else
        qCDebug(MidiLog, "%s", text.toLocal8Bit().constData());
}

void CDeviceStatus::OnRestoreSent(const COrvaneProgDoc::RestoreSent& sent)
{
    m_report.Begin(sent.port, sent.nMessages, sent.before, sent.after, sent.bOpened);
    m_bReportSaid = false;
    m_nFlightStart = static_cast<uint64_t>(NowMs());
    // Losses before this batch were told or belong to no batch.
    m_nLostSeen = std::max(m_nLostSeen, sent.before.lost);
    Update();
}

void CDeviceStatus::Update()
{
    CMidiOutput& out = m_link.Output();
    const MidiDelivery d = out.Delivery();
    // Tested for a change, not counted: several messages within one interval give one flash.
    if (d.sent != m_nSentSeen) {
        m_nSentSeen = d.sent;
        m_bar.FlashOut();
    }
    const CDeliveryReport::State state = m_report.Update(d);
    if (state == CDeliveryReport::State::InFlight) {
        // A batch that is done within 100 ms shows no bar, just its final report.
        if (NowMs() - static_cast<int64_t>(m_nFlightStart) >= kProgressAfterMs) {
            m_bar.SetProgress(static_cast<int>(m_report.Left()), static_cast<int>(m_report.Total()));
            m_bar.SetMessage(m_report.Text());
        }
    } else if (!m_bReportSaid) {
        m_bReportSaid = true;
        m_bar.HideProgress();
        Say(m_report.Text(), state == CDeliveryReport::State::Failed);
        // The report has covered the losses up to here, so the branch below does not tell them a
        // second time.
        m_nLostSeen = d.lost;
    } else if (d.lost > m_nLostSeen) {
        // A loss outside a restore: a change, or what a change of port
        // flushed, that did not arrive.
        const uint64_t lost = d.lost - m_nLostSeen;
        // Moved up before the message is shown, so each loss is told once: with 3 seen and 5 now,
        // 2 are reported and the next update starts from 5.
        m_nLostSeen = d.lost;
        const QString port = m_outputPort();
        QString text = lost == 1 ? tr("A message did not reach %1").arg(port)
                                 : tr("%1 messages did not reach %2").arg(lost).arg(port);
        Say(d.reason.empty() ? text + QLatin1Char('.') : text + QStringLiteral(": ") + QString::fromStdString(d.reason),
            true);
    }

    // Repeated at every update, so that the pump follows the link's current input.
    m_pump.Watch(m_link.Input());
    const QString output = m_outputPort();
    if (output != m_strOutputSeen) {
        m_strOutputSeen = output;
        if (onOutputChanged) onOutputChanged();
    }
    const QString input = m_inputPort();
    const QString id = QString::fromStdString(GsDeviceIdText(m_link.DeviceByte()));
    const QString text = tr("Out: %1  In: %2  ID %3")
                             .arg(output.isEmpty() ? tr("none") : output, input.isEmpty() ? tr("none") : input, id);
    // Set only when it differs, since this runs twenty times a second.
    if (m_bar.DeviceText() != text) m_bar.SetDeviceText(text);
}

}  // namespace orv
