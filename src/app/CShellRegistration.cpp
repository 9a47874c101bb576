// SPDX-License-Identifier: GPL-3.0-or-later
#include "CShellRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#endif

namespace orv {

namespace {

// Registers a document type and its program for the current user, and takes the registration back.
// On Windows this is a set of registry keys; elsewhere it is a MIME package, two icons, a desktop
// entry and a line in mimeapps.list, with paths and contents derived from m_type. Register first
// looks at what is already there: it recognises its own desktop entries by generating them again
// and comparing the bytes, and leaves the type to an installed package that already serves it. The
// file helpers report through a "changed" flag that they set but do not reset, and the MIME
// database is rebuilt last, once the package file is in place.
QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString ConfigHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

// A file that cannot be opened gives the same empty result as an empty file; the callers treat
// both as "nothing there".
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Leaves a file whose content is already right untouched: a desktop watches
// these folders and reloads on every change.
bool WriteIfDifferent(const QString& path, const QByteArray& content, bool& changed)
{
    // The isFile test is needed because ReadAll gives empty bytes for a missing file too, which
    // would pass for a match when content is empty.
    if (QFileInfo(path).isFile() && ReadAll(path) == content) return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the old content as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) return false;
    changed = true;
    return true;
}

void RemoveIfPresent(const QString& path, bool& changed)
{
    if (QFileInfo::exists(path) && QFile::remove(path)) changed = true;
}

// A desktop entry's string value: backslash and control characters escaped.
QString EscapeString(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// The first desktop id of a mimeapps.list value ("a.desktop;b.desktop;").
QString FirstDesktopId(const QByteArray& value)
{
    for (const QByteArray& part : value.split(';')) {
        const QByteArray id = part.trimmed();
        if (!id.isEmpty()) return QString::fromUtf8(id);
    }
    return QString();
}

// The raw value of key in a desktop entry's [Desktop Entry] group, the first
// if there are several.
std::optional<QByteArray> DesktopEntryValue(const QByteArray& entry, const QByteArray& key)
{
    // Other groups of a desktop entry, such as its actions, may have an Exec key of their own, so
    // keys count just inside the main group.
    bool inGroup = false;
    for (const QByteArray& raw : entry.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (inGroup && eq > 0 && line.left(eq).trimmed() == key) return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

struct KeyLine {
    qsizetype groupStart = -1;  // line after the group's header
    qsizetype groupEnd = -1;    // first line after the group
    qsizetype line = -1;        // the key's line
    QByteArray value;
};

KeyLine FindDefault(const QList<QByteArray>& lines, const QByteArray& key)
{
    KeyLine found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines[i].trimmed();
        if (trimmed.startsWith('[')) {
            if (found.groupStart >= 0) {
                found.groupEnd = i;
                break;
            }
            if (trimmed == "[Default Applications]") found.groupStart = i + 1;
            continue;
        }
        // The first line with the key wins, but the loop goes on after it because the end of the
        // group is still to be found.
        if (found.groupStart < 0 || found.line >= 0) continue;
        const qsizetype eq = trimmed.indexOf('=');
        if (eq > 0 && trimmed.left(eq).trimmed() == key) {
            found.line = i;
            found.value = trimmed.mid(eq + 1).trimmed();
        }
    }
    // No header followed, so the group runs to the end of the file.
    if (found.groupStart >= 0 && found.groupEnd < 0) found.groupEnd = lines.size();
    return found;
}

}  // namespace

namespace {
constexpr char kDevelSuffix[] = ".devel";
}  // namespace

CShellRegistration::CShellRegistration(ShellFileType type) : m_type(std::move(type))
{
    // The package's id and title are saved before the build-tree suffix is added; Package() and
    // the checks for an installed package need them unchanged.
    m_strPackageId = m_type.strDesktopId;
    m_strPackageTitle = m_type.strAppTitle;
    // A build tree's program never takes the package's id: an installed
    // package's entry, with its translations, stays the one the desktop uses.
    if (IsBuildTreeProgram(m_type.strProgramPath)) {
        m_type.strDesktopId = m_strPackageId + QLatin1String(kDevelSuffix);
        //: The name of a desktop entry of a program started from a build tree.
        m_type.strAppTitle = tr("%1 (build tree)").arg(m_type.strAppTitle);
    }
}

// Sets the members after construction, so that the build-tree renaming in the constructor does not
// touch the given id and title. Comparing entries byte for byte depends on that.
CShellRegistration CShellRegistration::AsGiven(ShellFileType type)
{
    CShellRegistration reg(ShellFileType{});
    reg.m_type = std::move(type);
    reg.m_strPackageId = reg.m_type.strDesktopId;
    reg.m_strPackageTitle = reg.m_type.strAppTitle;
    return reg;
}

// The same program and type under the package's own id and title; for a program outside a build
// tree this equals the object itself.
CShellRegistration CShellRegistration::Package() const
{
    ShellFileType package = m_type;
    package.strDesktopId = m_strPackageId;
    package.strAppTitle = m_strPackageTitle;
    return AsGiven(package);
}

bool CShellRegistration::IsBuildTreeProgram(const QString& program)
{
    QDir dir = QFileInfo(program).absoluteDir();
    // Looks in the program's folder and at most five above it. For /b/src/app/prog with
    // /b/CMakeCache.txt the third look finds it.
    for (int up = 0; up < 6; ++up) {
        if (QFileInfo(dir.filePath(QStringLiteral("CMakeCache.txt"))).isFile()) return true;
        if (!dir.cdUp()) break;
    }
    return false;
}

// Generates the entry again for the program that it names and compares all bytes. An entry for
// another path of the program still counts as ours, while one that was edited anywhere does not.
bool CShellRegistration::IsWrittenByUs(const QByteArray& entry) const
{
    const QString program = ExecProgram(entry);
    if (program.isEmpty()) return false;
    ShellFileType as = m_type;
    as.strProgramPath = program;
    return AsGiven(as).DesktopEntry() == entry;
}

// Asks whether an entry under the package's id lists our MIME type, whichever program it starts.
// IsTypeHandledBySystem is narrower: there the entry must start the running program.
bool CShellRegistration::IsTypeHandledByInstalledEntry() const
{
    // The package's entry in a system folder, or one installed per user
    // (cmake --install --prefix ~/.local), which this program did not write.
    QStringList entries;
    for (const QString& dir : SystemDataDirs()) entries << dir + QStringLiteral("/applications/") + m_strPackageId + QStringLiteral(".desktop");
    const CShellRegistration package = Package();
    const QString own = package.DesktopEntryPath();
    const QByteArray ownEntry = ReadAll(own);
    if (!ownEntry.isEmpty() && !package.IsWrittenByUs(ownEntry)) entries << own;
    for (const QString& entry : entries)
        for (const QByteArray& type : DesktopEntryValue(ReadAll(entry), "MimeType").value_or(QByteArray()).split(';'))
            if (QString::fromUtf8(type.trimmed()) == MimeType()) return true;
    return false;
}

// Lower case with dots turned into dashes: a type id "Orv.Document" gives
// "application/x-orv-document".
QString CShellRegistration::MimeType() const
{
    return QStringLiteral("application/x-") + m_type.strTypeId.toLower().replace(QLatin1Char('.'), QLatin1Char('-'));
}

QString CShellRegistration::MimePackagePath() const
{
    return DataHome() + QStringLiteral("/mime/packages/") + m_type.strDesktopId + QStringLiteral(".xml");
}

QString CShellRegistration::DesktopEntryPath() const
{
    return DataHome() + QStringLiteral("/applications/") + m_type.strDesktopId + QStringLiteral(".desktop");
}

QString CShellRegistration::AppIconPath() const
{
    return DataHome() + QStringLiteral("/icons/hicolor/128x128/apps/") + m_type.strDesktopId + QStringLiteral(".png");
}

// The slash of the MIME type becomes a dash: "application/x-orv-document" gives
// "application-x-orv-document.png".
QString CShellRegistration::DocumentIconPath() const
{
    // The name a desktop derives from the MIME type, so no <icon> is needed.
    return DataHome() + QStringLiteral("/icons/hicolor/128x128/mimetypes/") +
           MimeType().replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".png");
}

QString CShellRegistration::MimeAppsPath() const { return ConfigHome() + QStringLiteral("/mimeapps.list"); }

// Without bClaimExtension the type is declared but no file name pattern leads to it, which leaves
// the extension to the type that already has it.
QByteArray CShellRegistration::MimePackage(bool bClaimExtension) const
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"%1\">\n"
        "    <comment>%2</comment>\n")
                      .arg(MimeType(), m_type.strTypeName.toHtmlEscaped());
    if (bClaimExtension)
        xml += QStringLiteral("    <glob pattern=\"*%1\"/>\n").arg(m_type.strExtension.toHtmlEscaped());
    xml += QStringLiteral("  </mime-type>\n</mime-info>\n");
    return xml.toUtf8();
}

