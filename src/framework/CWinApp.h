#pragma once

#include "CCommandLineInfo.h"

#include <QString>

#include <memory>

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
public:
    explicit CWinApp(const QString& appName);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance() = 0;
    virtual int ExitInstance() { return 0; }
    // InitInstance, then the message loop while it returned true.
    int Run();

    void AddDocTemplate(CSingleDocTemplate* docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_pTemplate.get(); }
    CDocument* GetDocument() const;

    // The standard file commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    virtual CDocument* OpenDocumentFile(const QString& path);

    // Carries out the parsed command line: a new document or the named file.
    // False ends the program.
    virtual bool ProcessShellCommand(CCommandLineInfo& info);

    CFrameWnd* m_pMainWnd = nullptr;
    QString m_strAppName;

private:
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
};

CWinApp* AfxGetApp();

}  // namespace orv
