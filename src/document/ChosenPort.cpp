// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChosenPort.h"

#include <QString>

namespace orv {

std::vector<ListedPort> ListPorts(CMidiOutput& out)
{
    std::vector<ListedPort> listed;
    const unsigned n = out.GetNumDevs();
    for (unsigned d = 0; d < n; ++d) {
        std::string name;
        // A skipped device leaves a gap, so a position in the result is not a device number: if
        // device 1 of 3 has no readable name, the result holds devices 0 and 2.
        if (out.GetDevName(d, name) == kMidiOk) listed.push_back({d, std::move(name)});
    }
    return listed;
}

std::optional<ListedPort> FindListedPort(const std::vector<ListedPort>& listed, const std::string& name)
{
    if (name.empty()) return std::nullopt;
    for (const ListedPort& p : listed)
        if (p.name == name) return p;
    return std::nullopt;
}

std::optional<ListedPort> MatchPortName(const std::vector<ListedPort>& listed, const std::string& asked,
                                        std::vector<ListedPort>* candidates)
{
    // An exact name wins before parts are tried, so "synth" still finds its port when "synth 2" is
    // listed too.
    if (std::optional<ListedPort> exact = FindListedPort(listed, asked)) return exact;
    // Every name contains the empty string, so without this a single listed port would match an
    // empty request.
    if (asked.empty()) return std::nullopt;
    const QString part = QString::fromStdString(asked);
    std::vector<ListedPort> matches;
    for (const ListedPort& p : listed)
        if (QString::fromStdString(p.name).contains(part, Qt::CaseInsensitive)) matches.push_back(p);
    if (matches.size() == 1) return matches.front();
    // Reached with no match or several, so candidates may be set to an empty list; on the earlier
    // returns it is left untouched.
    if (candidates) *candidates = std::move(matches);
    return std::nullopt;
}

void CChosenPort::Locate(const std::vector<ListedPort>& listed)
{
    const std::optional<ListedPort> port = FindListedPort(listed, name);
    device = port ? static_cast<int>(port->device) : -1;
}

int CChosenPort::Open(CMidiOutput& out) const { return out.OpenByName(name); }

}  // namespace orv