// IsWrittenByUs and RemoveStaleEntry compare this text byte for byte. After a change to any line
// here, entries written before it no longer count as ours, and Register then leaves them as they
// are.
QByteArray CShellRegistration::DesktopEntry() const
{
    const QString program = m_type.strProgramPath;
    QString entry;
    entry += QStringLiteral("[Desktop Entry]\n");
    entry += QStringLiteral("Type=Application\n");
    entry += QStringLiteral("Name=") + EscapeString(m_type.strAppTitle) + QLatin1Char('\n');
    entry += QStringLiteral("Comment=") + EscapeString(tr("Program a GS-compatible MIDI tone generator")) + QLatin1Char('\n');
    entry += QStringLiteral("Icon=") + EscapeString(m_type.strDesktopId) + QLatin1Char('\n');
    // A program that has been moved or deleted hides its entry.
    entry += QStringLiteral("TryExec=") + EscapeString(program) + QLatin1Char('\n');
    // The %f stays outside the quotes, as a field code has to, and is replaced by the file to
    // open. TryExec takes the plain path with string escapes, without the Exec quoting.
    entry += QStringLiteral("Exec=") + QuoteExecArgument(program) + QStringLiteral(" %f\n");
    entry += QStringLiteral("MimeType=") + MimeType() + QStringLiteral(";\n");
    entry += QStringLiteral("Categories=AudioVideo;Audio;Midi;\n");
    entry += QStringLiteral("Terminal=false\n");
    return entry.toUtf8();
}

