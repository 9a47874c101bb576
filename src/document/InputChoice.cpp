// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputChoice.h"

#include <algorithm>

namespace orv {

std::string InputChoice::Listened() const
{
    // The index is checked here because nChecked and entries are public and can be changed apart
    // from each other.
    if (nChecked < 0 || nChecked >= static_cast<int>(entries.size())) return {};
    const Entry& e = entries[static_cast<std::size_t>(nChecked)];
    return e.bAvailable ? e.name : std::string();
}

// Without a ':' find gives npos, and substr then returns the whole name as the client.
std::string ClientOfPort(const std::string& port) { return port.substr(0, port.find(':')); }

InputChoice ChooseInput(const std::vector<std::string>& listed, const std::optional<std::string>& remembered,
                        const std::string& outputPort)
{
    InputChoice choice;
    // Entry 0 is "None" and nChecked starts at 0, so each early return of the unchanged choice
    // means "None".
    choice.entries.push_back({});
    for (const std::string& name : listed) choice.entries.push_back({name, true});
    auto entryOf = [&choice](const std::string& name) {
        // The search starts at 1 so that it never lands on "None".
        for (std::size_t i = 1; i < choice.entries.size(); ++i)
            if (choice.entries[i].name == name) return static_cast<int>(i);
        return -1;
    };
    if (remembered) {
        // A remembered empty name is a choice of "None", so no proposal may replace it.
        if (remembered->empty()) return choice;
        int entry = entryOf(*remembered);
        if (entry < 0) {
            choice.entries.push_back({*remembered, false});
            entry = static_cast<int>(choice.entries.size()) - 1;
        }
        choice.nChecked = entry;
        return choice;
    }
    if (outputPort.empty()) return choice;
    const std::string client = ClientOfPort(outputPort);
    const auto sameClient = [&client](const std::string& name) { return ClientOfPort(name) == client; };
    // With two or more ports of the same client, or none, there is no clear partner to propose.
    if (std::count_if(listed.begin(), listed.end(), sameClient) != 1) return choice;
    choice.nChecked = entryOf(*std::find_if(listed.begin(), listed.end(), sameClient));
    choice.bProposed = true;
    return choice;
}

}  // namespace orv
