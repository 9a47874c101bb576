// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace orv {

// The document type as the shell should know it.
struct ShellFileType {
    QString strTypeId;      // "OrvaneProg.Document"
    QString strTypeName;    // "Orvane settings"
    QString strExtension;   // ".orv"
    QString strAppTitle;    // "Orvane Programmer", the desktop entry's name
    QString strDesktopId;   // "org.orvaneprog.OrvaneProg", also the program icon's name
    QString strProgramPath; // the executable, absolute
    QString strAppIcon;     // resource paths of icons 128 and 129
    QString strDocumentIcon;
};

// Registers the document type with the desktop for the current user, at
// every start, and removes it again.
//
// Linux (XDG): a shared-mime-info package for the type, a desktop entry that
// opens a file with the program, the two icons in the hicolor theme and the
// type's default application in mimeapps.list. When the system already
// provides the same desktop id for this very program, and the type (an
// installed package), nothing is written per user, not even the default
// application while the system's entry lists the type. A per-user entry
// written for a program that no longer exists is removed. The extension is
// claimed (the package's glob and the default application) only while no
// other type claims it and the default is unset or ours. A file is rewritten
// only when its content differs, and the MIME database is rebuilt only when
// the package changed. Windows: the file-type keys under
// HKEY_CURRENT_USER\Software\Classes.
// A program started from a build tree (a CMakeCache.txt in a folder above
// it) registers under an id of its own, the package's with ".devel", named
// so, and writes no default application while an installed entry of the
// package's id lists the type; an entry under its id that it did not write
// (a fuller one an install put per user) is never replaced.
// A write that fails ends the registration silently.
class CShellRegistration {
    Q_DECLARE_TR_FUNCTIONS(orv::CShellRegistration)
public:
    explicit CShellRegistration(ShellFileType type);

    // True when anything was written or removed.
    bool Register();
    // Removes what Register wrote; other programs' entries stay.
    bool Unregister();

    QString MimeType() const;  // "application/x-orvaneprog-document"
    QString MimePackagePath() const;
    QString DesktopEntryPath() const;
    QString AppIconPath() const;
    QString DocumentIconPath() const;
    QString MimeAppsPath() const;

    QByteArray MimePackage(bool bClaimExtension) const;
    QByteArray DesktopEntry() const;
    // Whether another MIME type of the installed database claims the extension.
    bool IsExtensionClaimedByOthers() const;
    // Whether a data folder of XDG_DATA_DIRS holds our desktop entry, starting
    // this program, and our MIME type.
    bool IsProvidedBySystem() const;
    // Whether, besides, that entry lists our MIME type, so that the desktop
    // opens the type with it without a default application.
    bool IsTypeHandledBySystem() const;
    // The program of a desktop entry's Exec line, unquoted; empty when none.
    static QString ExecProgram(const QByteArray& entry);
    // Whether program lies in a build tree.
    static bool IsBuildTreeProgram(const QString& program);
    // Whether entry is exactly what this registration writes for the
    // program its Exec line names.
    bool IsWrittenByUs(const QByteArray& entry) const;
    // Whether an installed entry of the package's id (a system one, or one
    // installed per user that we did not write) lists our type.
    bool IsTypeHandledByInstalledEntry() const;
    QString DesktopId() const { return m_type.strDesktopId; }

    // One argument of a desktop entry's Exec line, quoted, with the escapes of
    // both the Exec rules and the string value.
    static QString QuoteExecArgument(const QString& argument);
    // mimeapps.list with our key set in [Default Applications], when the key
    // is absent, empty or already names desktopId; the text unchanged otherwise.
    static QByteArray WithDefaultApplication(const QByteArray& text, const QString& mimeType,
                                             const QString& desktopId);
    // mimeapps.list without our key, when it names desktopId, and without
    // the [Default Applications] group when nothing else is left in it.
    static QByteArray WithoutDefaultApplication(const QByteArray& text, const QString& mimeType,
                                                const QString& desktopId);

private:
#ifdef Q_OS_WIN
    bool RegisterWindows();
    bool UnregisterWindows();
#endif
    void UpdateMimeDatabase() const;
    // Removes our per-user entry when its program is gone; true when removed.
    bool RemoveStaleEntry();
    static QStringList SystemDataDirs();
    // The system's entry of our desktop id that the desktop uses; empty when none.
    QString SystemEntryPath() const;

    // This registration's type as given, without the build tree's id.
    static CShellRegistration AsGiven(ShellFileType type);
    // The package's own registration of this program.
    CShellRegistration Package() const;

    ShellFileType m_type;
    QString m_strPackageId;     // the id without ".devel"
    QString m_strPackageTitle;  // the name without the build tree's mark
};

}  // namespace orv
