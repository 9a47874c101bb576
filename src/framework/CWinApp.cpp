#include "CWinApp.h"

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
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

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

extern "C" void OnEndSignalHandler(int signo)
{
    const int saved = errno;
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

CWinApp::CWinApp(const QString& appName) : m_strAppName(appName) { g_app = this; }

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
    if (g_app == this) g_app = nullptr;
}

int CWinApp::Run()
{
    if (!InitInstance()) {
        ExitInstance();
        return m_nInitExitCode;
    }
    // A signal taken while starting (in a prompt's loop) has ended it already.
    const int code = m_bEnding ? 0 : QApplication::exec();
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
    if (signo == 0 || m_bEnding) return;
    // A second signal, should the close itself hang, ends the program the
    // way it would have without us.
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) ::sigaction(kEndSignals[i], &g_previous[i], nullptr);
    OnEndSignal(signo);
#endif
}

void CWinApp::OnEndSignal(int)
{
    m_bEnding = true;
    SaveRecoveryCopy();
    // Ends every loop, a modal prompt's included; the frame is not closed,
    // so no save prompt is asked.
    QCoreApplication::exit(0);
}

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

QString CWinApp::RecoveryCopyPath() const
{
    // One per process: programs ended together (a logout) keep each its own.
    return QDir(RecoveryFolder())
        .filePath(QStringLiteral("recovery-%1.orv").arg(QCoreApplication::applicationPid()));
}

bool CWinApp::SaveRecoveryCopy()
{
    CDocument* doc = GetDocument();
    if (!doc || !doc->IsModified()) return false;
    const QByteArray content = doc->SavedContent();
    if (content.isEmpty()) return false;
    const QString path = RecoveryCopyPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString message;
    if (!WriteRegularFile(path, content, message)) return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void CWinApp::OfferRecoveryCopy()
{
    if (!m_pTemplate || !GetDocument()) return;
    // The newest first; any others wait for the next starts.
    const QFileInfoList copies = QDir(RecoveryFolder())
                                     .entryInfoList({QStringLiteral("recovery*.orv")}, QDir::Files | QDir::Hidden,
                                                    QDir::Time);
    if (copies.isEmpty()) return;
    const QString path = copies.constFirst().absoluteFilePath();
    const int answer = AfxMessageBox(
        tr("The last session ended with unsaved changes, which were kept. Restore them?"),
        MB_YESNO | MB_ICONQUESTION);
    // Ended while asking: the copy stays for the next start.
    if (m_bEnding) return;
    if (answer == IDYES && GetDocument()->SaveModified() && GetDocument()->OnOpenCopy(path)) {
        if (CFormView* view = m_pTemplate->View()) view->OnInitialUpdate();
        GetDocument()->SetModifiedFlag(true);
    }
    if (m_bEnding) return;
    QFile::remove(path);
}

void CWinApp::SetRegistryKey(const QString& key) { m_strRegistryKey = key; }

std::unique_ptr<QSettings> CWinApp::OpenProfile() const
{
    if (m_strRegistryKey.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, m_strRegistryKey,
                                       m_strAppName);
}

void CWinApp::LoadStdProfileSettings(int)
{
    if (auto profile = OpenProfile())
        m_nNumPreviewPages = profile->value(QStringLiteral("Settings/PreviewPages"), 0).toInt();
}

void CWinApp::SaveStdProfileSettings()
{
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
