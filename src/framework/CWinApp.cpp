// SPDX-License-Identifier: GPL-3.0-or-later
#include "CWinApp.h"

#include "AppIdentity.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CSingleDocTemplate.h"
#include "CFormView.h"
#include "Prompts.h"
#include "RegularFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace orv {

namespace {
CWinApp* g_app = nullptr;

#ifdef Q_OS_UNIX
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The self-pipe: the handler only writes the signal's number; the message
// loop reads it. Made once per process and kept.
int g_signalPipe[2] = {-1, -1};
struct sigaction g_previous[sizeof(kEndSignals) / sizeof(kEndSignals[0])];
// Set once the recovery copy is written (or there was nothing to keep): from
// then on a further signal hurries the end instead of waiting for the close.
volatile sig_atomic_t g_bCopySafe = 0;
// While the profile is written, a hurry waits for the write (ended in the
// middle, the program would leave the profile's lock behind, and the next
// start would wait for it); a further signal does not wait.
volatile sig_atomic_t g_nProfileWrites = 0;
volatile sig_atomic_t g_nPendingHurry = 0;

// Ends the program as the previous handler of signo would, now.
void EndNow(int signo)
{
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        if (kEndSignals[i] == signo) ::sigaction(signo, &g_previous[i], nullptr);
    ::raise(signo);
}

extern "C" void OnEndSignalHandler(int signo)
{
    const int saved = errno;
    if (g_bCopySafe) {
        // The document is safe.
        if (g_nProfileWrites > 0 && g_nPendingHurry == 0)
            g_nPendingHurry = signo;
        else
            EndNow(signo);
        errno = saved;
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(signo);
    // Non-blocking: a full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

bool MakeSignalPipe()
{
    if (g_signalPipe[0] >= 0) return true;
    int fds[2];
    if (::pipe(fds) != 0) return false;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    g_signalPipe[0] = fds[0];
    g_signalPipe[1] = fds[1];
    return true;
}
#endif

}  // namespace

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CProfileWrite::CProfileWrite()
{
#ifdef Q_OS_UNIX
    g_nProfileWrites = g_nProfileWrites + 1;
#endif
}

CWinApp::CProfileWrite::~CProfileWrite()
{
#ifdef Q_OS_UNIX
    g_nProfileWrites = g_nProfileWrites - 1;
    if (g_nProfileWrites == 0 && g_nPendingHurry != 0) EndNow(g_nPendingHurry);
#endif
}

CWinApp::CWinApp(const QString& appName) : m_strAppName(appName)
{
    g_app = this;
    SetPromptsCancelled(false);
}

CWinApp::~CWinApp()
{
#ifdef Q_OS_UNIX
    if (m_pSignalNotifier) {
        for (std::size_t i = 0; i < std::size(kEndSignals); ++i) ::sigaction(kEndSignals[i], &g_previous[i], nullptr);
        delete m_pSignalNotifier;
        m_pSignalNotifier = nullptr;
    }
#endif
    m_pTemplate.reset();
    if (g_app == this) {
        g_app = nullptr;
        SetPromptsCancelled(false);
    }
}

int CWinApp::Run()
{
    if (!InitInstance()) {
        ExitInstance();
        return m_nInitExitCode;
    }
    // A signal taken while starting (in a prompt's loop) has ended it already.
    const int code = m_bEnding ? m_nEndExitCode : QApplication::exec();
    const int exitCode = ExitInstance();
    return code != 0 ? code : exitCode;
}

int CWinApp::ExitInstance()
{
    if (m_nShellCommand != CCommandLineInfo::AppUnregister) SaveStdProfileSettings();
    return 0;
}

void CWinApp::EnableSignalClose()
{
#ifdef Q_OS_UNIX
    if (m_pSignalNotifier || !MakeSignalPipe()) return;
    // Bytes left from an earlier application object in this process are old.
    unsigned char stale[64];
    while (::read(g_signalPipe[0], stale, sizeof(stale)) > 0) {
    }
    g_bCopySafe = 0;
    g_nPendingHurry = 0;
    m_pSignalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_pSignalNotifier, &QSocketNotifier::activated, m_pSignalNotifier, [this] { OnSignalPipe(); });
    struct sigaction action {};
    action.sa_handler = OnEndSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) ::sigaction(kEndSignals[i], &action, &g_previous[i]);
#endif
}

