// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The command line as the framework reads it. Arguments that begin with '-',
// and those that begin with '/' followed by a switch name, are switches: "p", "pt" and "dde" are compared case-sensitively,
// the others without regard to case, unknown ones ignored. Only the first
// plain argument is the file name; after "pt" the next three are printer,
// driver and port.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing };

    virtual ~CCommandLineInfo() = default;
    virtual void ParseParam(const QString& param, bool bFlag, bool bLast);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;

private:
    void ParseFlag(const QString& flag);
    void ParseArgument(const QString& param);
};

// Whether name (without its '/' or '-') is one of the switches above.
bool IsKnownSwitch(const QString& name);

// Feeds every argument after the program's name through ParseParam.
void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info);

}  // namespace orv