QString CShellRegistration::QuoteExecArgument(const QString& argument)
{
    // Inside double quotes '"', '`', '$' and '\' take a backslash; '%' is
    // doubled everywhere. The string escapes then double every backslash.
    QString quoted = QStringLiteral("\"");
    // For /a b/$x% this loop gives "/a b/\$x%% and the closing quote; EscapeString then makes the
    // one backslash two. ExecProgram undoes both steps in reverse, so a change here needs its
    // counterpart there.
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return EscapeString(quoted);
}

// Asks by name alone, with a made-up file name such as "file.orv", so no such file has to exist.
// An extension nobody knows gives an empty list and counts as free; our own type from an earlier
// run does not count as a claim.
bool CShellRegistration::IsExtensionClaimedByOthers() const
{
    const QString ours = MimeType();
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("file") + m_type.strExtension);
    for (const QMimeType& type : types)
        if (type.name() != ours) return true;
    return false;
}

// The data folders in their order of precedence, without the user's own, where Register writes.
QStringList CShellRegistration::SystemDataDirs()
{
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    dirs.removeAll(DataHome());
    return dirs;
}

QString CShellRegistration::SystemEntryPath() const
{
    // The first entry of our id is the one the desktop uses.
    for (const QString& dir : SystemDataDirs()) {
        const QString entry = dir + QStringLiteral("/applications/") + m_type.strDesktopId + QStringLiteral(".desktop");
        if (QFileInfo(entry).isFile()) return entry;
    }
    return QString();
}

