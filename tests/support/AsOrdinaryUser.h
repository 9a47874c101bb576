// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace orv::test {

// Runs body in a child process that has dropped root for the user "nobody"
// (uid and gid 65534 unless the system names it otherwise), for the cases a
// root process cannot show: files it may not read, folders it may not write.
// The child reports its gtest failures itself; the result says whether it
// ran and passed.
struct ChildResult {
    bool bRan = false;       // false: no ordinary user to become; reason says why
    bool bPassed = false;
    std::string reason;
};
ChildResult RunAsOrdinaryUser(const std::function<void()>& body);

// The user ids RunAsOrdinaryUser becomes, to give files to beforehand.
unsigned OrdinaryUid();
unsigned OrdinaryGid();

}  // namespace orv::test
