// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputPump.h"

#include <QSocketNotifier>

namespace orv {

// Ties a socket notifier to the watched input's descriptor, and passes what is read to the
// listeners in ascending key order.
CInputPump::CInputPump() = default;
CInputPump::~CInputPump() = default;

void CInputPump::Watch(CMidiInput* input)
{
    const int descriptor = input ? input->ReadyDescriptor() : -1;
    // The same input with a new descriptor gets past this and receives a new notifier.
    if (input == m_pInput && descriptor == m_nDescriptor) return;
    m_pNotifier.reset();
    m_pInput = input;
    m_nDescriptor = descriptor;
    // The input stays stored even without a descriptor, so a direct ReadNow() still reads it.
    if (descriptor < 0) return;
    m_pNotifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(m_pNotifier.get(), &QSocketNotifier::activated, this, [this] { ReadNow(); });
}

int CInputPump::AddListener(Listener listener)
{
    const int key = m_nNextKey++;
    m_listeners.emplace(key, std::move(listener));
    return key;
}

void CInputPump::RemoveListener(int key) { m_listeners.erase(key); }

void CInputPump::ReadNow()
{
    if (!m_pInput) return;
    for (const MidiInMessage& message : m_pInput->Read()) {
        // A copy: a listener may change who listens.
        const std::map<int, Listener> listeners = m_listeners;
        // The lookup skips a listener removed earlier in this round; one added meanwhile first
        // hears the next message.
        for (const auto& [key, listener] : listeners)
            if (m_listeners.count(key)) listener(message);
    }
}

}  // namespace orv
