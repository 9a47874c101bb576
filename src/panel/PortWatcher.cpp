// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortWatcher.h"

#include "MidiOutput.h"

#include <QMetaObject>
#include <QSocketNotifier>

namespace orv {

CPortWatcher::CPortWatcher(std::function<void()> onChange, QObject* parent)
    : QObject(parent), m_onChange(std::move(onChange))
{
    // The timer runs even with no output set; Check returns at once then.
    connect(&m_timer, &QTimer::timeout, this, [this] { Check(false); });
    m_timer.start(kPollMs);
}

CPortWatcher::CPortWatcher(CMidiOutput& output, std::function<void()> onChange, QObject* parent)
    : CPortWatcher(std::move(onChange), parent)
{
    Watch(&output);
}

CPortWatcher::~CPortWatcher() { Release(); }

void CPortWatcher::Release()
{
    // The handler captures this, so it is taken back before the watcher lets go of the output.
    if (m_pOutput) m_pOutput->SetChangeHandler({});
    m_notifiers.clear();
    m_pOutput = nullptr;
}

bool CPortWatcher::Watch(CMidiOutput* output)
{
    if (output == m_pOutput) return false;
    // This calls into the output watched before, which must therefore still exist.
    Release();
    m_pOutput = output;
    if (!m_pOutput) return true;
    // Runs on whatever thread the output tells from; a call queued for an
    // object that is gone by then is dropped by Qt.
    m_pOutput->SetChangeHandler([this] {
        // Calls made while a check is queued are dropped: three in a row lead to one Check.
        if (m_bPending.exchange(true)) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the check, so that a change told during it queues another.
                m_bPending = false;
                Check(true);
            },
            Qt::QueuedConnection);
    });
    for (int fd : m_pOutput->ChangeDescriptors()) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this] { Check(false); });
        m_notifiers.push_back(std::move(notifier));
    }
    return true;
}

void CPortWatcher::Check(bool announced)
{
    if (!m_pOutput) return;
    // Polled first, on its own line: inside the condition an announced change would skip the call.
    const bool polled = m_pOutput->Poll();
    if ((announced || polled) && m_onChange) m_onChange();
}

}  // namespace orv
