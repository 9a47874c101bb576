#include "CWinApp.h"

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CSingleDocTemplate.h"
#include "Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace orv {

namespace {
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp(const QString& appName) : m_strAppName(appName) { g_app = this; }

CWinApp::~CWinApp()
{
    m_pTemplate.reset();
    if (g_app == this) g_app = nullptr;
}

int CWinApp::Run()
{
    if (!InitInstance()) {
        ExitInstance();
        return m_nInitExitCode;
    }
    const int code = QApplication::exec();
    const int exitCode = ExitInstance();
    return code != 0 ? code : exitCode;
}

int CWinApp::ExitInstance()
{
    if (m_nShellCommand != CCommandLineInfo::AppUnregister) SaveStdProfileSettings();
    return 0;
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
            AfxMessageBox(QStringLiteral(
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
