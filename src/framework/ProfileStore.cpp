// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileStore.h"

#include "AppIdentity.h"
#include "Prompts.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <utility>

namespace orv {

namespace {

// A function-local static, built on first use, so an opener can be installed even while other
// static objects are still being constructed. Nothing locks it: installing and opening must not
// overlap on two threads.
ProfileOpener& CurrentOpener()
{
    static ProfileOpener opener;
    return opener;
}

// Each failed step returns without a word and leaves the former file where it was; the caller then
// opens key's store regardless.
void MoveFormerProfile(const QString& folder, const QString& key, const QString& appName)
{
#ifdef Q_OS_UNIX
    const QString former = AppIdentity().strFormerOrganization;
    if (former.isEmpty() || former == key) return;
    const QByteArray from = EncodeFileName(folder + QStringLiteral("/%1/%2.conf").arg(former, appName));
    const QByteArray to = EncodeFileName(folder + QStringLiteral("/%1/%2.conf").arg(key, appName));
    struct stat st {};
    // lstat does not follow links: a former store that is a symbolic link stays put, and even a
    // dangling link at the destination stops the move, since rename would replace it.
    if (::lstat(from.constData(), &st) != 0 || !S_ISREG(st.st_mode) || ::lstat(to.constData(), &st) == 0) return;
    // Once, with every value: the file itself moves; its merge lock, which
    // holds nothing, is left to go with the folder.
    const QByteArray toFolder = EncodeFileName(folder + QLatin1Char('/') + key);
    // Creates one level only, so folder itself must exist; a folder already there is fine.
    if (::mkdir(toFolder.constData(), 0700) != 0 && errno != EEXIST) return;
    if (::rename(from.constData(), to.constData()) != 0) return;
    const QByteArray fromFolder = EncodeFileName(folder + QLatin1Char('/') + former);
    ::unlink((from + ".merge.lock").constData());
    ::rmdir(fromFolder.constData());
    SayOnStderr(QCoreApplication::translate("orv::CWinApp", "the settings moved from %1 to %2.")
                    .arg(DisplayName(DecodeFileName(from)), DisplayName(DecodeFileName(to))));
#else
    Q_UNUSED(folder);
    Q_UNUSED(key);
    Q_UNUSED(appName);
#endif
}

}  // namespace

// The move must come before QSettings opens the store, or the moved values would be missed.
// Callers must be ready for null.
std::unique_ptr<QSettings> OpenProfileStore(const QString& key, const QString& appName)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    MoveFormerProfile(folder, key, appName);
    // Qt reads the store as it opens it, and a FIFO there would hold the
    // program forever: what is there must be a regular file.
    for (const QString& file : {folder + QStringLiteral("/%1/%2.conf").arg(key, appName),
                                folder + QStringLiteral("/%1.conf").arg(key)}) {
        struct stat st {};
        // stat follows links, so a link to a regular file passes, as does a missing file. The
        // second path is checked because QSettings also reads the organization's file as a
        // fallback.
        if (::stat(EncodeFileName(file).constData(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        // Shared by all calls: a later refusal, even of another file, returns null silently.
        static bool s_bSaid = false;
        if (!s_bSaid)
            SayOnStderr(QCoreApplication::translate("orv::CWinApp", "%1 is not a regular file: the settings are neither read nor written.")
                            .arg(DisplayPath(file)));
        s_bSaid = true;
        return nullptr;
    }
#endif
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, key, appName);
}

std::unique_ptr<QSettings> OpenCurrentProfile()
{
    // The opener runs through a reference to the installed one, so it must neither replace itself
    // nor call this function, which would recurse.
    if (const ProfileOpener& opener = CurrentOpener())
        if (auto profile = opener()) return profile;
    return OpenProfileStore(AppIdentity().strOrganization, AppIdentity().strAppName);
}

void SetCurrentProfileOpener(ProfileOpener opener) { CurrentOpener() = std::move(opener); }

}  // namespace orv
