// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program keeps once for the whole process, and what the tests
// change in the process beside it, saved when a test begins and put back
// when it ends, so that no test hands any of it on to the next.

#include "Prompts.h"

#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orv {
class CWinApp;
}  // namespace orv

namespace orv::test {

// Saved and put back: the panel's count of first-time updates and whether
// the MIDI system is still opening, who answers message boxes and file
// dialogs and whether they are cancelled (an end signal), the document's
// recent-file sink and file type, the handlers of the termination signals,
// the environment, the current folder and the C locale. The device (output,
// device byte) is no process state: each test makes its own CDeviceLink.
//
// While it lives, the program's own values start as a program that has just
// started has them: its identity installed (ProgramIdentity), no initial
// update yet, no one answering, no recent-file sink, no file type.
//
// The application object enters itself (AfxGetApp) and takes itself away
// when it goes; one that outlives the test fails the test.
class CProcessState {
public:
    CProcessState();
    ~CProcessState();
    CProcessState(const CProcessState&) = delete;
    CProcessState& operator=(const CProcessState&) = delete;

    // Another start of the program within one test: the panel's next
    // initial update takes the first-time path again.
    static void NewProgramRun();

private:
    int32_t m_nInitCount;
    bool m_bMidiOpening;
    MessageBoxHandler m_boxHandler;
    FileDialogHandler m_dialogHandler;
    bool m_bPromptsCancelled;
    std::function<void(const QString&)> m_recentFileSink;
    QString m_strFilterName;
    QString m_strExtension;
    CWinApp* m_pApp;
    std::vector<std::pair<int, struct sigaction>> m_signals;
    std::vector<std::string> m_environment;  // "NAME=value"
    QString m_strCurrentDir;
    std::string m_strLocale;
};

// The fixture for tests that touch any of it: derive from this, and the
// state is put back once the test's own members are gone.
class CProcessStateTest : public ::testing::Test {
private:
    CProcessState m_processState;
};

}  // namespace orv::test
