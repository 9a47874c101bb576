// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChosenPort.h"

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace orv {

class CMidiInput;
class CMidiOutput;

// The commands that talk with the device and listen to its answers:
// --list-ports --inputs, --find-device, and the input port that --input
// names. Messages go to stdout, errors to stderr; each returns the exit
// code (0 done, 1 failed).
class CDeviceCommands {
    Q_DECLARE_TR_FUNCTIONS(orv::CConsoleCommands)
public:
    // The input's ports (other programs' MIDI outputs), by number.
    static std::vector<ListedPort> ListSources(CMidiInput& input);
    // A port someone typed: its full name, its number in the listing, or a
    // part of its name (any case) that only one listed port has. Nothing,
    // with the reason in error, when none fits or several do.
    static std::optional<ListedPort> ResolveInput(CMidiInput& input, const QString& asked, QString& error);

    static int ListInputs(CMidiOutput& output);
    // Asks each output port in turn (only the one named, with port) and
    // listens on every input port (only the one named, with input); a line
    // a device that answered. margin: a module's time to answer.
    static int FindDevice(CMidiOutput& output, const std::optional<QString>& port,
                          const std::optional<QString>& input, std::chrono::milliseconds margin);
};

}  // namespace orv
