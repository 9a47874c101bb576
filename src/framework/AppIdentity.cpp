// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIdentity.h"

namespace orv {
namespace {

// Keeps the one identity in a function-local static, so a read before SetAppIdentity finds the
// default fields.
CAppIdentity& Identity()
{
    static CAppIdentity identity;
    return identity;
}

}  // namespace

void SetAppIdentity(const CAppIdentity& identity) { Identity() = identity; }

const CAppIdentity& AppIdentity() { return Identity(); }

}  // namespace orv
