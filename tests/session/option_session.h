#pragma once
// What the option file's tests share: the chat commands' switches, a sound
// manager's device and files that hold nothing, and one start of the option scripts with the saved file
// of the working folder, as start-up runs them before the options load.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/lua/lua_bridge.h"
#include "data/lua/neighbours.h"
#include "platform/audio/audio.h"
#include "shell/sound/sound_files.h"

// The chat commands' switches as the game mode keeps them.
class FakeGameModeData final : public IGameModeData {
public:
    std::string CharNameById(int32_t) override { return {}; }
    void SetCmdOnOffValue(const std::string& word, int32_t value) override {
        if (values.count(word)) values[word] = value & 0xFF;
    }
    int GetCmdOnOffValue(const std::string& word) override {
        auto it = values.find(word);
        return it == values.end() ? -1 : it->second;
    }
    std::map<std::string, int> values{{"/bgm", 1}, {"/effect", 1}, {"/sound", 1}};
};

class NoAudio final : public platform::AudioOpener {
public:
    std::unique_ptr<platform::AudioDevice> OpenAudio(const platform::AudioRequest&, std::string*) override {
        return nullptr;
    }
};

class NoSoundFiles final : public ISoundFiles {
public:
    bool EffectPcm(const char*, platform::PcmView&) override { return false; }
    std::unique_ptr<platform::PcmSource> OpenMusic(const std::string&, int) override { return nullptr; }
};

// Opens the bridge and runs the option scripts and the saved file; false
// when one of the scripts that must be there does not run.
inline bool RunOptionScripts(CLuaBridge& lua) {
    lua.Open();
    lua.LoadFile("System\\LuaFiles514\\OptionInfo", false, true);
    if (!lua.LoadFile("Lua Files\\OptionInfo\\CmdInfo", true, false)) return false;
    if (!lua.LoadFile("Lua Files\\OptionInfo\\OptionInfo_F", true, false)) return false;
    lua.LoadFile("SaveData\\OptionInfo", false, true);
    return true;
}
