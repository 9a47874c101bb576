// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace orv {

// The ports the user chose in the window, kept in the running program's
// profile (OpenCurrentProfile) by their full names: the window chooses by
// them at its start, the commands send and listen to them when no port is
// named.
constexpr const char* kOutputPortKey = "Settings/Port";
constexpr const char* kInputPortKey = "Settings/InputPort";  // empty: "None"

// The output port last chosen; empty when none was (or the profile cannot
// be read).
QString RememberedOutputPort();
// Kept at once, so that a crash or a second instance knows it too; the
// store is written only when the name differs from the kept one.
void RememberOutputPort(const QString& name);

// The input port chosen: nothing when none was ever chosen, empty for "None".
std::optional<std::string> RememberedInputPort();
void RememberInputPort(const std::string& name);

}  // namespace orv