bool CShellRegistration::IsProvidedBySystem() const
{
    // Canonical paths resolve symbolic links, so a link to the program in a folder of the search
    // path matches the real file. A program that does not exist gives an empty path and the answer
    // false.
    const QString running = QFileInfo(m_type.strProgramPath).canonicalFilePath();
    const QString entry = SystemEntryPath();
    if (running.isEmpty() || entry.isEmpty()) return false;
    // It serves us only when it starts this very program and the type is known.
    const QString program = ExecProgram(ReadAll(entry));
    // An Exec line may give a bare name, which is looked up in the search path as the desktop
    // does.
    const QString resolved = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (resolved.isEmpty() || QFileInfo(resolved).canonicalFilePath() != running) return false;
    // The MIME database holds one such file for each type it was built with, so its presence shows
    // that the installed package's type is really known.
    const QString typeFile = QStringLiteral("/mime/") + MimeType() + QStringLiteral(".xml");
    for (const QString& mimeDir : SystemDataDirs())
        if (QFileInfo(mimeDir + typeFile).isFile()) return true;
    return false;
}

// Stricter than IsProvidedBySystem: the entry that starts this program must also list our type
// under MimeType.
bool CShellRegistration::IsTypeHandledBySystem() const
{
    if (!IsProvidedBySystem()) return false;
    for (const QByteArray& type : DesktopEntryValue(ReadAll(SystemEntryPath()), "MimeType").value_or(QByteArray()).split(';'))
        if (QString::fromUtf8(type.trimmed()) == MimeType()) return true;
    return false;
}

QString CShellRegistration::ExecProgram(const QByteArray& entry)
{
    const std::optional<QByteArray> raw = DesktopEntryValue(entry, "Exec");
    if (!raw) return QString();
    // The string escapes first, then the Exec rules' quoting.
    const QString value = QString::fromUtf8(*raw);
    QString exec;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            exec += value[i];
            continue;
        }
        const QChar next = value[++i];
        exec += next == QLatin1Char('s') ? QChar(' ') : next == QLatin1Char('n') ? QChar('\n')
              : next == QLatin1Char('t') ? QChar('\t') : next == QLatin1Char('r') ? QChar('\r') : next;
    }
    QString program;
    // An unquoted program ends at the first space. A quoted one ends at the next quote that has no
    // backslash before it, so spaces inside it stay.
    if (!exec.startsWith(QLatin1Char('"'))) {
        program = exec.section(QLatin1Char(' '), 0, 0);
    } else {
        qsizetype i = 1;
        for (; i < exec.size() && exec[i] != QLatin1Char('"'); ++i) {
            if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size()) ++i;
            program += exec[i];
        }
        // The closing quote is missing, so the line is malformed; the empty result tells callers
        // that no program is known.
        if (i == exec.size()) return QString();
    }
    // For the Exec value "/a b/\\$x%%" %f, the first pass leaves one backslash, the quoted part
    // reads as /a b/$x%%, and this gives /a b/$x%.
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Removes our entry when the program it names is gone, for instance after a move. An entry for the
// running program, or for another one that can still be run, stays.
bool CShellRegistration::RemoveStaleEntry()
{
    const QByteArray entry = ReadAll(DesktopEntryPath());
    if (entry.isEmpty()) return false;
    const QString program = ExecProgram(entry);
    if (program.isEmpty() || program == m_type.strProgramPath || QFileInfo(program).isExecutable()) return false;
    // Only an entry exactly as this program writes it: one the user edited is theirs.
    ShellFileType old = m_type;
    old.strProgramPath = program;
    if (AsGiven(old).DesktopEntry() != entry) return false;
    return QFile::remove(DesktopEntryPath());
}

