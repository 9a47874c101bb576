#include "CWinApp.h"

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CSingleDocTemplate.h"
#include "Prompts.h"

#include <QApplication>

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
        return 1;
    }
    const int code = QApplication::exec();
    const int exitCode = ExitInstance();
    return code != 0 ? code : exitCode;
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
    if (!m_pTemplate) return false;
    CDocument* doc = nullptr;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileOpen: doc = m_pTemplate->OpenDocumentFile(info.m_strFileName, false); break;
    default: doc = m_pTemplate->OpenDocumentFile(QString(), false); break;
    }
    m_pMainWnd = m_pTemplate->Frame();
    return doc != nullptr;
}

}  // namespace orv
