// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDocument.h"

#include "CArchive.h"
#include "Prompts.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace orv {
namespace {

// What the application installs once for every document: the document
// type's filter and extension, and where opened and saved paths go.
struct DocumentType {
    QString strFilterName;
    QString strExtension;
    // May be empty; SetPathName tests it before calling.
    std::function<void(const QString&)> recentFileSink;
};

DocumentType& TheDocumentType()
{
    // Made on the first call and shared by all documents, so the file type and the sink can be
    // installed before any document exists.
    static DocumentType type;
    return type;
}

// The extension as a file dialog takes it: without its dot.
QString DialogExtension()
{
    const QString& ext = TheDocumentType().strExtension;
    // ".orv" becomes "orv"; an extension without a dot is taken as it is.
    return ext.mid(ext.startsWith('.') ? 1 : 0);
}

// Opens a regular file for reading, or shows why it cannot be opened.
bool OpenForReading(QFile& file, const QString& path)
{
    QString message;
    if (OpenRegularFile(file, path, message)) return true;
    AfxMessageBox(message);
    return false;
}

}  // namespace

bool CDocument::OnNewDocument()
{
    DeleteContents();
    ClearPathName();
    SetModifiedFlag(false);
    // Comes last because it calls onTitleChanged, whose listener then finds the path and the flag
    // already cleared.
    SetTitle(tr("Untitled"));
    return true;
}

bool CDocument::OnOpenDocument(const QString& path)
{
    QFile file;
    if (!OpenForReading(file, path)) return false;
    return LoadFromDevice(file, path);
}

bool CDocument::LoadFromDevice(QIODevice& device, const QString& path)
{
    if (!ReadFromDevice(device, path)) return false;
    // Taken only after a complete load, so a failed one keeps the old path and title and enters
    // nothing into the recent-file list.
    SetPathName(path);
    return true;
}

bool CDocument::OnOpenCopy(const QString& path)
{
    QFile file;
    if (!OpenForReading(file, path)) return false;
    if (!ReadFromDevice(file, path)) return false;
    // With no path, a later Save asks for a name instead of writing over the copy that was read.
    ClearPathName();
    SetTitle(tr("Untitled"));
    // Must follow ReadFromDevice, which clears the flag when it succeeds.
    SetModifiedFlag(true);
    return true;
}

QByteArray CDocument::SavedContent()
{
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    try {
        CArchive ar(&content, CArchive::store);
        Serialize(ar);
    } catch (const std::exception&) {
        // Whatever was written before the failure is dropped; half a document must not pass for a
        // whole one.
        return QByteArray();
    }
    return content.data();
}