// Works on the text alone and returns it unchanged when a default for the type is already set,
// which lets the caller see by comparison that nothing needs writing.
QByteArray CShellRegistration::WithDefaultApplication(const QByteArray& text, const QString& mimeType,
                                                      const QString& desktopId)
{
    QList<QByteArray> lines = text.split('\n');
    const QByteArray line = mimeType.toUtf8() + '=' + desktopId.toUtf8();
    const KeyLine found = FindDefault(lines, mimeType.toUtf8());
    if (found.line >= 0) {
        // Ours already, or the user's choice of another program.
        if (!FirstDesktopId(found.value).isEmpty()) return text;
        // The key is there but names no program, so its line is replaced; a second line with the
        // same key would be ambiguous.
        lines[found.line] = line;
        return lines.join('\n');
    }
    if (found.groupStart >= 0) {
        // Goes back over the blank lines at the group's end, so that the new line joins the
        // entries and the gap to the next group stays. With "[Default Applications]", "a=b", "",
        // "[X]" it moves from 3 to 2.
        qsizetype at = found.groupEnd;
        while (at > found.groupStart && lines[at - 1].trimmed().isEmpty()) --at;
        lines.insert(at, line);
        return lines.join('\n');
    }
    QByteArray out = text;
    if (!out.isEmpty() && !out.endsWith('\n')) out += '\n';
    if (!out.isEmpty()) out += '\n';
    out += "[Default Applications]\n" + line + '\n';
    return out;
}

// Returns the text unchanged unless the first program named for the type is desktopId, so a
// default that the user has since set to another program survives.
QByteArray CShellRegistration::WithoutDefaultApplication(const QByteArray& text, const QString& mimeType,
                                                         const QString& desktopId)
{
    QList<QByteArray> lines = text.split('\n');
    const KeyLine found = FindDefault(lines, mimeType.toUtf8());
    if (found.line < 0 || FirstDesktopId(found.value) != desktopId) return text;
    lines.removeAt(found.line);
    // A group left with nothing in it goes too, with the blank lines around
    // it that separated it from the rest.
    qsizetype header = found.groupStart - 1;
    // One less than found, because the key's line has just been removed from within the group.
    qsizetype end = found.groupEnd - 1;
    for (qsizetype i = found.groupStart; i < end; ++i)
        if (!lines[i].trimmed().isEmpty()) return lines.join('\n');
    // For the last group in the file, the blank lines before its header have nothing left to
    // separate and go as well.
    if (end == lines.size())
        while (header > 0 && lines[header - 1].trimmed().isEmpty()) --header;
    lines.remove(header, end - header);
    QByteArray out = lines.join('\n');
    // Removing the last group also removes the empty last element that stood for the final
    // newline, so it is put back here.
    if (!out.isEmpty() && !out.endsWith('\n')) out += '\n';
    return out;
}

void CShellRegistration::UpdateMimeDatabase() const
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty()) return;
    QProcess process;
    process.start(tool, {DataHome() + QStringLiteral("/mime")});
    // Blocks the caller for at most 30 seconds. The tool's result is not looked at: the files are
    // written whatever it says.
    process.waitForFinished(30000);
}

