// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortWatcher.h"

#include "MidiOutput.h"

#include <QMetaObject>
#include <QSocketNotifier>

namespace orv {

CPortWatcher::CPortWatcher(CMidiOutput& output, std::function<void()> onChange, QObject* parent)
    : QObject(parent), m_output(output), m_onChange(std::move(onChange))
{
    // Runs on whatever thread the output tells from; a call queued for an
    // object that is gone by then is dropped by Qt.
    m_output.SetChangeHandler([this] {
        if (m_bPending.exchange(true)) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_bPending = false;
                Check(true);
            },
            Qt::QueuedConnection);
    });
    for (int fd : m_output.ChangeDescriptors()) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this] { Check(false); });
        m_notifiers.push_back(std::move(notifier));
    }
    connect(&m_timer, &QTimer::timeout, this, [this] { Check(false); });
    m_timer.start(kPollMs);
}

CPortWatcher::~CPortWatcher()
{
    m_output.SetChangeHandler({});
    m_notifiers.clear();
}

void CPortWatcher::Check(bool announced)
{
    const bool polled = m_output.Poll();
    if ((announced || polled) && m_onChange) m_onChange();
}

}  // namespace orv