void CWinApp::OnSignalPipe()
{
#ifdef Q_OS_UNIX
    unsigned char byte = 0;
    int signo = 0;
    while (::read(g_signalPipe[0], &byte, 1) == 1) signo = byte;
    // Signals that come while the close runs change nothing: the handlers
    // stay until the copy and the settings are written.
    if (signo == 0 || m_bEnding) return;
    OnEndSignal(signo);
#endif
}

void CWinApp::OnEndSignal(int)
{
    m_bEnding = true;
    SetPromptsCancelled(true);
    // Changes that could not be kept anywhere are a failure of the end.
    const CDocument* doc = GetDocument();
    const bool bMustKeep = doc && doc->IsModified();
    m_nEndExitCode = SaveRecoveryCopy() || !bMustKeep ? 0 : 1;
#ifdef Q_OS_UNIX
    // Should the close hang from here on, a further signal ends it.
    g_bCopySafe = 1;
#endif
    // Ends every loop, a modal prompt's included; the frame is not closed,
    // so no save prompt is asked.
    QCoreApplication::exit(m_nEndExitCode);
}

namespace {

void SayOnStderr(const QString& text)
{
    std::fputs((QStringLiteral("orvaneprog: ") + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

#ifdef Q_OS_UNIX
QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Makes folder (and what leads to it) for this user alone; the reason when
// it cannot be had. bMustBeOwn: a folder of a shared place (the system's
// temporary folder), which must be this user's real folder, not a link.
QString PreparePrivateFolder(const QString& folder, bool bMustBeOwn)
{
    const QByteArray name = EncodeFileName(folder);
    if (!bMustBeOwn) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (!QDir().mkpath(parent)) {
            const int error = ::mkdir(EncodeFileName(parent).constData(), 0700) == 0 ? 0 : errno;
            return error ? Reason(error) : QString();
        }
    }
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return Reason(errno);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return Reason(errno);
    if (!S_ISDIR(st.st_mode)) return Reason(ENOTDIR);
    if (bMustBeOwn && (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0))
        return QCoreApplication::translate("orv::CWinApp", "the folder is not this user's own");
    if ((st.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0) return Reason(errno);
    return QString();
}

// A claimed copy ("claimed-PID.orv") whose program is gone: it was killed
// while it asked.
bool IsLeftClaim(const QFileInfo& copy)
{
    bool bNumber = false;
    const qint64 pid = copy.completeBaseName().mid(8).toLongLong(&bNumber);
    if (!bNumber || pid <= 0) return false;
    return pid == QCoreApplication::applicationPid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}
#endif

}  // namespace

QString CWinApp::RecoveryFolder() const
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString folder = qEnvironmentVariable("XDG_STATE_HOME");
    if (folder.isEmpty() || QDir::isRelativePath(folder)) folder = QDir::homePath() + QStringLiteral("/.local/state");
    return folder + QLatin1Char('/') + m_strAppName;
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#endif
}

QStringList CWinApp::RecoveryFolders() const
{
    QStringList folders{RecoveryFolder()};
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) folders << runtime + QLatin1Char('/') + m_strAppName;
    folders << QDir::tempPath() + QStringLiteral("/%1-%2").arg(m_strAppName).arg(::geteuid());
#endif
    folders.removeDuplicates();
    return folders;
}

QString CWinApp::RecoveryCopyPath() const
{
    // One per process: programs ended together (a logout) keep each its own.
    return QDir(RecoveryFolder())
        .filePath(QStringLiteral("recovery-%1").arg(QCoreApplication::applicationPid()) + AppIdentity().strExtension);
}

bool CWinApp::SaveRecoveryCopy()
{
    CDocument* doc = GetDocument();
    if (!doc || !doc->IsModified()) return false;
    const QByteArray content = doc->SavedContent();
    if (content.isEmpty()) {
        SayOnStderr(tr("the unsaved changes could not be kept: the document could not be written."));
        return false;
    }
    const QString name =
        QStringLiteral("recovery-%1").arg(QCoreApplication::applicationPid()) + AppIdentity().strExtension;
    const QStringList folders = RecoveryFolders();
    QStringList failures;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString path = QDir(folders[i]).filePath(name);
        QString reason;
#ifdef Q_OS_UNIX
        // The last place is shared with every user of the machine.
        reason = PreparePrivateFolder(folders[i], i > 0 && i == folders.size() - 1);
#else
        if (!QDir().mkpath(folders[i])) reason = tr("the folder cannot be made");
#endif
        QString message;
        if (reason.isEmpty() && !WriteRegularFile(path, content, message, &reason) && reason.isEmpty())
            reason = message;
        if (reason.isEmpty()) {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            SayOnStderr(tr("the unsaved changes were kept in %1.").arg(DisplayPath(path)));
            return true;
        }
        //: A folder and the system's reason why the recovery copy could not go there.
        failures << tr("%1: %2").arg(DisplayName(QDir::toNativeSeparators(folders[i])), reason);
    }
    //: %1 is one or more "folder: reason" items, separated by "; ".
    SayOnStderr(tr("the unsaved changes could not be kept: %1.").arg(failures.join(QStringLiteral("; "))));
    return false;
}

