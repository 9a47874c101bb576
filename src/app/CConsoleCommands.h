// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChosenPort.h"
#include "DeviceLink.h"
#include "MidiOutput.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

class COrvaneProgDoc;

// The commands that run without a window, in front of the framework's
// command line: --help, --version, --list-ports, --send FILE [--port PORT]
// [--pace cable|none], --export FILE OUT and --import IN OUT, the last three
// with [--device-id N|all] (else the identifier the window keeps). --send
// says "Sent" only once every message has left through the port
// (CMidiOutput::Flush). Messages go to stdout, errors to stderr, each
// error naming the file or the port. Run() returns the exit code: 0 done,
// 1 failed (nothing sent or written), 2 wrong usage.
class CConsoleCommands {
    Q_DECLARE_TR_FUNCTIONS(orv::CConsoleCommands)
public:
    // The output is asked for only by the commands that use MIDI, so that
    // --help and --export never start a MIDI client; it is then installed
    // in the device link.
    using OutputProvider = std::function<CMidiOutput&()>;

    // Whether the arguments (the program's name first) are for these
    // commands: any argument that begins with "--", or "-h" or "-v". All
    // others ("/p", "-p", a file name) are left to the framework.
    static bool IsConsoleCommand(const QStringList& arguments);

    // link: the device the commands work with (not owned, outlives the
    // commands); --device-id, or else the settings, set its device byte,
    // --pace its pacing.
    CConsoleCommands(QStringList arguments, CDeviceLink& link, OutputProvider output);
    ~CConsoleCommands();
    int Run();

    // The port that --send sends to: by full name, by device number, or by
    // a part of its name (any case) that only one listed port has. Without
    // a port asked for, the port last chosen in the window when it is listed, else device
    // 0. Nothing, with the reason in error, when none fits or several do.
    // The names are matched as MatchPortName matches them.
    using PortChoice = ListedPort;
    static std::optional<PortChoice> ResolvePort(CMidiOutput& out, const std::optional<QString>& asked,
                                                 QString& error);

private:
    // The link's output, once the provider's is installed in it.
    CMidiOutput& Output();
    int ListPorts();
    // keep: the document sent, for a verify after it.
    int Send(const QString& file, const std::optional<QString>& port, std::optional<MidiPacing> pacing,
             std::unique_ptr<COrvaneProgDoc>* keep = nullptr);
    // Whether a verify compares the types: only when they went as GS macros.
    bool VerifiesTypes() const { return SendsTypeMacro(m_link.TypeSelect()); }
    int Export(const QString& file, const QString& out);
    int Import(const QString& in, const QString& out);

    QStringList m_arguments;
    CDeviceLink& m_link;
    std::unique_ptr<COrvaneProgDoc> m_verifyDoc;
    OutputProvider m_output;
};

}  // namespace orv
