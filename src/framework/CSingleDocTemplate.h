// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orv {

class CDocument;
class CFrameWnd;
class CFormView;

// Binds the one document, the main frame and the view. Its string holds
// seven fields separated by line breaks: window title, document name, type
// name, filter name, filter extension, file-type id and file-type name.
class CSingleDocTemplate {
    Q_DECLARE_TR_FUNCTIONS(orv::CSingleDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    // The view is created first; the frame factory builds the frame around it.
    CSingleDocTemplate(const QString& docString, std::function<CDocument*()> createDocument,
                       std::function<CFormView*()> createView, std::function<CFrameWnd*(CFormView*)> createFrame);
    ~CSingleDocTemplate();

    QString GetDocString(DocStringIndex index) const;

    // Empty path: a new untitled document (the current values stay, after
    // the save prompt). Otherwise that file, as File Open does; the file that
    // is already open only brings the window to the front. The first call
    // creates document, frame and view. Returns null when the user cancelled
    // or the file failed to open or load (its message has been shown).
    CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);

    CDocument* Document() const { return m_pDocument.get(); }
    CFrameWnd* Frame() const { return m_pFrame; }
    CFormView* View() const { return m_pView; }
    // Destroys frame and view (the document lives on until the template goes).
    void CloseFrame();

private:
    bool CreateObjects();
    void InitialUpdate(bool makeVisible);

    QStringList m_fields;
    std::function<CDocument*()> m_createDocument;
    std::function<CFormView*()> m_createView;
    std::function<CFrameWnd*(CFormView*)> m_createFrame;
    std::unique_ptr<CDocument> m_pDocument;
    CFrameWnd* m_pFrame = nullptr;
    CFormView* m_pView = nullptr;
};

}  // namespace orv