void CWinApp::OfferRecoveryCopy()
{
    if (!m_pTemplate || !GetDocument()) return;
    // Every place a copy may have gone; the newest first, any others wait
    // for the next starts.
    QFileInfoList copies;
    for (const QString& folder : RecoveryFolders()) {
        for (const QFileInfo& copy : QDir(folder).entryInfoList(
                 {QStringLiteral("recovery*") + AppIdentity().strExtension,
                  QStringLiteral("claimed-*") + AppIdentity().strExtension},
                 QDir::Files | QDir::Hidden)) {
#ifdef Q_OS_UNIX
            if (copy.fileName().startsWith(QLatin1String("claimed-")) && !IsLeftClaim(copy)) continue;
#endif
            copies << copy;
        }
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    const qint64 expected = GetDocument()->SavedContent().size();
    for (const QFileInfo& copy : copies) {
        // Claimed first, so that a program starting beside this one does
        // not ask for the same copy; what it was called comes back when the
        // question goes unanswered.
        const QString original = copy.absoluteFilePath();
        const QString path = QDir(copy.absolutePath())
                                 .filePath(QStringLiteral("claimed-%1").arg(QCoreApplication::applicationPid()) + AppIdentity().strExtension);
        if (original != path && !QFile::rename(original, path)) continue;
        const qint64 size = QFileInfo(path).size();
        if (expected > 0 && size != expected) {
            QFile::remove(path);
            SayOnStderr(tr("%1: the recovery copy holds %2 bytes, not %3; it was removed.")
                            .arg(DisplayPath(original), QString::number(size), QString::number(expected)));
            continue;
        }
        const int answer = AfxMessageBox(
            tr("The last session ended with unsaved changes, which were kept. Restore them?"),
            MB_YESNO | MB_ICONQUESTION);
        // Ended while asking: the copy stays for the next start.
        if (m_bEnding) {
            if (original != path) QFile::rename(path, original);
            return;
        }
        if (answer == IDYES && GetDocument()->SaveModified() && GetDocument()->OnOpenCopy(path)) {
            if (CFormView* view = m_pTemplate->View()) view->OnInitialUpdate();
            GetDocument()->SetModifiedFlag(true);
        }
        if (m_bEnding) {
            if (original != path) QFile::rename(path, original);
            return;
        }
        QFile::remove(path);
        return;
    }
}

void CWinApp::SetRegistryKey(const QString& key) { m_strRegistryKey = key; }

std::unique_ptr<QSettings> CWinApp::OpenProfile() const
{
    if (m_strRegistryKey.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, m_strRegistryKey,
                                       m_strAppName);
}

std::unique_ptr<QLockFile> CWinApp::LockProfile(const QSettings& profile)
{
    if (profile.format() != QSettings::NativeFormat && profile.format() != QSettings::IniFormat) return nullptr;
    const QString file = profile.fileName();
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath())) return nullptr;
    // Not Qt's own ".lock": that one is taken inside every sync.
    auto lock = std::make_unique<QLockFile>(file + QStringLiteral(".merge.lock"));
    if (!lock->tryLock(5000)) return nullptr;
    return lock;
}

