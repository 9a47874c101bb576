// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutput.h"

#include <optional>
#include <string>
#include <vector>

namespace orv {

// One output port as the listing of a moment shows it.
struct ListedPort {
    unsigned device = 0;  // its number in that listing
    std::string name;     // its full name (on JACK "client:port")
};

// The ports listed now, by device number; a device whose name cannot be read
// is left out.
std::vector<ListedPort> ListPorts(CMidiOutput& out);

// The port listed under exactly name; nothing for an empty name.
std::optional<ListedPort> FindListedPort(const std::vector<ListedPort>& listed, const std::string& name);

// The one rule by which a name someone typed names a port: the port listed
// under exactly that name, else the only one whose name contains it in any
// case. Nothing when no port fits, or when several fit by a part (those are
// then in candidates) or asked is empty.
std::optional<ListedPort> MatchPortName(const std::vector<ListedPort>& listed, const std::string& asked,
                                        std::vector<ListedPort>* candidates = nullptr);

// The chosen port. It is its full name; a send opens the port listed under
// exactly that name at that moment and never another. Its device number and
// whether it is available belong to one listing: Locate reads them from it.
struct CChosenPort {
    std::string name;  // empty: no port chosen, and nothing is sent
    int device = -1;   // its number in the listing located in, -1 while not listed there

    bool IsChosen() const { return !name.empty(); }
    bool IsAvailable() const { return device >= 0; }
    // Looks the name up in listed: device becomes its number there, or -1.
    void Locate(const std::vector<ListedPort>& listed);
    // Opens the port by its name now: kMidiBadDeviceId when it is not listed.
    int Open(CMidiOutput& out) const;
};

}  // namespace orv
