/*
 * Creates a uniquely named folder under TMPDIR, or /tmp when that is unset or empty, and deletes
 * its whole tree on destruction.
 */
#pragma once
// A private temporary folder per test, removed afterwards.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/fs.h"

class TempDir {
public:
    TempDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-files-XXXXXX";
        // mkdtemp fills in the X's in place; on failure the path stays empty, which users have to
        // check.
        if (mkdtemp(templ.data())) m_path = templ;
    }
    ~TempDir() {
        if (!m_path.empty()) platform::RemoveTree(m_path);
    }
    // A copy's destructor would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(std::string_view rel) const { return platform::JoinPath(m_path, rel); }

    // Writes a file below the folder, creating its folders.
    bool Write(std::string_view rel, std::string_view content) const {
        const std::string full = *this / rel;
        const size_t slash = full.rfind('/');
        platform::CreateDirectories(full.substr(0, slash));
        return platform::WriteFile(full, content.data(), content.size());
    }

private:
    std::string m_path;
};
