// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::test {

// Environment variables set or removed for this object's life: each is put
// back as it was, the last changed first, when the object goes.
class CSavedEnvironment {
public:
    CSavedEnvironment() = default;
    // One variable set (or, without a value, removed) at once.
    CSavedEnvironment(const std::string& name, std::optional<std::string> value) { Set(name, std::move(value)); }
    ~CSavedEnvironment() { Restore(); }
    CSavedEnvironment(const CSavedEnvironment&) = delete;
    CSavedEnvironment& operator=(const CSavedEnvironment&) = delete;

    void Set(const std::string& name, const std::optional<std::string>& value)
    {
        std::optional<std::string> previous;
        if (const char* old = std::getenv(name.c_str())) previous = old;
        m_saved.emplace_back(name, std::move(previous));
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    // Every variable as it was before the first Set.
    void Restore()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        m_saved.clear();
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace orv::test
