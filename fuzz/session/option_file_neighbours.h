#pragma once
// What the option file's fuzzer and its seed maker give the session: the
// script error boxes, the chat commands' switches, the holders above the session, and the sample
// world's option scripts run into its Lua state.
#include <lua.hpp>
#include <map>
#include <string>

#include "data/lua/neighbours.h"
#include "sample_option_scripts.h"
#include "session/session_option_holders.h"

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

class OptionHolders final : public ISessionOptionHolders {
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

// A script's error box: the answer stays at its fallback, nothing is shown.
class DiscardingDialogs final : public IDataDialogs {
public:
    void MessageBox(const std::string&, const std::string&) override {}
    void ErrorBox(const std::string&) override {}
};

// False when a script does not run.
inline bool RunSampleOptionScripts(lua_State* L) {
    for (const sampleworld::SampleFile& f : sampleworld::SampleLooseOptionScripts())
        if (luaL_dostring(L, f.bytes.c_str()) != 0) return false;
    for (const sampleworld::SampleFile& f : sampleworld::SampleOptionScripts())
        if (luaL_dostring(L, f.bytes.c_str()) != 0) return false;
    return true;
}
