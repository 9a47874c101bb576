// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDeviceReading.h"

#include "InputPump.h"
#include "MidiOutput.h"

#include <QTimer>

namespace orv {

// Drives a setup reader from the event loop with one single-shot timer. Start registers a listener
// and calls Step, which sends a request and arms the timer for its deadline; a completed answer or
// the timeout brings Step back for the next one. When no request is left, or on Cancel, Finish
// removes the listener and calls done.
CDeviceReading::CDeviceReading(CMidiOutput& output, CInputPump& pump, std::string port, uint8_t deviceByte,
                               std::chrono::milliseconds margin, std::function<void(CDeviceReading&)> done)
    : m_output(output),
      m_pump(pump),
      m_strPort(std::move(port)),
      m_pReader(std::make_unique<CGsSetupReader>(deviceByte, StandardSetupBlocks(), margin)),
      m_done(std::move(done))
{
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, [this] { Step(); });
}

CDeviceReading::~CDeviceReading() { m_pump.RemoveListener(m_nListener); }

void CDeviceReading::Start()
{
    if (m_bRunning) return;
    m_bRunning = true;
    m_nListener = m_pump.AddListener([this](const MidiInMessage& message) {
        if (!m_bRunning || !m_pReader->Take(message)) return;
        // The answer is whole (or was refused): the next request goes now.
        if (!m_pReader->Deadline()) m_pTimer->start(0);
    });
    Step();
}

void CDeviceReading::Step()
{
    if (!m_bRunning) return;
    using Clock = CGsSetupReader::Clock;
    const Clock::time_point now = Clock::now();
    if (m_pReader->Deadline() && !m_pReader->Advance(now)) {
        // Rounded up, so 0.4 ms left becomes 1 ms; rounded down it would be 0 and the timer would
        // fire again before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_pReader->Deadline() - now);
        m_pTimer->start(static_cast<int>(left.count()));
        return;
    }
    if (onProgress) onProgress();
    while (const std::vector<uint8_t>* request = m_pReader->Request()) {
        bool sent = m_output.OpenByName(m_strPort) == kMidiOk;
        if (sent) {
            sent = m_output.PrepareHeader(request->data(), request->size()) == kMidiOk && m_output.LongMsg() == kMidiOk;
            m_output.UnprepareHeader();
            m_output.Close();
        }
        if (!sent) {
            // A request that could not be sent is passed over without a wait, and the loop goes on
            // to the next.
            m_pReader->Skip();
            continue;
        }
        m_pReader->Sent(Clock::now());
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*m_pReader->Deadline() - Clock::now());
        m_pTimer->start(static_cast<int>(std::max<long long>(0, wait.count())));
        return;
    }
    Finish();
}

void CDeviceReading::Cancel()
{
    if (!m_bRunning) return;
    m_bCancelled = true;
    Finish();
}

void CDeviceReading::Finish()
{
    m_pTimer->stop();
    m_pump.RemoveListener(m_nListener);
    m_nListener = 0;
    m_bRunning = false;
    // Called last, so the callback already sees IsRunning() false.
    if (m_done) m_done(*this);
}

}  // namespace orv