// The result tells whether anything changed, not whether all of it worked; a failed step just
// keeps the later ones from running.
bool CShellRegistration::Register()
{
#ifdef Q_OS_WIN
    return RegisterWindows();
#else
    // Kept apart from changed, since the clean-up further down for an installed program runs just
    // when a stale entry was found.
    const bool bStale = RemoveStaleEntry();
    bool changed = bStale;
    // What a build tree's earlier runs wrote under the package's id, exactly
    // as written for this very program, goes.
    if (m_type.strDesktopId != m_strPackageId) {
        // Package() gives the paths and text under the package's id. Both tests are needed: the
        // entry must start this very program and must be unedited.
        const CShellRegistration old = Package();
        const QByteArray entry = ReadAll(old.DesktopEntryPath());
        if (!entry.isEmpty() && ExecProgram(entry) == m_type.strProgramPath && old.IsWrittenByUs(entry))
            RemoveIfPresent(old.DesktopEntryPath(), changed);
    }
    bool mimeChanged = false;
    // Settled before the package file is written, because it decides both whether the pattern goes
    // into that file and whether a default is set.
    const bool claim = !IsExtensionClaimedByOthers();
    bool ok = true;
    // An installed program is served by the system's entry, type and icons;
    // per-user copies would only shadow them and outlive an uninstall.
    const bool bProvided = IsProvidedBySystem();
    // An entry under our id that someone else wrote (a fuller one that an
    // install put there) is never replaced.
    const QByteArray present = ReadAll(DesktopEntryPath());
    if (!present.isEmpty() && !IsWrittenByUs(present)) {
        if (mimeChanged) UpdateMimeDatabase();
        return changed;
    }
    if (!bProvided) {
        // The desktop entry comes last in this branch, so that it does not name a type or an icon
        // whose writing failed. An icon source that is not set or cannot be opened is passed over
        // and does not count as a failure.
        ok = WriteIfDifferent(MimePackagePath(), MimePackage(claim), mimeChanged);
        const std::pair<QString, QString> icons[] = {{m_type.strAppIcon, AppIconPath()},
                                                     {m_type.strDocumentIcon, DocumentIconPath()}};
        for (const auto& icon : icons) {
            QFile source(icon.first);
            if (ok && !icon.first.isEmpty() && source.open(QIODevice::ReadOnly))
                ok = WriteIfDifferent(icon.second, source.readAll(), changed);
        }
        if (ok) ok = WriteIfDifferent(DesktopEntryPath(), DesktopEntry(), changed);
    } else if (bStale) {
        // What a gone program's registration left besides its entry, where
        // it is exactly what we write, so that an uninstall leaves nothing.
        const QByteArray package = ReadAll(MimePackagePath());
        // Both forms are compared, since the extension may or may not have been free when the file
        // was written.
        if (package == MimePackage(true) || package == MimePackage(false)) RemoveIfPresent(MimePackagePath(), mimeChanged);
        const std::pair<QString, QString> icons[] = {{m_type.strAppIcon, AppIconPath()},
                                                     {m_type.strDocumentIcon, DocumentIconPath()}};
        for (const auto& icon : icons) {
            QFile source(icon.first);
            if (!icon.first.isEmpty() && source.open(QIODevice::ReadOnly) && ReadAll(icon.second) == source.readAll())
                RemoveIfPresent(icon.second, changed);
        }
    }
    // Where the system's entry is the type's handler, the desktop opens the
    // type with it anyway; a per-user default would outlive the package.
    if (ok && claim && !(bProvided && IsTypeHandledBySystem()) && !IsTypeHandledByInstalledEntry()) {
        const QByteArray before = ReadAll(MimeAppsPath());
        const QByteArray after = WithDefaultApplication(before, MimeType(), m_type.strDesktopId + ".desktop");
        // Equal texts mean that a default is already set, and mimeapps.list is then not touched.
        if (after != before) ok = WriteIfDifferent(MimeAppsPath(), after, changed);
    }
    if (mimeChanged) UpdateMimeDatabase();
    return changed || mimeChanged;
#endif
}

bool CShellRegistration::Unregister()
{
#ifdef Q_OS_WIN
    return UnregisterWindows();
#else
    bool changed = false;
    bool mimeChanged = false;
    RemoveIfPresent(MimePackagePath(), mimeChanged);
    RemoveIfPresent(DesktopEntryPath(), changed);
    // Without an icon in the type, Register wrote none at this path, so a file found there is not
    // ours to remove.
    if (!m_type.strAppIcon.isEmpty()) RemoveIfPresent(AppIconPath(), changed);
    if (!m_type.strDocumentIcon.isEmpty()) RemoveIfPresent(DocumentIconPath(), changed);
    const QByteArray before = ReadAll(MimeAppsPath());
    const QByteArray after = WithoutDefaultApplication(before, MimeType(), m_type.strDesktopId + ".desktop");
    // A file that held nothing but our default goes with it.
    if (after != before && after.trimmed().isEmpty())
        RemoveIfPresent(MimeAppsPath(), changed);
    else if (after != before)
        WriteIfDifferent(MimeAppsPath(), after, changed);
    if (mimeChanged) UpdateMimeDatabase();
    return changed || mimeChanged;
#endif
}

