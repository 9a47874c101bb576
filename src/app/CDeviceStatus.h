// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DeliveryReport.h"
#include "OrvaneProgDoc.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QTimer;

namespace orv {

class CDeviceLink;
class CInputPump;
class CStatusBar;

// What the status bar says of the device: the end of each restore ("Sent
// 335 messages to synth:midi_in." or how many left and why, the same line
// in the log), the messages still to go while a paced one goes out, losses
// the output reports of other sends, and at the right end the ports and the
// device ID with the lights for messages in and out. It watches the link's
// delivery counts a few times a second; it never waits on the MIDI system.
class CDeviceStatus : public QObject {
    Q_OBJECT
public:
    using Names = std::function<QString()>;

    CDeviceStatus(CStatusBar& bar, CDeviceLink& link, CInputPump& pump, Names outputPort, Names inputPort);
    ~CDeviceStatus() override;

    // A restore went out (COrvaneProgDoc::onRestoreSent).
    void OnRestoreSent(const COrvaneProgDoc::RestoreSent& sent);
    // Reads the counts and the names now (the timer's work).
    void Update();
    // Says text (a failure in the bar's warning form) and logs it.
    void Say(const QString& text, bool failure);

    const CDeliveryReport& Report() const { return m_report; }
    // Runs when the chosen output port is another than before (the input's
    // proposal follows it).
    std::function<void()> onOutputChanged;

private:
    CStatusBar& m_bar;
    CDeviceLink& m_link;
    CInputPump& m_pump;
    Names m_outputPort;
    Names m_inputPort;
    int m_nListener = 0;
    QTimer* m_pTimer = nullptr;
    CDeliveryReport m_report;
    bool m_bReportSaid = true;       // the report's end has been said
    uint64_t m_nSentSeen = 0;        // for the out light
    uint64_t m_nLostSeen = 0;        // losses already told
    QString m_strOutputSeen;
    uint64_t m_nFlightStart = 0;     // ms since the epoch a batch began, for the progress bar
};

}  // namespace orv
