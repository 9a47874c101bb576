// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiInput.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace orv {

// Reads the MIDI input on the window thread when its descriptor says that
// messages wait (no timer), and hands each whole message to everyone who
// listens: the status bar's light, a search for devices, a read-back.
class CInputPump : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(const MidiInMessage&)>;

    CInputPump();
    ~CInputPump() override;

    // Reads this input from now on (nullptr: none). Call again when the
    // input's descriptor may have changed (the MIDI system came back).
    void Watch(CMidiInput* input);
    CMidiInput* Input() const { return m_pInput; }

    // Returns a key for RemoveListener. A listener may add or remove
    // listeners, itself included, while it runs.
    int AddListener(Listener listener);
    void RemoveListener(int key);

    // Reads what waits now and hands it on (the descriptor's handler).
    void ReadNow();

private:
    CMidiInput* m_pInput = nullptr;
    int m_nDescriptor = -1;
    std::unique_ptr<QSocketNotifier> m_pNotifier;
    std::map<int, Listener> m_listeners;
    int m_nNextKey = 1;
};

}  // namespace orv
