// SPDX-License-Identifier: GPL-3.0-or-later
#include "CWinApp.h"

#include "AppIdentity.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CSingleDocTemplate.h"
#include "CFormView.h"
#include "ProfileStore.h"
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
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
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
// Which of them have our handler: one ignored at start (nohup) stays ignored.
bool g_bHandled[sizeof(kEndSignals) / sizeof(kEndSignals[0])] = {};
// Lock-free atomics, so that the handler and the window thread agree
// whichever thread the signal reaches.
static_assert(std::atomic<int>::is_always_lock_free);
// Set once the recovery copy is written (or there was nothing to keep): from
// then on a further signal hurries the end instead of waiting for the close.
std::atomic<int> g_bCopySafe{0};
// While the profile is written, a hurry waits for the write (ended in the
// middle, the program would leave the profile's lock behind, and the next
// start would wait for it); a further signal does not wait.
std::atomic<int> g_nProfileWrites{0};
std::atomic<int> g_nPendingHurry{0};

sigset_t EndSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signo : kEndSignals) sigaddset(&set, signo);
    return set;
}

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
    if (g_bCopySafe.load()) {
        // The document is safe.
        int none = 0;
        if (g_nProfileWrites.load() == 0 || !g_nPendingHurry.compare_exchange_strong(none, signo)) EndNow(signo);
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
    ++g_nProfileWrites;
#endif
}

CWinApp::CProfileWrite::~CProfileWrite()
{
#ifdef Q_OS_UNIX
    if (--g_nProfileWrites == 0 && g_nPendingHurry.load() != 0) EndNow(g_nPendingHurry.load());
#endif
}

void CWinApp::BlockEndSignals()
{
#ifdef Q_OS_UNIX
    const sigset_t set = EndSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
#endif
}

CWinApp::CWinApp(const QString& appName) : m_strAppName(appName)
{
    g_app = this;
    // The profile of whichever application object is the running one.
    SetCurrentProfileOpener([]() -> std::unique_ptr<QSettings> {
        CWinApp* app = AfxGetApp();
        return app ? app->OpenProfile() : nullptr;
    });
    SetPromptsCancelled(false);
}

CWinApp::~CWinApp()
{
#ifdef Q_OS_UNIX
    if (m_pSignalNotifier) {
        for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
            if (g_bHandled[i]) ::sigaction(kEndSignals[i], &g_previous[i], nullptr);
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
    g_bCopySafe.store(0);
    g_nPendingHurry.store(0);
    m_pSignalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_pSignalNotifier, &QSocketNotifier::activated, m_pSignalNotifier, [this] { OnSignalPipe(); });
    struct sigaction action {};
    action.sa_handler = OnEndSignalHandler;
    // One handler at a time: a second signal waits for the first to return.
    action.sa_mask = EndSignalSet();
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        g_bHandled[i] = false;
        if (::sigaction(kEndSignals[i], nullptr, &g_previous[i]) != 0) continue;
        // Ignored by whoever started the program (nohup): so it stays.
        if (!(g_previous[i].sa_flags & SA_SIGINFO) && g_previous[i].sa_handler == SIG_IGN) continue;
        g_bHandled[i] = ::sigaction(kEndSignals[i], &action, nullptr) == 0;
    }
    // This thread takes them; every other thread has them blocked (see
    // BlockEndSignals), so the hurry logic runs where it expects to.
    const sigset_t set = EndSignalSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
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
    g_bCopySafe.store(1);
#endif
    // Ends every loop, a modal prompt's included; the frame is not closed,
    // so no save prompt is asked.
    QCoreApplication::exit(m_nEndExitCode);
}

