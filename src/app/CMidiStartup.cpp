// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMidiStartup.h"

#include "CWinApp.h"
#include "DeviceLink.h"
#include "MidiOutput.h"

#include <QMetaObject>

namespace orv {

CMidiStartup::~CMidiStartup()
{
    if (m_thread.joinable()) m_thread.join();
    // A call still queued for the receiver goes with it.
    m_pReceiver.reset();
}

void CMidiStartup::WhenOpen(CDeviceLink& link, std::function<void()> ready)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ready = std::move(ready);
        m_pLink = m_ready ? &link : nullptr;
    }
    if (m_pReceiver || !m_ready) return;  // begun already, or not wanted
    m_pReceiver = std::make_unique<QObject>();
    m_thread = std::thread([this, receiver = m_pReceiver.get()] {
        // The MIDI system's own threads start from here and inherit this.
        CWinApp::BlockEndSignals();
        std::unique_ptr<CMidiOutput> output(m_create());
        // The first listing opens the session (on JACK: client open and
        // activate), so that the panel finds it standing.
        output->GetNumDevs();
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pOutput = std::move(output);
        QMetaObject::invokeMethod(receiver, [this] { Deliver(); }, Qt::QueuedConnection);
    });
}

void CMidiStartup::Deliver()
{
    std::function<void()> ready;
    CDeviceLink* link = nullptr;
    CMidiOutput* output = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ready = std::move(m_ready);
        m_ready = nullptr;
        link = m_pLink;
        m_pLink = nullptr;
        output = m_pOutput.get();
    }
    if (!ready || !link || !output) return;
    // From here on the window's thread uses it: it never waits for the
    // MIDI system to answer.
    output->SetWaitForSystem(false);
    link->SetOutput(output);
    ready();
}

}  // namespace orv
