// Writes option files as the client saves them, as seeds for the option
// file fuzzer: the sample world's option scripts write the head and the
// session its 30 lines, for a few sets of values.
#include <lua.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/lua/neighbours.h"
#include "sample_option_scripts.h"
#include "session/session.h"
#include "session/session_option_file.h"
#include "session/session_option_holders.h"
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
    std::map<std::string, int> values{{"/bgm", 0}, {"/sound", 1}, {"/effect", 0}, {"/snap", 1}};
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
    std::string skin = "<Basic Skin>";
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    char work[] = "/tmp/qv-option-seeds-XXXXXX";
    if (!mkdtemp(work) || chdir(work) != 0) return 1;

    SwitchStore switches;
    Holders holders;
    shell::Install<IGameModeData>(&switches);
    shell::Install<ISessionOptionHolders>(&holders);
    CSession session;
    session.m_luaBridge.Open();
    lua_State* L = session.m_luaBridge.GetState();
    for (const sampleworld::SampleFile& f : sampleworld::SampleLooseOptionScripts())
        if (luaL_dostring(L, f.bytes.c_str()) != 0) return 1;
    for (const sampleworld::SampleFile& f : sampleworld::SampleOptionScripts())
        if (luaL_dostring(L, f.bytes.c_str()) != 0) return 1;

    const struct {
        OptionCameraProfiles camera;
        const char* skin;
        int spriteMode;
    } sets[] = {{{-45.0f, 300.0f, -45.0f, 300.0f}, "<Basic Skin>", 2},
                {{-65.0f, 400.0f, -35.0f, 230.0f}, "Night \"Blue\"\\", 1},
                {{-30.5f, 250.25f, -50.0f, 299.5f}, "a\"]]..os.exit()", 0}};
    int n = 0;
    for (const auto& set : sets) {
        holders.camera = set.camera;
        holders.skin = set.skin;
        g_spriteMode = set.spriteMode;
        session.SaveOptionFile();
        std::ifstream in("SaveData/OptionInfo.lua", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (bytes.str().empty()) return 1;
        std::ofstream seed(out + "/saved" + std::to_string(n++), std::ios::binary);
        seed << bytes.str();
        if (!seed) return 1;
    }
    std::remove("SaveData/OptionInfo.lua");
    rmdir("SaveData");
    if (chdir("/") != 0 || rmdir(work) != 0) return 1;
    shell::Install<ISessionOptionHolders>(nullptr);
    shell::Install<IGameModeData>(nullptr);
    return 0;
}
