#pragma once
// Shared helpers of the data tests: a private working folder, a record of
// the message boxes the code under test shows, and test neighbours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "data/lua/neighbours.h"
#include "platform/core/fs.h"

namespace datatest {

struct ShownBox {
    std::string caption;
    std::string text;
};

// Installs a neighbour for the object's lifetime; the one installed before
// comes back afterwards.
template <class N>
class ScopedNeighbour {
public:
    explicit ScopedNeighbour(N& neighbour) : m_previous(shell::Install<N>(&neighbour)) {}
    ~ScopedNeighbour() { shell::Install<N>(m_previous); }
    ScopedNeighbour(const ScopedNeighbour&) = delete;
    ScopedNeighbour& operator=(const ScopedNeighbour&) = delete;

private:
    N* m_previous;
};

// Records the message boxes the code under test shows (error boxes with the
// caption "Error").
class BoxRecorder final : public IDataDialogs {
public:
    BoxRecorder() : m_installed(*this) {}
    void MessageBox(const std::string& caption, const std::string& text) override
    {
        boxes.push_back({caption, text});
    }
    void ErrorBox(const std::string& text) override { boxes.push_back({"Error", text}); }

    std::vector<ShownBox> boxes;

private:
    ScopedNeighbour<IDataDialogs> m_installed;
};

// Message texts, service type and code page as a test sets them.
class FakeText final : public IDataText {
public:
    FakeText() : m_installed(*this) {}
    std::string MsgStr(int id) override { return msg(id); }
    int ServiceType() override { return service; }
    unsigned CodePage() override { return codePage; }

    std::function<std::string(int)> msg = [](int id) { return "msg" + std::to_string(id); };
    int service = 0;
    unsigned codePage = 949;

private:
    ScopedNeighbour<IDataText> m_installed;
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