void CWinApp::LoadStdProfileSettings(int)
{
    if (auto profile = OpenProfile())
        m_nNumPreviewPages = profile->value(QStringLiteral("Settings/PreviewPages"), 0).toInt();
}

void CWinApp::SaveStdProfileSettings()
{
    const CProfileWrite writing;
    auto profile = OpenProfile();
    if (!profile || m_nNumPreviewPages == 0) return;
    profile->setValue(QStringLiteral("Settings/PreviewPages"), m_nNumPreviewPages);
}

bool CWinApp::Unregister()
{
    auto profile = OpenProfile();
    if (!profile) return false;
    profile->clear();
    profile->sync();
#ifndef Q_OS_WIN
    // A file store is deleted with its organisation folder, if nothing else is in it.
    const QString file = profile->fileName();
    profile.reset();
    QFile::remove(file);
    QFile::remove(file + QStringLiteral(".merge.lock"));
    QDir().rmdir(QFileInfo(file).absolutePath());
#endif
    return true;
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate) { m_pTemplate.reset(docTemplate); }

CDocument* CWinApp::GetDocument() const { return m_pTemplate ? m_pTemplate->Document() : nullptr; }

void CWinApp::OnFileNew()
{
    if (m_pTemplate) m_pTemplate->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    const QString path = CDocument::PromptOpenFileName();
    if (!path.isEmpty()) OpenDocumentFile(path);
}

void CWinApp::OnFileSave()
{
    if (CDocument* doc = GetDocument()) doc->DoFileSave();
}

void CWinApp::OnFileSaveAs()
{
    if (CDocument* doc = GetDocument()) doc->DoSave(QString());
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    return m_pTemplate ? m_pTemplate->OpenDocumentFile(path) : nullptr;
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    m_nShellCommand = info.m_nShellCommand;
    if (!m_pTemplate) return false;
    CDocument* doc = nullptr;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileOpen: doc = m_pTemplate->OpenDocumentFile(info.m_strFileName, false); break;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Opened with the window hidden; nothing handles the print that
        // would follow, so the program ends.
        if (!info.m_strFileName.isEmpty()) doc = m_pTemplate->OpenDocumentFile(info.m_strFileName, false);
        m_pMainWnd = m_pTemplate->Frame();
        m_nInitExitCode = doc ? 0 : 1;
        return false;
    case CCommandLineInfo::AppUnregister:
        Unregister();
        if (!info.m_bRunEmbedded)
            AfxMessageBox(tr(
                "System registry entries have been removed and the INI file (if any) was deleted."));
        m_nInitExitCode = 0;
        return false;
    // "dde" would wait hidden for the shell's open command; here open
    // requests reach any running program, so it starts as without switches.
    default: doc = m_pTemplate->OpenDocumentFile(QString(), false); break;
    }
    m_pMainWnd = m_pTemplate->Frame();
    return doc != nullptr;
}

}  // namespace orv
