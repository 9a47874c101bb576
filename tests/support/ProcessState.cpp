// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessState.h"

#include "CDocument.h"
#include "CWinApp.h"
#include "OrvaneProgView.h"
#include "ProgramIdentity.h"

#include <QDir>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <set>

#include <unistd.h>

// Copies process-wide state into members on construction and writes it back on destruction, so the
// object's lifetime bounds what a test can change. The constructor reads everything first and only
// then resets the program's own values. The environment, signal handlers, folder and locale are
// only recorded and keep their current values until the test changes them.
extern char** environ;

namespace orv::test {
namespace {

// The signals the program answers itself (CWinApp::EnableSignalClose).
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

std::vector<std::string> Environment()
{
    std::vector<std::string> entries;
    for (char** e = environ; e && *e; ++e) entries.emplace_back(*e);
    return entries;
}

// An entry without '=' is its own name, since find then gives npos and substr takes the whole
// string.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

void RestoreEnvironment(const std::vector<std::string>& saved)
{
    std::set<std::string> names;
    for (const std::string& entry : saved) names.insert(NameOf(entry));
    // Environment() returns a copy, which matters because unsetenv changes the environ array while
    // this loop runs.
    for (const std::string& entry : Environment())
        if (!names.count(NameOf(entry))) ::unsetenv(NameOf(entry).c_str());
    for (const std::string& entry : saved) {
        const std::string name = NameOf(entry);
        // The name and its '=' are skipped: "A=1" gives "1" and "A=" gives an empty value.
        const std::string value = entry.size() > name.size() ? entry.substr(name.size() + 1) : std::string();
        const char* now = std::getenv(name.c_str());
        if (!now || value != now) ::setenv(name.c_str(), value.c_str(), 1);
    }
}

}  // namespace

CProcessState::CProcessState()
    : m_nInitCount(COrvaneProgView::s_nInitCount),
      m_bMidiOpening(COrvaneProgView::s_bMidiOpening),
      m_boxHandler(GetMessageBoxHandler()),
      m_dialogHandler(GetFileDialogHandler()),
      m_bPromptsCancelled(ArePromptsCancelled()),
      m_recentFileSink(CDocument::GetRecentFileSink()),
      m_strFilterName(CDocument::FileFilterName()),
      m_strExtension(CDocument::FileExtension()),
      m_pApp(AfxGetApp()),
      m_environment(Environment()),
      m_strCurrentDir(QDir::currentPath()),
      m_strLocale(std::setlocale(LC_ALL, nullptr))
{
    // With a null new action, sigaction only reads the current handler.
    for (int signo : kEndSignals) {
        struct sigaction action {};
        ::sigaction(signo, nullptr, &action);
        m_signals.emplace_back(signo, action);
    }
    // The resets must stay below the initializer list, which has already read the old values.
    NewProgramRun();
    // The program's names, as its start gives them (they never change).
    InstallProgramIdentity();
    COrvaneProgView::s_bMidiOpening = false;
    SetMessageBoxHandler(nullptr);
    SetFileDialogHandler(nullptr);
    SetPromptsCancelled(false);
    CDocument::SetRecentFileSink(nullptr);
    CDocument::SetFileType(QString(), QString());
}

CProcessState::~CProcessState()
{
    // ADD_FAILURE records the failure without returning, so the restoring below still runs.
    if (AfxGetApp() != m_pApp) ADD_FAILURE() << "an application object outlived the test";
    COrvaneProgView::s_nInitCount = m_nInitCount;
    COrvaneProgView::s_bMidiOpening = m_bMidiOpening;
    SetMessageBoxHandler(m_boxHandler);
    SetFileDialogHandler(m_dialogHandler);
    SetPromptsCancelled(m_bPromptsCancelled);
    CDocument::SetRecentFileSink(m_recentFileSink);
    CDocument::SetFileType(m_strFilterName, m_strExtension);
    for (const auto& [signo, action] : m_signals) ::sigaction(signo, &action, nullptr);
    RestoreEnvironment(m_environment);
    QDir::setCurrent(m_strCurrentDir);
    std::setlocale(LC_ALL, m_strLocale.c_str());
}

void CProcessState::NewProgramRun() { COrvaneProgView::s_nInitCount = 0; }

}  // namespace orv::test
