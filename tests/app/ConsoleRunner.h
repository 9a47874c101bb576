// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built program as a process and keeps what it printed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace orv::test {

struct CProgramRun {
    int nExitCode = -1;  // -1: it crashed or did not end within the time
    QString strOut;
    QString strErr;
};

inline CProgramRun RunOrvaneProg(const QStringList& args, const QProcessEnvironment& env, int timeoutMs = 30000)
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ORVANEPROG_PATH), args);
    CProgramRun run;
    if (!program.waitForFinished(timeoutMs)) {
        program.kill();
        program.waitForFinished();
    } else if (program.exitStatus() == QProcess::NormalExit) {
        run.nExitCode = program.exitCode();
    }
    run.strOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.strErr = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

}  // namespace orv::test
