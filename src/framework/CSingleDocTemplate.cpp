// SPDX-License-Identifier: GPL-3.0-or-later
#include "CSingleDocTemplate.h"

#include "CDocument.h"
#include "CFormView.h"
#include "CFrameWnd.h"

#include <QFileInfo>

namespace orv {

// Ties one document, its frame and its view together from three factories that first run in
// OpenDocumentFile. Later calls load into the same document and update the same view. The template
// owns the document, while the view belongs to the frame.
CSingleDocTemplate::CSingleDocTemplate(const QString& docString, std::function<CDocument*()> createDocument,
                                       std::function<CFormView*()> createView,
                                       std::function<CFrameWnd*(CFormView*)> createFrame)
    : m_fields(docString.split(QLatin1Char('\n'))),
      m_createDocument(std::move(createDocument)),
      m_createView(std::move(createView)),
      m_createFrame(std::move(createFrame))
{
    CDocument::SetFileType(GetDocString(filterName), GetDocString(filterExt));
}

// Runs before the members are destroyed, so frame and view go while their document still exists.
CSingleDocTemplate::~CSingleDocTemplate() { CloseFrame(); }

QString CSingleDocTemplate::GetDocString(DocStringIndex index) const
{
    // A string with fewer fields gives empty text for the missing ones.
    return index < m_fields.size() ? m_fields[index] : QString();
}

void CSingleDocTemplate::CloseFrame()
{
    delete m_pFrame;  // the view is its child
    m_pFrame = nullptr;
    m_pView = nullptr;
}

bool CSingleDocTemplate::CreateObjects()
{
    m_pDocument.reset(m_createDocument());
    m_pView = m_createView();
    m_pView->SetDocument(m_pDocument.get());
    m_pFrame = m_createFrame(m_pView);
    m_pFrame->SetActiveDocument(m_pDocument.get());
    return true;
}

void CSingleDocTemplate::InitialUpdate(bool makeVisible)
{
    m_pView->OnInitialUpdate();
    if (makeVisible) m_pFrame->ActivateFrame();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    const bool bFirst = !m_pDocument;
    if (bFirst) {
        CreateObjects();
    } else {
        // Compared before SaveModified, so reopening the current file asks nothing. In /tmp,
        // "a.txt" matches "/tmp/a.txt"; a symbolic link counts as another file.
        if (!path.isEmpty() && !m_pDocument->GetPathName().isEmpty() &&
            QFileInfo(path).absoluteFilePath() == QFileInfo(m_pDocument->GetPathName()).absoluteFilePath()) {
            m_pFrame->ActivateFrame();
            return m_pDocument.get();
        }
        if (!m_pDocument->SaveModified()) return nullptr;
    }

    if (path.isEmpty()) {
        QString title = GetDocString(docName);
        m_pDocument->SetTitle(title.isEmpty() ? tr("Untitled") : title);
        m_pDocument->OnNewDocument();
    } else {
        if (!m_pDocument->OnOpenDocument(path)) {
            // Undoes a failed first open, so the next call creates everything afresh; a later
            // failure keeps the window.
            if (bFirst) {
                CloseFrame();
                m_pDocument.reset();
            }
            return nullptr;
        }
    }
    InitialUpdate(makeVisible);
    return m_pDocument.get();
}

}  // namespace orv
