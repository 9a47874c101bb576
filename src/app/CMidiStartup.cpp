#include "CMidiStartup.h"

#include "MidiOutput.h"
#include "RtMidiOutput.h"

#include <QMetaObject>

namespace orv {

CMidiStartup::CMidiStartup()
    : m_thread([this] {
          auto output = std::make_unique<CRtMidiOutput>();
          const std::lock_guard<std::mutex> lock(m_mutex);
          m_pOutput = std::move(output);
          m_bOpen = true;
          if (m_pReceiver)
              QMetaObject::invokeMethod(m_pReceiver.get(), [this] { Deliver(); }, Qt::QueuedConnection);
      })
{
}

CMidiStartup::~CMidiStartup()
{
    m_thread.join();
    // A call still queued for the receiver goes with it.
    m_pReceiver.reset();
    if (m_pOutput && &TheMidiOutput() == m_pOutput.get()) SetMidiOutput(nullptr);
}

void CMidiStartup::WhenOpen(std::function<void()> ready)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_ready = std::move(ready);
    // Before the output is open the thread queues the delivery.
    if (!m_pReceiver) m_pReceiver = std::make_unique<QObject>();
    if (m_bOpen) QMetaObject::invokeMethod(m_pReceiver.get(), [this] { Deliver(); }, Qt::QueuedConnection);
}

void CMidiStartup::Deliver()
{
    std::function<void()> ready;
    CMidiOutput* output = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ready = std::move(m_ready);
        m_ready = nullptr;
        output = m_pOutput.get();
    }
    if (!ready || !output) return;
    SetMidiOutput(output);
    ready();
}

}  // namespace orv
