// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CCommandLineInfo.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>


class QSettings;
class QSocketNotifier;

namespace orv {

class CDocument;
class CFrameWnd;
class CSingleDocTemplate;

// Command ids of the framework's standard commands.
enum : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_FILE4 = 57619,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

// The application object: start-up (InitInstance), the one document
// template, the standard file commands, and the message loop.
class CWinApp {
    Q_DECLARE_TR_FUNCTIONS(orv::CWinApp)
public:
    explicit CWinApp(const QString& appName);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance() = 0;
    // Writes the profile settings, except after "Unregister".
    virtual int ExitInstance();
    // InitInstance, then the message loop while it returned true. A start-up
    // that ends by design (print, unregister) exits with 0, a failed one with 1.
    int Run();

    // Profile settings go to the user's native store under this key and the
    // application name: the registry on Windows, the XDG configuration
    // folder on Linux.
    void SetRegistryKey(const QString& key);
    // The profile store (OpenProfileStore); null before SetRegistryKey.
    // While the application lives, OpenCurrentProfile opens this one.
    std::unique_ptr<QSettings> OpenProfile() const;
    // Held while the profile is merged. The system lets go of it when the
    // program ends in any way, a kill included, so no lock is ever stale.
    class CProfileLock {
    public:
        CProfileLock() = default;
        ~CProfileLock();
        CProfileLock(const CProfileLock&) = delete;
        CProfileLock& operator=(const CProfileLock&) = delete;

    private:
        friend class CWinApp;
        int m_fd = -1;
        std::unique_ptr<QLockFile> m_pLockFile;  // where there is no flock
    };
    // Several programs may share the profile: a read, merge and write of it
    // holds this lock, on a file beside the store ("NAME.merge.lock"), put in
    // lock. Waits a few seconds at most for another program. False, said on
    // stderr, when the wait was in vain or the lock cannot be had: the
    // caller then merges and writes nothing (the changes wait for the next
    // write). True with no lock where the store is no file.
    static bool LockProfile(const QSettings& profile, CProfileLock& lock);
    // Lives while the profile is written (before the lock is taken, until
    // the store is closed): an end signal that would end the program at
    // once waits for it to go, a further one does not.
    class CProfileWrite {
    public:
        CProfileWrite();
        ~CProfileWrite();
        CProfileWrite(const CProfileWrite&) = delete;
        CProfileWrite& operator=(const CProfileWrite&) = delete;
    };
    // Reads "PreviewPages" from "Settings"; writes it back when it is not 0.
    virtual void LoadStdProfileSettings(int nMaxMRU = 4);
    virtual void SaveStdProfileSettings();
    // Removes the profile settings (the store itself where it is a file).
    virtual bool Unregister();

    void AddDocTemplate(CSingleDocTemplate* docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_pTemplate.get(); }
    CDocument* GetDocument() const;

    // The standard file commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    virtual CDocument* OpenDocumentFile(const QString& path);

    // Termination signals (SIGTERM, SIGHUP, SIGINT) end the program as an
    // ordinary close does, from the message loop: the modified document is
    // kept as the recovery copy first (no one may be there to answer a save
    // prompt), then the loop ends and ExitInstance writes the settings. A
    // prompt or dialog that is up is cancelled, and so is what it was asked
    // for. The handlers stay until the application object goes; signals
    // that come before the copy is written change nothing, one that comes
    // after it ends the program at once (a close that hangs), as the
    // previous handler would. The program then exits with 0, or with 1 when
    // unsaved changes could not be kept anywhere.
    // A signal that was ignored when the program started (nohup) stays
    // ignored. The calling thread takes the signals from here on.
    void EnableSignalClose();
    // Blocks the end signals in the calling thread. The program calls it
    // first thing in main, so that every thread started from there has them
    // blocked, and at the start of every thread of its own; only the window
    // thread takes them (EnableSignalClose).
    static void BlockEndSignals();
    // Called on the user-interface thread for a termination signal.
    virtual void OnEndSignal(int signo);
    bool IsEnding() const { return m_bEnding; }

    // Where a modified document is kept when the program is ended without a
    // chance to save it: the user's state folder (XDG_STATE_HOME, by default
    // ~/.local/state, then the application name; the application's local
    // data folder where there is no XDG).
    QString RecoveryFolder() const;
    // The places tried in order: the state folder, then
    // $XDG_RUNTIME_DIR/NAME, then NAME-UID in the system's temporary folder
    // (this user's own, mode 0700); then the fresh folders NAME-UID-XXXXXX
    // there, which a copy goes to when every other place refused it.
    QStringList RecoveryFolders() const;
    // This process's recovery copy in the state folder, "recovery-PID.orv".
    QString RecoveryCopyPath() const;
    // Writes the modified document to the first of RecoveryFolders that
    // takes it and says on stderr where it went, or that none could be
    // written and why; false when there is nothing to keep or it could not
    // be written.
    bool SaveRecoveryCopy();
    // At start, when a recovery copy exists in any of RecoveryFolders, asks
    // whether to restore the newest ("recovery*.orv", and a complete copy a
    // kill left under its save's temporary name; the others are offered at
    // later starts). Only this user's own folders (no link, no one else may
    // write them) and own regular files count, opened without following
    // links; another folder is named on stderr and skipped. The copy is
    // claimed first (renamed "claimed-PID.orv" under a lock held while
    // asking), so that only one program asks for it; a claim whose lock is
    // free is offered again. A copy whose size is not a document's is removed
    // with a line on stderr and not offered. Yes loads
    // it over the current document, which becomes untitled and modified and
    // is shown and sent again; No discards it. A copy that fails to load is
    // discarded after its message. Ended while asking, the copy keeps its
    // name for the next start.
    void OfferRecoveryCopy();

    // Carries out the parsed command line: a new document, the named file,
    // a print (file opened hidden, nothing prints) or an unregister. False
    // ends the program.
    virtual bool ProcessShellCommand(CCommandLineInfo& info);
    CCommandLineInfo::ShellCommand GetShellCommand() const { return m_nShellCommand; }

    CFrameWnd* m_pMainWnd = nullptr;
    QString m_strAppName;
    QString m_strRegistryKey;
    int m_nNumPreviewPages = 0;

protected:
    // Exit code when InitInstance returns false.
    int m_nInitExitCode = 1;

private:
    void OnSignalPipe();

    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    QSocketNotifier* m_pSignalNotifier = nullptr;
    bool m_bEnding = false;
    // 1 when an end signal found changes it could not keep.
    int m_nEndExitCode = 0;
    CCommandLineInfo::ShellCommand m_nShellCommand = CCommandLineInfo::FileNew;
};

CWinApp* AfxGetApp();

}  // namespace orv