namespace {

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

// The system's temporary folder. Qt gives none for a TMPDIR that is not
// there; that one is named then, so that nothing goes to "/NAME-UID".
QString TempFolder()
{
    const QString tmp = QDir::tempPath();
    return tmp.isEmpty() ? QDir::cleanPath(qEnvironmentVariable("TMPDIR")) : tmp;
}

// Whether recovery copies in folder may be trusted: this user's own real
// folder, not a link, that no one else may write. Empty when they may (or
// the folder is not there), else the reason.
QString ForeignFolderReason(const QByteArray& folder, bool& bThere)
{
    struct stat st {};
    bThere = ::lstat(folder.constData(), &st) == 0;
    if (!bThere) return QString();
    if (S_ISLNK(st.st_mode)) return QCoreApplication::translate("orv::CWinApp", "it is a symbolic link");
    if (!S_ISDIR(st.st_mode)) return Reason(ENOTDIR);
    if (st.st_uid != ::geteuid()) return QCoreApplication::translate("orv::CWinApp", "the folder is not this user's own");
    if (st.st_mode & 022) return QCoreApplication::translate("orv::CWinApp", "others may write in the folder");
    return QString();
}

// Opens the entry of folder without following a link, and only when it is
// this user's regular file with one name; -1 otherwise.
int OpenOwnFile(int dirFd, const char* name)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A copy left under a save's temporary name ("recovery-PID.orv.orvsave-XXXXXX"):
// the program was killed between writing it and giving it its name.
bool IsLeftTempCopy(const QString& name, const QString& extension)
{
    const QString marker = extension + QStringLiteral(".orvsave-");
    const qsizetype at = name.indexOf(marker);
    return name.startsWith(QLatin1String("recovery")) && at > 0 && name.size() == at + marker.size() + 6;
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
    const QString shared = QStringLiteral("%1-%2").arg(m_strAppName).arg(::geteuid());
    const QString tmp = TempFolder();
    folders << tmp + QLatin1Char('/') + shared;
    // The fresh folders made when every other place was refused.
    for (const QString& fresh : QDir(tmp).entryList({shared + QStringLiteral("-??????")}, QDir::Dirs | QDir::Hidden))
        folders << tmp + QLatin1Char('/') + fresh;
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
    QStringList folders = RecoveryFolders();
#ifdef Q_OS_UNIX
    // The places to write are the first three; fresh folders are only read.
    const QString shared = TempFolder() + QStringLiteral("/%1-%2").arg(m_strAppName).arg(::geteuid());
    folders = folders.mid(0, folders.indexOf(shared) + 1);
#endif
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
#ifdef Q_OS_UNIX
    // Every place refused (the shared one may be another user's): a fresh
    // folder of this user's own, which the next start finds.
    const QByteArray pattern = EncodeFileName(shared) + "-XXXXXX";
    QByteArray fresh = pattern;
    if (::mkdtemp(fresh.data())) {
        const QString path = QDir(DecodeFileName(fresh)).filePath(name);
        QString message;
        if (WriteRegularFile(path, content, message)) {
            ::chmod(EncodeFileName(path).constData(), 0600);
            SayOnStderr(tr("the unsaved changes were kept in %1.").arg(DisplayPath(path)));
            return true;
        }
        ::rmdir(fresh.constData());
        failures << tr("%1: %2").arg(DisplayName(DecodeFileName(fresh)), message.section(QLatin1Char('\n'), 0, 0));
    } else {
        failures << tr("%1: %2").arg(DisplayName(DecodeFileName(pattern)), Reason(errno));
    }
#endif
    //: %1 is one or more "folder: reason" items, separated by "; ".
    SayOnStderr(tr("the unsaved changes could not be kept: %1.").arg(failures.join(QStringLiteral("; "))));
    return false;
}

void CWinApp::OfferRecoveryCopy()
{
    if (!m_pTemplate || !GetDocument()) return;
    const QString extension = AppIdentity().strExtension;
    struct Copy {
        QString folder, name;
        qint64 nModified;
    };
    std::vector<Copy> copies;
    // Every place a copy may have gone; the newest first, any others wait
    // for the next starts.
    for (const QString& folder : RecoveryFolders()) {
#ifdef Q_OS_UNIX
        // Only copies in this user's own folders, read as they are written:
        // a copy another user could have put there is no copy of ours.
        bool bThere = false;
        const QString foreign = ForeignFolderReason(EncodeFileName(folder), bThere);
        if (!bThere) continue;
        if (!foreign.isEmpty()) {
            SayOnStderr(tr("%1: %2; no recovery copy is taken from it.").arg(DisplayPath(folder), foreign));
            continue;
        }
        const int dirFd = ::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        DIR* dir = dirFd >= 0 ? ::fdopendir(dirFd) : nullptr;
        if (!dir) {
            if (dirFd >= 0) ::close(dirFd);
            continue;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = DecodeFileName(QByteArray(entry->d_name));
            const bool bCopy = name.startsWith(QLatin1String("recovery")) && name.endsWith(extension);
            const bool bClaim = name.startsWith(QLatin1String("claimed-")) && name.endsWith(extension);
            if (!bCopy && !bClaim && !IsLeftTempCopy(name, extension)) continue;
            const int fd = OpenOwnFile(dirFd, entry->d_name);
            if (fd < 0) continue;
            struct stat st {};
            // A claim or a save's temporary file is taken only when no
            // program holds it any more (killed while it asked, or while it
            // wrote); a copy under its own name is free to take.
            const bool bFree = bCopy || ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (bFree && ::fstat(fd, &st) == 0) copies.push_back({folder, name, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
            ::close(fd);
        }
        ::closedir(dir);
#else
        for (const QFileInfo& copy : QDir(folder).entryInfoList({QStringLiteral("recovery*") + extension}, QDir::Files))
            copies.push_back({folder, copy.fileName(), copy.lastModified().toMSecsSinceEpoch()});
#endif
    }
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.nModified > b.nModified; });
    const qint64 expected = GetDocument()->SavedContent().size();
    for (const Copy& copy : copies) {
        const QString original = QDir(copy.folder).filePath(copy.name);
        QString path;
#ifdef Q_OS_UNIX
        // Claimed first, under a lock held while the question is up, so that
        // a program starting beside this one does not ask for the same copy
        // and a claim whose program was killed is known by its free lock;
        // what it was called comes back when the question goes unanswered.
        const QByteArray folderName = EncodeFileName(copy.folder);
        const int dirFd = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dirFd < 0) continue;
        const QByteArray originalName = EncodeFileName(copy.name);
        const int fd = OpenOwnFile(dirFd, originalName.constData());
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (fd >= 0) ::close(fd);
            ::close(dirFd);
            continue;
        }
        QByteArray claimed;
        for (int n = 0; n < 100; ++n) {
            claimed = QStringLiteral("claimed-%1").arg(QCoreApplication::applicationPid()).toLatin1() +
                      (n ? "-" + QByteArray::number(n) : QByteArray()) + EncodeFileName(extension);
            struct stat st {};
            if (claimed == originalName || ::fstatat(dirFd, claimed.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) break;
        }
        if (claimed != originalName && ::renameat(dirFd, originalName.constData(), dirFd, claimed.constData()) != 0) {
            ::close(fd);
            ::close(dirFd);
            continue;
        }
        path = QDir(copy.folder).filePath(DecodeFileName(claimed));
        struct stat st {};
        const qint64 size = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
        auto release = [&](bool bRemove) {
            if (bRemove)
                ::unlinkat(dirFd, claimed.constData(), 0);
            else if (claimed != originalName)
                ::renameat(dirFd, claimed.constData(), dirFd, originalName.constData());
            ::close(fd);
            ::close(dirFd);
            // A fresh folder goes with its last copy.
            if (bRemove && copy.folder.contains(QStringLiteral("-%1-").arg(::geteuid()))) ::rmdir(folderName.constData());
        };
#else
        path = QDir(copy.folder).filePath(QStringLiteral("claimed-%1").arg(QCoreApplication::applicationPid()) + extension);
        if (!QFile::rename(original, path)) continue;
        const qint64 size = QFileInfo(path).size();
        auto release = [&](bool bRemove) {
            if (bRemove)
                QFile::remove(path);
            else
                QFile::rename(path, original);
        };
#endif
        if (expected > 0 && size != expected) {
            release(true);
            SayOnStderr(tr("%1: the recovery copy holds %2 bytes, not %3; it was removed.")
                            .arg(DisplayPath(original), QString::number(size), QString::number(expected)));
            continue;
        }
        const int answer = AfxMessageBox(
            tr("The last session ended with unsaved changes, which were kept. Restore them?"),
            MB_YESNO | MB_ICONQUESTION);
        // Ended while asking: the copy stays for the next start.
        if (m_bEnding) return release(false);
        if (answer == IDYES && GetDocument()->SaveModified() && GetDocument()->OnOpenCopy(path)) {
            if (CFormView* view = m_pTemplate->View()) view->OnInitialUpdate();
            GetDocument()->SetModifiedFlag(true);
        }
        if (m_bEnding) return release(false);
        return release(true);
    }
}