#ifdef Q_OS_WIN
namespace {

QString ShortPath(const QString& path)
{
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    // With no buffer the call returns the size including the final zero, and the second call
    // returns the length without it, so the resize drops the zero: 21, then 20 for a path of 20
    // characters. A failure, such as for a missing file, falls back to the long path in quotes.
    const DWORD size = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0) return QStringLiteral("\"") + QDir::toNativeSeparators(path) + QStringLiteral("\"");
    std::wstring shortPath(size, L'\0');
    const DWORD written = ::GetShortPathNameW(wide.c_str(), shortPath.data(), size);
    shortPath.resize(written);
    return QString::fromStdWString(shortPath);
}

}  // namespace

// Under HKEY_CLASSES_ROOT as the current user sees it, in this order.
bool CShellRegistration::RegisterWindows()
{
    // The per-user part of what HKEY_CLASSES_ROOT shows, which can be written without
    // administrator rights.
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
    const QString program = ShortPath(m_type.strProgramPath);
    const std::wstring wide = QDir::toNativeSeparators(m_type.strProgramPath).toStdWString();
    // With index -1 and no buffers the call just counts the icons in the program file; with more
    // than one, the document takes the second, index 1.
    const UINT icons = ::ExtractIconExW(wide.c_str(), -1, nullptr, nullptr, 0);
    const QString id = m_type.strTypeId;
    bool changed = false;
    auto write = [&classes, &changed](const QString& key, const QString& value) {
        // The contains test matters for a value that is meant to be empty, such as NullFile: a
        // missing one also reads as an empty string and would never be written.
        if (classes.contains(key) && classes.value(key).toString() == value) return true;
        classes.setValue(key, value);
        classes.sync();
        changed = true;
        return classes.status() == QSettings::NoError;
    };
    // QSettings uses "." for a key's default value, and Windows puts the file's path in place of
    // "%1" in the commands.
    const std::pair<QString, QString> entries[] = {
        {id + QStringLiteral("/."), m_type.strTypeName},
        {id + QStringLiteral("/DefaultIcon/."), program + (icons > 1 ? QStringLiteral(",1") : QStringLiteral(",0"))},
        {id + QStringLiteral("/shell/open/command/."), program + QStringLiteral(" \"%1\"")},
        {id + QStringLiteral("/shell/print/command/."), program + QStringLiteral(" /p \"%1\"")},
        {id + QStringLiteral("/shell/printto/command/."), program + QStringLiteral(" /pt \"%1\" \"%2\" \"%3\" \"%4\"")},
    };
    bool ok = true;
    for (const auto& entry : entries)
        if (ok) ok = write(entry.first, entry.second);
    const QString ext = m_type.strExtension;
    const QString current = classes.value(ext + QStringLiteral("/.")).toString();
    // The extension is taken when it is free or already ours; another program's claim stays. An
    // empty NullFile value under ShellNew makes Explorer offer a new, empty file of this type.
    if (ok && (current.isEmpty() || current == id)) {
        if (write(ext + QStringLiteral("/."), id)) write(ext + QStringLiteral("/ShellNew/NullFile"), QString());
    }
    // Explorer keeps the associations in memory and reads them again on this notice.
    if (changed) ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return changed;
}

bool CShellRegistration::UnregisterWindows()
{
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
    const QString id = m_type.strTypeId;
    const QString ext = m_type.strExtension;
    // Asked before the removal, which does not itself tell whether the key was there. Registry key
    // names ignore case, and so does the test.
    bool changed = classes.childGroups().contains(id, Qt::CaseInsensitive);
    classes.remove(id);
    // The extension's key goes just while it still points to our type; if another program has
    // taken it over, it stays.
    if (classes.value(ext + QStringLiteral("/.")).toString() == id) {
        classes.remove(ext);
        changed = true;
    }
    classes.sync();
    if (changed) ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return changed;
}
#endif

}  // namespace orv
