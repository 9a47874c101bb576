// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace orv {

class CArchive;

// The framework's document: modified flag, path name, title, and the file
// handling around Serialize (open, save, save as, the save prompt). Every
// failure is reported through AfxMessageBox and returned as false.
class CDocument {
    Q_DECLARE_TR_FUNCTIONS(orv::CDocument)
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual void Serialize(CArchive& ar) = 0;
    virtual void DeleteContents() {}
    // Clears the path and the modified flag and titles the document
    // "Untitled"; always succeeds.
    virtual bool OnNewDocument();
    // Reads the file over the current fields; only a regular file is read,
    // and opening never waits (OpenRegularFile). A file of zero length reads
    // nothing and succeeds. On failure the document is left exactly as it
    // was (fields, path, title and modified flag) and the message shown.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the file as WriteRegularFile does: through a temporary file
    // that replaces the target after a complete write, or in place where a
    // replacement would change what the file is (hard links, owner, a folder
    // that refuses the temporary file). On failure the flag stays.
    virtual bool OnSaveDocument(const QString& path);
    // The load of OnOpenDocument from a device that is already open for
    // reading; on success the document takes path. Lets a test feed a device
    // that fails part way.
    bool LoadFromDevice(QIODevice& device, const QString& path);
    // Reads a copy of a document (the recovery copy) as OnOpenDocument reads
    // a file, but the document does not take its name: it becomes untitled
    // and modified, so that closing asks to save it.
    bool OnOpenCopy(const QString& path);
    // The file's content as Serialize writes it; empty if that failed.
    QByteArray SavedContent();

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    const QString& GetPathName() const { return m_strPathName; }
    // Takes the absolute path and the file's name as the title; optionally
    // enters the path into the recent-file list.
    void SetPathName(const QString& path, bool addToRecent = true);
    void ClearPathName() { m_strPathName.clear(); }
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);

    // Save (Ctrl+S): to the current path when it names an existing writable
    // file, otherwise as Save As.
    bool DoFileSave();
    // Save to path, or ask for one ("Save As" dialog) when it is empty.
    bool DoSave(const QString& path);
    // "Save changes to %1?" when modified: Yes saves (false if that fails),
    // No goes on, Cancel returns false.
    bool SaveModified();

    // Called whenever the title changes (the frame shows it in its caption).
    std::function<void()> onTitleChanged;

    // The recent-file list that SetPathName feeds; installed by the application.
    static void SetRecentFileSink(std::function<void(const QString&)> sink);
    static std::function<void(const QString&)> GetRecentFileSink();

    // The "Open" dialog with the document type's filters; the chosen path, or
    // an empty text when cancelled. The caller then asks SaveModified and
    // calls OnOpenDocument, unless the path is already this document's.
    static QString PromptOpenFileName();

    // The save dialog's suggested name for an untitled document: the title up
    // to its first blank, '#', '%', ';', '/' or '\', with the extension appended.
    QString SuggestedFileName() const;

    // The document type's filter ("Orvane settings (*.orv)") and extension
    // (".orv"), from the document template; the dialogs add "All files (*)".
    static void SetFileType(const QString& filterName, const QString& extension);
    static QString FileFilterName();
    static QStringList FileFilters();
    static QString FileExtension();

private:
    // The load of LoadFromDevice without taking a name.
    bool ReadFromDevice(QIODevice& device, const QString& path);

    bool m_bModified = false;
    QString m_strPathName;
    QString m_strTitle;
};

}  // namespace orv
