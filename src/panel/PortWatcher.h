// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace orv {

class CMidiOutput;

// Keeps an eye on the MIDI system for the panel: news from the output's own
// threads (JACK) comes over to the user-interface thread as one queued call,
// readable announce descriptors (ALSA) are watched here, and a timer polls
// the output a few times a second, so that a server that stopped and came
// back is found again. onChange runs on the user-interface thread, at most
// once per batch of news.
class CPortWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 250;

    CPortWatcher(CMidiOutput& output, std::function<void()> onChange, QObject* parent = nullptr);
    ~CPortWatcher() override;
    CPortWatcher(const CPortWatcher&) = delete;
    CPortWatcher& operator=(const CPortWatcher&) = delete;

    CMidiOutput& Output() const { return m_output; }

private:
    void Check(bool announced);

    CMidiOutput& m_output;
    std::function<void()> m_onChange;
    QTimer m_timer;
    std::vector<std::unique_ptr<QSocketNotifier>> m_notifiers;
    std::atomic<bool> m_bPending{false};
};

}  // namespace orv
