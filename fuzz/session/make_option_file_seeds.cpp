// Writes option files as the client saves them, as seeds for the option
// file fuzzer: the sample world's option scripts write the head and the
// session its 30 lines, for a few sets of values.
#include <lua.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "option_file_neighbours.h"
#include "session/session.h"
#include "session/session_option_file.h"
#include "shell/neighbour_slot.h"
#include "shell/registry_settings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    char work[] = "/tmp/qv-option-seeds-XXXXXX";
    if (!mkdtemp(work) || chdir(work) != 0) return 1;

    SwitchStore switches;
    switches.values = {{"/bgm", 0}, {"/sound", 1}, {"/effect", 0}, {"/snap", 1}};
    OptionHolders holders;
    DiscardingDialogs dialogs;
    shell::Install<IDataDialogs>(&dialogs);
    shell::Install<IGameModeData>(&switches);
    shell::Install<ISessionOptionHolders>(&holders);
    CSession session;
    session.m_luaBridge.Open();
    if (!RunSampleOptionScripts(session.m_luaBridge.GetState())) return 1;

    // The last set holds values out of their ranges, as a hand-edited file
    // may: detail levels, the trilinear flag and (appended) the volumes.
    const struct {
        OptionCameraProfiles camera;
        const char* skin;
        int spriteMode, textureMode;
        uint32_t trilinear;
        const char* extra;
    } sets[] = {{{-45.0f, 300.0f, -45.0f, 300.0f}, "<Basic Skin>", 2, 2, 0, ""},
                {{-65.0f, 400.0f, -35.0f, 230.0f}, "Night \"Blue\"\\", 1, 1, 1, ""},
                {{-30.5f, 250.25f, -50.0f, 299.5f}, "a\"]]..os.exit()", 0, 0, 0, ""},
                {{-45.0f, 300.0f, -45.0f, 300.0f}, "<Basic Skin>", 7, -3, 5, "volumes"}};
    int n = 0;
    for (const auto& set : sets) {
        holders.camera = set.camera;
        holders.skin = set.skin;
        g_spriteMode = set.spriteMode;
        g_textureMode = set.textureMode;
        g_trilinearFilter = set.trilinear;
        session.SaveOptionFile();
        std::ifstream in("SaveData/OptionInfo.lua", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (bytes.str().empty()) return 1;
        if (*set.extra) bytes << OptionIntLine("Bgm_Volume", 500) << OptionIntLine("Effect_Volume", -40);
        std::ofstream seed(out + "/saved" + std::to_string(n++), std::ios::binary);
        seed << bytes.str();
        if (!seed) return 1;
    }
    std::remove("SaveData/OptionInfo.lua");
    rmdir("SaveData");
    if (chdir("/") != 0 || rmdir(work) != 0) return 1;
    shell::Install<ISessionOptionHolders>(nullptr);
    shell::Install<IGameModeData>(nullptr);
    shell::Install<IDataDialogs>(nullptr);
    return 0;
}
