// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChosenPort.h"

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace orv {

class CDeviceLink;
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

    static int ListInputs(CDeviceLink& link);
    // Asks each output port in turn (only the one named, with port) and
    // listens on every input port (only the one named, with input); a line
    // a device that answered. margin: a module's time to answer.
    static int FindDevice(CDeviceLink& link, const std::optional<QString>& port,
                          const std::optional<QString>& input, std::chrono::milliseconds margin);

    // The input port a command listens to: the one named, else the one
    // chosen in the window, else the one the window proposes (the output
    // port's client has exactly one output port); nothing, with the reason
    // in error, when there is none.
    static std::optional<ListedPort> ChooseInput(CMidiInput& input, const std::optional<QString>& asked,
                                                 const std::string& outputPort, QString& error);

    // The module behind port and input, with the link's device byte: each block of the
    // setup asked in turn (margin: its time to answer). Both read and write
    // through here.
    struct Reading;
    // --get OUT: what the module holds into the settings file OUT, written
    // only when every request was answered.
    static int Get(CDeviceLink& link, const QString& out, const std::optional<QString>& port,
                   const std::optional<QString>& input, std::chrono::milliseconds margin);
    // --verify: the setup of doc (just sent, or not) against what the module
    // holds; bTypes: the types went as GS macros too.
    static int Verify(CDeviceLink& link, const class COrvaneProgDoc& doc, const std::optional<QString>& port,
                      const std::optional<QString>& input, std::chrono::milliseconds margin, bool bTypes);
};

}  // namespace orv
