// SPDX-License-Identifier: GPL-3.0-or-later
#include "CCommandLineInfo.h"

namespace orv {

// Turns the program's arguments into a shell command, a file name and printer details.
// ParseCommandLine decides whether an argument is a switch and hands it to ParseParam, which
// passes it to ParseFlag or ParseArgument. Both write the same fields, so order counts: what a
// plain argument means depends on what came before it.
void CCommandLineInfo::ParseParam(const QString& param, bool bFlag, bool)
{
    if (bFlag)
        ParseFlag(param);
    else
        ParseArgument(param);
}

void CCommandLineInfo::ParseFlag(const QString& flag)
{
    if (flag == QLatin1String("pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (flag == QLatin1String("p")) {
        m_nShellCommand = FilePrint;
    } else if (flag == QLatin1String("dde")) {
        m_nShellCommand = FileDDE;
    } else if (flag.compare(QLatin1String("Unregister"), Qt::CaseInsensitive) == 0 ||
               flag.compare(QLatin1String("Unregserver"), Qt::CaseInsensitive) == 0) {
        m_nShellCommand = AppUnregister;
    } else if (flag.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0) {
        m_bRunEmbedded = true;
    } else if (flag.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0) {
        m_bRunAutomated = true;
    }
}

void CCommandLineInfo::ParseArgument(const QString& param)
{
    if (m_strFileName.isEmpty()) {
        m_strFileName = param;
        // Only the default command turns into FileOpen; one set by an earlier switch stays, so "-p
        // a.orv" gives FilePrint with a.orv.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
        return;
    }
    if (m_nShellCommand != FilePrintTo) return;
    // The first empty field takes the argument: "-pt a.orv P D X" fills file, printer P, driver D
    // and port X, and a further argument is dropped.
    if (m_strPrinterName.isEmpty())
        m_strPrinterName = param;
    else if (m_strDriverName.isEmpty())
        m_strDriverName = param;
    else if (m_strPortName.isEmpty())
        m_strPortName = param;
}

bool IsKnownSwitch(const QString& name)
{
    // Both lists must agree with ParseFlag: a name handled there but absent here would work after
    // '-' and be taken for a file name after '/'.
    static const char* const kCaseSensitive[] = {"p", "pt", "dde"};
    static const char* const kAnyCase[] = {"Unregister", "Unregserver", "Embedding", "Automation"};
    for (const char* s : kCaseSensitive)
        if (name == QLatin1String(s)) return true;
    for (const char* s : kAnyCase)
        if (name.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // An absolute path begins with '/' too: after '/' only a switch name
        // makes a switch, anything else is a file name.
        const bool bFlag = arg.size() > 1 && (arg[0] == QLatin1Char('-') ||
                                              (arg[0] == QLatin1Char('/') && IsKnownSwitch(arg.mid(1))));
        // A switch loses its first character and a file name keeps it: "/p" arrives as "p",
        // "/tmp/a.orv" arrives whole, and so does a lone "-".
        info.ParseParam(bFlag ? arg.mid(1) : arg, bFlag, i + 1 == arguments.size());
    }
}

}  // namespace orv