bool CDocument::ReadFromDevice(QIODevice& device, const QString& path)
{
    // The load reads straight into the fields; a copy of them taken through
    // Serialize puts them back when the file turns out short or unreadable.
    QBuffer snapshot;
    snapshot.open(QIODevice::ReadWrite);
    bool bHaveSnapshot = true;
    try {
        CArchive ar(&snapshot, CArchive::store);
        Serialize(ar);
    } catch (const std::exception&) {
        bHaveSnapshot = false;
    }
    // Read before DeleteContents and the load, since the flag is overwritten on the way and a
    // failed load has to put it back.
    const bool bWasModified = IsModified();

    DeleteContents();
    SetModifiedFlag(true);

    QString failure;
    // A file of zero length skips the load, and what DeleteContents left is the document. For a
    // sequential device size() counts only the bytes waiting, so 0 would not mean empty and the
    // load is tried anyway.
    if (device.isSequential() || device.size() > 0) {
        try {
            CArchive ar(&device, CArchive::load);
            // The same Serialize wrote the snapshot; the archive's mode tells it to read this
            // time.
            Serialize(ar);
        } catch (const CArchiveException& e) {
            // Running out of bytes means that the content does not fit the format; any other cause
            // is reported as a device failure with the device's own text.
            failure = e.GetCause() == CArchiveException::EndOfFile
                          ? tr("Unexpected file format.")
                          : FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to open document."), path,
                                           device.errorString());
        } catch (const std::exception&) {
            failure = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to open document."), path,
                                     device.errorString());
        }
    }

    if (!failure.isEmpty()) {
        if (bHaveSnapshot) {
            // Writing left the position at the end; without the step back to 0 the first read of
            // the restore would meet the end of the data.
            snapshot.seek(0);
            try {
                CArchive ar(&snapshot, CArchive::load);
                Serialize(ar);
            } catch (const std::exception&) {
            }
        }
        SetModifiedFlag(bWasModified);
        AfxMessageBox(failure);
        return false;
    }

    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path)
{
    // The whole content is built first, so that the file is written in one
    // piece whichever way it is written.
    const QByteArray content = SavedContent();
    // An empty array is how SavedContent reports failure. Stopping here keeps an existing file
    // from being replaced by nothing.
    if (content.isEmpty()) {
        AfxMessageBox(FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."), path, QString()));
        return false;
    }
    QString message;
    if (!WriteRegularFile(path, content, message)) {
        AfxMessageBox(message);
        return false;
    }
    // Cleared only after the write succeeded, so that after a failed save SaveModified still asks.
    SetModifiedFlag(false);
    return true;
}

void CDocument::SetPathName(const QString& path, bool addToRecent)
{
    const QFileInfo info(path);
    // Made absolute so that a later change of the working directory does not point the document at
    // another file. Set before SetTitle, so a listener of the title sees the new path.
    m_strPathName = info.absoluteFilePath();
    SetTitle(DisplayName(info.fileName()));
    const auto& sink = TheDocumentType().recentFileSink;
    if (addToRecent && sink) sink(m_strPathName);
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    if (onTitleChanged) onTitleChanged();
}

bool CDocument::DoFileSave()
{
    // A path that no longer names a writable regular file turns Save into Save As; m_strPathName
    // is kept, and DoSave offers it as the suggested name.
    if (m_strPathName.isEmpty() || !IsWritableRegularFile(m_strPathName)) return DoSave(QString());
    return DoSave(m_strPathName);
}

bool CDocument::DoSave(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        FileDialogRequest request;
        request.bOpen = false;
        request.strTitle = tr("Save As");
        request.strFileName = m_strPathName.isEmpty() ? SuggestedFileName() : m_strPathName;
        request.filters = FileFilters();
        request.strDefaultExt = DialogExtension();
        target = AfxGetFileName(request);
        // Cancelling the dialog counts as not saved, which also makes SaveModified return false to
        // its caller.
        if (target.isEmpty()) return false;
    }
    if (!OnSaveDocument(target)) return false;
    // Runs after a plain Save as well, so each successful save hands the path to the recent-file
    // sink again.
    SetPathName(target);
    return true;
}

bool CDocument::SaveModified()
{
    if (!IsModified()) return true;
    const QString name = m_strTitle.isEmpty() ? tr("Untitled") : m_strTitle;
    switch (AfxMessageBox(tr("Save changes to %1?").arg(name), MB_YESNOCANCEL)) {
    case IDCANCEL: return false;
    // This may open the Save As dialog; cancelling there returns false, so answering Yes and then
    // backing out does not lose the changes.
    case IDYES: return DoFileSave();
    // No goes on without saving and leaves the modified flag set.
    default: return true;
    }
}

void CDocument::SetRecentFileSink(std::function<void(const QString&)> sink)
{
    TheDocumentType().recentFileSink = std::move(sink);
}

std::function<void(const QString&)> CDocument::GetRecentFileSink() { return TheDocumentType().recentFileSink; }

QString CDocument::PromptOpenFileName()
{
    FileDialogRequest request;
    request.bOpen = true;
    request.strTitle = tr("Open");
    request.filters = FileFilters();
    request.strDefaultExt = DialogExtension();
    return AfxGetFileName(request);
}

QString CDocument::SuggestedFileName() const
{
    QString name = m_strTitle;
    const int cut = name.indexOf(QRegularExpression(QStringLiteral("[ #%;/\\\\]")));
    // With the extension ".orv" the title "Left hand" gives "Left.orv". A title that begins with
    // one of these characters is cut to nothing and falls back to "Untitled".
    if (cut >= 0) name.truncate(cut);
    if (name.isEmpty()) name = tr("Untitled");
    return name + FileExtension();
}

void CDocument::SetFileType(const QString& filterName, const QString& extension)
{
    TheDocumentType().strFilterName = filterName;
    TheDocumentType().strExtension = extension;
}

QStringList CDocument::FileFilters()
{
    QStringList filters;
    const QString& filterName = TheDocumentType().strFilterName;
    // Until SetFileType has given a filter name, the dialogs offer only "All files (*)".
    if (!filterName.isEmpty()) filters << filterName;
    filters << tr("All files (*)");
    return filters;
}

QString CDocument::FileFilterName() { return TheDocumentType().strFilterName; }

QString CDocument::FileExtension() { return TheDocumentType().strExtension; }

}  // namespace orv
