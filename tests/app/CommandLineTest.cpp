// SPDX-License-Identifier: GPL-3.0-or-later
#include "CCommandLineInfo.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Switches begin with '-' or '/'; after '/' only a known switch name makes a
// switch, since the desktop passes absolute paths, which begin with '/'.
TEST(CommandLine, ArgumentsAsTheFrameworkReadsThem)
{
    using SC = CCommandLineInfo::ShellCommand;
    // One row gives the arguments without the program's name, then the command, file name and two
    // flags expected from them.
    struct Case {
        QStringList args;
        SC command;
        const char* file;
        bool bEmbedded;
        bool bAutomated;
    };
    // Letter case counts for some names only: "-DDE" is not "-dde" and leaves FileNew, while
    // "-UNREGSERVER" and "/EMBEDDING" are taken in capitals. A file name turns FileNew into
    // FileOpen but leaves a print command alone, so "a.orv -p" and "-p a.orv" give the same
    // result.
    const Case cases[] = {
        {{}, SC::FileNew, "", false, false},
        {{"/home/u/a.orv"}, SC::FileOpen, "/home/u/a.orv", false, false},
        {{"a.orv", "b.orv"}, SC::FileOpen, "a.orv", false, false},           // only the first
        {{"/p", "/home/u/a.orv"}, SC::FilePrint, "/home/u/a.orv", false, false},
        {{"-p", "a.orv"}, SC::FilePrint, "a.orv", false, false},
        {{"a.orv", "-p"}, SC::FilePrint, "a.orv", false, false},
        {{"-P", "a.orv"}, SC::FileOpen, "a.orv", false, false},              // "p" is case-sensitive
        {{"/P"}, SC::FileOpen, "/P", false, false},                          // so "/P" is a path
        {{"/pt", "a.orv", "printer", "driver", "port"}, SC::FilePrintTo, "a.orv", false, false},
        {{"-dde"}, SC::FileDDE, "", false, false},
        {{"-DDE"}, SC::FileNew, "", false, false},
        {{"/Unregister"}, SC::AppUnregister, "", false, false},
        {{"-UNREGSERVER"}, SC::AppUnregister, "", false, false},
        {{"/unregister", "/embedding"}, SC::AppUnregister, "", true, false},
        {{"-Automation"}, SC::FileNew, "", false, true},
        {{"/EMBEDDING", "a.orv"}, SC::FileOpen, "a.orv", true, false},
        {{"-x", "/nosuchswitch", "a.orv"}, SC::FileOpen, "/nosuchswitch", false, false},
        {{"-x", "a.orv"}, SC::FileOpen, "a.orv", false, false},              // unknown switches are ignored
        {{"/", "a.orv"}, SC::FileOpen, "/", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // A new object for each row, so that no flag or file name carries over from the row
        // before.
        CCommandLineInfo info;
        QStringList arguments = c.args;
        // The parser passes over the first argument as the program's name; without this line
        // "a.orv" alone would be skipped and give FileNew.
        arguments.prepend(QStringLiteral("orvaneprog"));
        ParseCommandLine(arguments, info);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, QString::fromLatin1(c.file));
        // The flags are kept apart from the command: "/unregister /embedding" sets this one and
        // still unregisters.
        EXPECT_EQ(info.m_bRunEmbedded, c.bEmbedded);
        EXPECT_EQ(info.m_bRunAutomated, c.bAutomated);
    }
}

TEST(CommandLine, PrintToTakesPrinterDriverAndPort)
{
    CCommandLineInfo info;
    // The four arguments after the switch are taken by position as file, printer, driver and port;
    // "extra" is a fifth and must not replace any of them.
    ParseCommandLine({"orvaneprog", "-pt", "a.orv", "printer", "driver", "port", "extra"}, info);
    EXPECT_EQ(info.m_strPrinterName, QStringLiteral("printer"));
    EXPECT_EQ(info.m_strDriverName, QStringLiteral("driver"));
    EXPECT_EQ(info.m_strPortName, QStringLiteral("port"));
}

}  // namespace
}  // namespace orv
