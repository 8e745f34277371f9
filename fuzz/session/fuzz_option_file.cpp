// The option file is written by the client but anyone who can write the
// folder can change it: any text run as the saved file, then the options
// loaded, must leave every option inside its range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <map>
#include <string>

#include "data/lua/neighbours.h"
#include "data/lua/saved_file_env.h"
#include "files/formats/spr_res.h"
#include "render/tex_mgr.h"
#include "sample_option_scripts.h"
#include "session/session.h"
#include "session/session_option_holders.h"
#include "shell/globals.h"
#include "shell/neighbour_slot.h"

namespace {

class SwitchStore final : public IGameModeData {
public:
    std::string CharNameById(int32_t) override { return {}; }
    void SetCmdOnOffValue(const std::string& word, int32_t value) override { values[word] = value & 0xFF; }
    int GetCmdOnOffValue(const std::string& word) override {
        auto it = values.find(word);
        return it == values.end() ? -1 : it->second;
    }
    std::map<std::string, int> values;
};

class Holders final : public ISessionOptionHolders {
public:
    OptionCameraProfiles CameraProfiles() override { return camera; }
    void SetCameraProfiles(const OptionCameraProfiles& p) override { camera = p; }
    std::string CurrentSkinName() override { return skin; }
    void SetConfiguredSkinName(const std::string& name) override { skin = name; }
    bool CanSetChatMode() override { return true; }
    void SetCanSetChatMode(bool) override {}
    OptionCameraProfiles camera;
    std::string skin;
};

Holders g_holders;

// The session with the sample world's option scripts run.
CSession& OptionSession() {
    static CSession* s_session = [] {
        static SwitchStore s_switches;
        shell::Install<IGameModeData>(&s_switches);
        shell::Install<ISessionOptionHolders>(&g_holders);
        auto* s = new CSession;
        s->m_luaBridge.Open();
        lua_State* L = s->m_luaBridge.GetState();
        for (const sampleworld::SampleFile& f : sampleworld::SampleLooseOptionScripts())
            if (luaL_dostring(L, f.bytes.c_str()) != 0) std::abort();
        for (const sampleworld::SampleFile& f : sampleworld::SampleOptionScripts())
            if (luaL_dostring(L, f.bytes.c_str()) != 0) std::abort();
        return s;
    }();
    return *s_session;
}

void StopLongRuns(lua_State* L, lua_Debug*) { luaL_error(L, "too long"); }

bool Within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }
bool IsFlag(int v) { return v == 0 || v == 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSession& session = OptionSession();
    lua_State* L = session.m_luaBridge.GetState();
    if (luaL_dostring(L, "OptionInfoList = {} CmdOnOff = nil") != 0) std::abort();
    if (size > 0 && data[0] != 0x1b) {  // the loader refuses precompiled saved files
        // A saved file of options runs in a few thousand instructions.
        lua_sethook(L, StopLongRuns, LUA_MASKCOUNT, 100000);
        RunSavedFile(L, reinterpret_cast<const char*>(data), size);
        lua_sethook(L, nullptr, 0, 0);
        lua_settop(L, 0);
    }
    session.LoadOptionFile();
    const OptionCameraProfiles& c = g_holders.camera;
    if (!Within(c.outdoorLatitude, -65.0f, -25.0f) || !Within(c.outdoorDistance, 230.0f, 400.0f) ||
        !Within(c.indoorLatitude, -55.0f, -35.0f) || !Within(c.indoorDistance, 230.0f, 300.0f))
        std::abort();
    if (g_textureDivisor != 1 && g_textureDivisor != 2 && g_textureDivisor != 4) std::abort();
    if (!IsFlag(g_spriteHalfWidth) || !IsFlag(g_spriteHalfHeight) || !IsFlag(g_isFullScreenMode)) std::abort();
    if (!IsFlag(session.m_bLockMouse) || !IsFlag(session.m_bShowBattleFieldIcon) ||
        !IsFlag(session.m_isMouseExclusive) || !IsFlag(session.m_bLockItemDropFromItemWnd) ||
        !IsFlag(session.m_bWarningPriceCheck))
        std::abort();
    return 0;
}
