// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orv {

// Which input port the program listens to, and what Device > Input Port
// shows. The choice is by full name and kept in the profile
// (Settings/InputPort): a name, or empty for "None". Never chosen: when the
// chosen output port's client also has exactly one MIDI output port (a
// module's pair, "synth:midi_in" and "synth:midi_out"), that one is
// proposed, shown checked and listened to, but not remembered until the
// user picks it.
struct InputChoice {
    struct Entry {
        std::string name;     // empty: "None"
        bool bAvailable = true;  // false: remembered, not listed now
    };
    std::vector<Entry> entries;  // "None" first, then the listed ports, then a remembered one not listed
    int nChecked = 0;            // the entry in use
    bool bProposed = false;      // the checked entry is a proposal, not a choice

    // The port listened to; empty for none (or one not listed now).
    std::string Listened() const;
};

// The client part of a full port name: up to the first ':'.
std::string ClientOfPort(const std::string& port);

// remembered: the profile's value; nothing when the user never chose.
// outputPort: the output port chosen now (empty for none).
InputChoice ChooseInput(const std::vector<std::string>& listed, const std::optional<std::string>& remembered,
                        const std::string& outputPort);

}  // namespace orv
