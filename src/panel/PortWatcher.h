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
//
// The watcher watches one output at a time, the one it was last told of
// (Watch), and touches no other: the output that replaces it is made known
// through Watch while the one watched still stands, and the one watched
// must outlive the watcher unless Watch(nullptr) let it go first.
class CPortWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 250;

    explicit CPortWatcher(std::function<void()> onChange, QObject* parent = nullptr);
    CPortWatcher(CMidiOutput& output, std::function<void()> onChange, QObject* parent = nullptr);
    ~CPortWatcher() override;
    CPortWatcher(const CPortWatcher&) = delete;
    CPortWatcher& operator=(const CPortWatcher&) = delete;

    // Stops the news of the output watched so far and watches output from
    // now on (nothing for nullptr). True when it is another output than before.
    bool Watch(CMidiOutput* output);
    CMidiOutput* Output() const { return m_pOutput; }

private:
    void Check(bool announced);
    void Release();

    CMidiOutput* m_pOutput = nullptr;
    std::function<void()> m_onChange;
    QTimer m_timer;
    std::vector<std::unique_ptr<QSocketNotifier>> m_notifiers;
    std::atomic<bool> m_bPending{false};
};

}  // namespace orv
