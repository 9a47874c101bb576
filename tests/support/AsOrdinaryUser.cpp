// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsOrdinaryUser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {

namespace {

// Runs a callable without root's rights and reports the gtest outcome. A root process forks, and
// the child's exit code carries the result back: 0 passed, 1 failed, 3 could not change user.
// Without root, the callable runs in the calling process.
struct Ids {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

Ids Nobody()
{
    Ids ids;
    if (const passwd* pw = ::getpwnam("nobody")) {
        ids.uid = pw->pw_uid;
        ids.gid = pw->pw_gid;
    }
    return ids;
}

}  // namespace

unsigned OrdinaryUid() { return Nobody().uid; }
unsigned OrdinaryGid() { return Nobody().gid; }

ChildResult RunAsOrdinaryUser(const std::function<void()>& body)
{
    ChildResult result;
    if (::geteuid() != 0) {
        // Already an ordinary user: run here.
        result.bRan = true;
        body();
        result.bPassed = !::testing::Test::HasFailure();
        return result;
    }
    const Ids ids = Nobody();
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        result.reason = "fork failed";
        return result;
    }
    if (pid == 0) {
        // Groups go first and the uid last, since after setuid the process has no right to change
        // the others.
        if (::setgroups(0, nullptr) != 0 || ::setgid(ids.gid) != 0 || ::setuid(ids.uid) != 0) ::_exit(3);
        body();
        std::fflush(nullptr);
        // _exit: the child leaves the parent's objects (and their files) alone.
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        result.reason = "cannot become the user nobody";
        return result;
    }
    result.bRan = true;
    // A child killed by a signal counts as run but not passed.
    result.bPassed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace orv::test
