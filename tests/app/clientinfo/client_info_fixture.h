#pragma once
// A client folder of its own per test: the file manager reads below it, the
// error boxes are recorded, and every value of the client information starts
// from its initial state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_mgr.h"
#include "files/res.h"
#include "files/res_mgr.h"
#include "platform/core/fs.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "app/adapters/shell/client_file_layer.h"
#include "app/clientinfo/client_info.h"
#include "shell/globals.h"
#include "text/language_globals.h"
#include "text/select_language.h"
#include "ui/manager/ui_window_mgr.h"
#include "world/weather_mgr.h"

// "유저인터페이스" as the data names it (code page 949) and as the disk does (UTF-8).
inline constexpr char kInterfaceCp949[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba";
inline constexpr char kInterfaceUtf8[] = "\xec\x9c\xa0\xec\xa0\x80\xec\x9d\xb8\xed\x84\xb0\xed\x8e\x98\xec\x9d\xb4\xec\x8a\xa4";

class ClientInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-clientinfo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_client = m_root + "/client";
        ASSERT_TRUE(platform::CreateDirectories(m_client + "/data"));

        ResetAll();
        ASSERT_TRUE(ClientResourceTypesRegistered());  // loading pictures are the real "jpg" type
        GetFileMgr().SetBaseFolder(m_client);
        platform::SetProcessBackend(&m_backend);
    }

    void TearDown() override
    {
        platform::SetProcessBackend(nullptr);
        ResetAll();
        GetFileMgr().SetBaseFolder("");
        if (!m_root.empty()) platform::RemoveTree(m_root);
    }

    static void ResetAll()
    {
        ResetClientInfo();
        DestroyLanguages();
        g_codePage = 0;
        g_fontEscapeMode = false;
        g_languageKind = 0;
        g_weatherMgr.ClearWeatherList();
        GetFileMgr().Clear();
        GetFileMgr().m_looseFirst = false;
        SetQuitHomePage("");
        g_windowMgr.m_homePage.clear();
        std::memset(g_handoverTag, 0, sizeof g_handoverTag);
    }

    // Writes a file below the client folder ('/'-separated, UTF-8 names).
    void WriteClientFile(std::string_view relative, std::string_view content)
    {
        const std::string full = m_client + "/" + std::string(relative);
        platform::CreateDirectories(full.substr(0, full.rfind('/')));
        ASSERT_TRUE(platform::WriteFile(full, content.data(), content.size()));
    }
    void WriteData(std::string_view relative, std::string_view content)
    {
        WriteClientFile("data/" + std::string(relative), content);
    }
    // An (empty) loading picture "loadingNN.jpg" in the interface folder.
    void WriteLoadingPicture(int n)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/loading%02d.jpg", n);
        WriteData(std::string("texture/") + kInterfaceUtf8 + name, "jpg");
    }

    static std::string LoadingName(int n)
    {
        char name[32];
        std::snprintf(name, sizeof name, "\\loading%02d.jpg", n);
        return kInterfaceCp949 + std::string(name);
    }

    void SetHandoverTag(const char* tag)
    {
        std::memset(g_handoverTag, 0, sizeof g_handoverTag);
        std::strncpy(g_handoverTag, tag, sizeof g_handoverTag - 1);
    }

    // The texts of the error boxes shown so far, then forgotten.
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> texts;
        for (const platform::RecordedMessageBox& box : m_backend.messageBoxes) texts.push_back(box.text);
        m_backend.messageBoxes.clear();
        return texts;
    }

    platform::NullBackend m_backend;
    std::string m_root;
    std::string m_client;
};