void CWinApp::SetRegistryKey(const QString& key) { m_strRegistryKey = key; }

std::unique_ptr<QSettings> CWinApp::OpenProfile() const
{
    if (m_strRegistryKey.isEmpty()) return nullptr;
    return OpenProfileStore(m_strRegistryKey, m_strAppName);
}

CWinApp::CProfileLock::~CProfileLock()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0) ::close(m_fd);
#endif
}

bool CWinApp::LockProfile(const QSettings& profile, CProfileLock& lock)
{
    if (profile.format() != QSettings::NativeFormat && profile.format() != QSettings::IniFormat) return true;
    const QString file = profile.fileName();
    if (file.isEmpty()) return true;
    // Not Qt's own ".lock": that one is taken inside every sync.
    const QString name = file + QStringLiteral(".merge.lock");
    QString reason;
    if (QDir().mkpath(QFileInfo(file).absolutePath())) {
#ifdef Q_OS_UNIX
        int fd;
        do {
            fd = ::open(EncodeFileName(name).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        } while (fd < 0 && errno == EINTR);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            fd = -1;
            errno = EINVAL;
        }
        if (fd >= 0) {
            // Another program's merge takes milliseconds.
            for (int waited = 0; waited < 5000; waited += 20) {
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                    lock.m_fd = fd;
                    return true;
                }
                if (errno != EWOULDBLOCK && errno != EINTR) break;
                ::usleep(20000);
            }
            ::close(fd);
            reason = tr("another program holds it");
        } else {
            reason = Reason(errno);
        }
#else
        lock.m_pLockFile = std::make_unique<QLockFile>(name);
        if (lock.m_pLockFile->tryLock(5000)) return true;
        reason = tr("another program holds it");
        lock.m_pLockFile.reset();
#endif
    } else {
        reason = tr("its folder cannot be made");
    }
    SayOnStderr(tr("%1: %2; the settings are not merged now.").arg(DisplayPath(name), reason));
    return false;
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
    case CCommandLineInfo::FileOpen: {
        // Started on a file (from a file manager, often): a failure the
        // program ends on names the file, as the commands do, also where
        // the load's own text does not.
        const MessageBoxHandler shown = GetMessageBoxHandler();
        const QString path = DisplayPath(info.m_strFileName);
        if (shown)
            SetMessageBoxHandler([&](const QString& text, unsigned type) {
                return shown(text.contains(path) ? text : tr("%1: %2").arg(path, text), type);
            });
        doc = m_pTemplate->OpenDocumentFile(info.m_strFileName, false);
        SetMessageBoxHandler(shown);
        break;
    }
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
