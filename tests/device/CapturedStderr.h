// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace orv::test {

// Everything written on file descriptor 2 while it lives, the libraries'
// own writes included, goes to a file that Text() reads back.
class CCapturedStderr {
public:
    CCapturedStderr()
    {
        char path[] = "/tmp/orvtest-stderr-XXXXXX";
        m_nFile = ::mkstemp(path);
        m_strPath = path;
        std::cerr.flush();
        std::fflush(stderr);
        m_nSaved = ::dup(STDERR_FILENO);
        ::dup2(m_nFile, STDERR_FILENO);
    }
    ~CCapturedStderr()
    {
        Restore();
        ::close(m_nFile);
        ::unlink(m_strPath.c_str());
    }
    CCapturedStderr(const CCapturedStderr&) = delete;
    CCapturedStderr& operator=(const CCapturedStderr&) = delete;

    // Stops capturing and returns what was written.
    std::string Text()
    {
        Restore();
        std::ifstream in(m_strPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Restore()
    {
        if (m_nSaved < 0) return;
        std::cerr.flush();
        std::fflush(stderr);
        ::dup2(m_nSaved, STDERR_FILENO);
        ::close(m_nSaved);
        m_nSaved = -1;
    }

    int m_nFile = -1;
    int m_nSaved = -1;
    std::string m_strPath;
};

}  // namespace orv::test
