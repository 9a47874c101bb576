// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "InputChoice.h"
#include "RememberedPorts.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QActionGroup;
class QMenu;

namespace orv {

class CFrameWnd;
class CMidiInput;

// Device > Input Port: "None" and every MIDI output port of the MIDI
// system (the module's output is one), the one listened to checked; a
// remembered port that is gone stays, marked " (not available)", and is
// listened to again when it is back. The pick is remembered at once
// (Settings/InputPort); a proposal (InputChoice) is listened to but not
// remembered.
class CInputPortMenu : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kInputPortKey = orv::kInputPortKey;

    using InputSource = std::function<CMidiInput*()>;
    using OutputName = std::function<std::string()>;

    // Placed in the menu of the command afterId, right after it.
    CInputPortMenu(CFrameWnd& frame, int afterId, InputSource input, OutputName outputPort);

    QMenu* Menu() const { return m_pMenu; }
    // Lists the ports of this moment and listens as the choice says:
    // when the MIDI system opens, when ports come or go, when the output
    // port changes.
    // bTell: the input is told again even when the port is the same (a
    // search listened elsewhere meanwhile).
    void Apply(bool bTell = false);
    // The user's pick: listened to and remembered; empty for "None".
    void Choose(const std::string& name);
    const InputChoice& Choice() const { return m_choice; }
    // The port listened to now (empty: none).
    std::string Listened() const { return m_choice.Listened(); }

    // The profile's choice: nothing when none was ever made.
    static std::optional<std::string> Remembered();

    // Runs after each Apply and Choose: the status bar shows the input.
    std::function<void()> onChanged;

private:
    void Rebuild();

    QMenu* m_pMenu = nullptr;
    QActionGroup* m_pGroup = nullptr;
    InputSource m_input;
    OutputName m_outputPort;
    InputChoice m_choice;
    std::string m_listening;  // what the input was last told to listen to
    bool m_bToldOnce = false;
};

}  // namespace orv
