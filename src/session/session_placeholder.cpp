#include "session/session_placeholder.h"

#include "files/formats/spr_res.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "shell/globals.h"

#include <cstdlib>

CSession g_session;

void CSession::Init(const std::string& programFolder) {
    platform::SettingsStore& store = platform::ProcessSettings();
    store.SetString("HKEY_CURRENT_USER\\Software\\Lumetra\\QuorvaneOnline", "QvnPath", programFolder);
    store.Save();
}

void CSession::StartUp() {
    std::srand(platform::NowMs());
    LoadOptions();
    LoadDataTables();
}

void CSession::LoadOptions() {
    m_isFullScreen = GetOptionValue("ISFULLSCREENMODE", 0) != 0;
    m_width = GetOptionValue("WIDTH", 640);
    m_height = GetOptionValue("HEIGHT", 480);
    m_bitsPerPixel = GetOptionValue("BITPERPIXEL", 16);
    m_isMouseExclusive = GetOptionValue("MouseExclusive", 1) != 0;
    ApplySpriteMode(GetOptionValue("SPRITEMODE", 2));
    if (!m_isFullScreen) {
        g_windowWidth = m_width;
        g_windowHeight = m_height;
    }
}

void ApplySpriteMode(int spriteMode) {
    g_spriteHalfWidth = spriteMode == 0 ? 1 : 0;
    g_spriteHalfHeight = spriteMode == 0 || spriteMode == 1 ? 1 : 0;
}

int CSession::GetOptionValue(const char*, int defaultValue) const { return defaultValue; }
