// The option file is written by the client but anyone who can write the
// folder can change it: any text run as the saved file, then the options
// loaded, must leave every option inside its range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "data/lua/saved_file_env.h"
#include "files/formats/spr_res.h"
#include "render/tex_mgr.h"
#include "option_file_neighbours.h"
#include "session/session.h"
#include "session/session_option_file.h"
#include "shell/registry_settings.h"
#include "shell/globals.h"
#include "shell/neighbour_slot.h"

namespace {

OptionHolders g_holders;

// The neighbours the option scripts and the load reach.
void InstallNeighbours() {
    static SwitchStore s_switches;
    static DiscardingDialogs s_dialogs;
    static const bool s_installed = [] {
        shell::Install<IDataDialogs>(&s_dialogs);
        shell::Install<IGameModeData>(&s_switches);
        shell::Install<ISessionOptionHolders>(&g_holders);
        return true;
    }();
    (void)s_installed;
}

void StopLongRuns(lua_State* L, lua_Debug*) { luaL_error(L, "too long"); }

bool Within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }
bool IsFlag(int v) { return v == 0 || v == 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallNeighbours();
    static CSession* s_session = new CSession;
    CSession& session = *s_session;
    // A Lua state of its own for each input: what one input allocates is
    // freed with it, so the leak check has nothing to look into.
    session.m_luaBridge.Close();
    session.m_luaBridge.Open();
    if (!RunSampleOptionScripts(session.m_luaBridge.GetState())) std::abort();
    lua_State* L = session.m_luaBridge.GetState();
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
    if (g_spriteMode < 0 || g_spriteMode > 2 || g_textureMode < 0 || g_textureMode > 2 || g_trilinearFilter > 1)
        std::abort();
    if (!IsFlag(session.m_bLockMouse) || !IsFlag(session.m_bShowBattleFieldIcon) ||
        !IsFlag(session.m_isMouseExclusive) || !IsFlag(session.m_bLockItemDropFromItemWnd) ||
        !IsFlag(session.m_bWarningPriceCheck))
        std::abort();
    return 0;
}
