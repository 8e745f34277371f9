#pragma once
// Shared helpers of the data tests: a private working folder and a record of
// the message boxes the code under test shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "data/lua/data_hooks.h"
#include "platform/core/fs.h"

namespace datatest {

struct ShownBox {
    std::string caption;
    std::string text;
};

// Installs a message box recorder for the test's lifetime and restores the
// previous hooks afterwards.
class HookGuard {
public:
    HookGuard() : m_saved(GetDataHooks())
    {
        GetDataHooks().messageBox = [this](const std::string& c, const std::string& t) {
            boxes.push_back({c, t});
        };
        GetDataHooks().errorBox = [this](const std::string& t) { boxes.push_back({"Error", t}); };
    }
    ~HookGuard() { GetDataHooks() = m_saved; }

    std::vector<ShownBox> boxes;

private:
    DataHooks m_saved;
};

// Changes into a fresh temporary folder and back again.
class TempWorkDir {
public:
    TempWorkDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/qvdata-XXXXXX";
        char* made = mkdtemp(tmpl.data());
        EXPECT_NE(made, nullptr);
        m_path = tmpl;
        m_old = platform::CurrentDirectory();
        platform::SetCurrentDirectory(m_path);
    }
    ~TempWorkDir()
    {
        platform::SetCurrentDirectory(m_old);
        platform::RemoveTree(m_path);
    }
    const std::string& path() const { return m_path; }

    // Writes a file relative to the folder ('/' separated), making folders.
    void Write(const std::string& rel, const std::string& content) const
    {
        const std::string full = m_path + "/" + rel;
        const auto slash = full.rfind('/');
        platform::CreateDirectories(full.substr(0, slash));
        ASSERT_TRUE(platform::WriteFile(full, content.data(), content.size())) << full;
    }

private:
    std::string m_path;
    std::string m_old;
};

}  // namespace datatest
