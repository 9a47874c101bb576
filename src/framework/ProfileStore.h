// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSettings;

namespace orv {

// The user's store of the program's settings (its profile), opened the same
// way by the window and by the commands that run without one.

// The user's store under key and appName: the registry on Windows, the XDG
// configuration folder on Linux. Null, said once on stderr, when what is
// there is no regular file (Qt would read a FIFO and wait for a writer).
// A store left in AppIdentity's former settings folder, and none in key's,
// is moved there first, once (said on stderr), and the former folder
// removed when nothing else is in it.
std::unique_ptr<QSettings> OpenProfileStore(const QString& key, const QString& appName);

// The running application's profile, from the opener it installed; without
// one (the commands, tests), or when it opens none, the store by
// AppIdentity's names.
std::unique_ptr<QSettings> OpenCurrentProfile();
using ProfileOpener = std::function<std::unique_ptr<QSettings>()>;
// The application object installs its opener while it lives; an empty one
// takes it away.
void SetCurrentProfileOpener(ProfileOpener opener);

}  // namespace orv
