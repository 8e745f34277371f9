// The option file: loading the options in their fixed order, and saving
// the option scripts' head with the 30 option lines in one write.
#include "session/session_option_file.h"

#include <algorithm>
#include <cstdio>

#include "data/lua/lua_function_check.h"
#include "data/lua/saved_file_capture.h"
#include "data/lua/saved_file_writer.h"
#include "files/formats/spr_res.h"
#include "platform/core/log.h"
#include "platform/window/window.h"
#include "render/tex_mgr.h"
#include "session/session.h"
#include "session/session_option_holders.h"
#include "shell/globals.h"
#include "shell/registry_settings.h"
#include "shell/sound/sound_mgr.h"

// Moves the player's options between the Lua option table and the places that use them: session
// members, display globals, the sound manager and the installed holders. Loading reads each option
// with a default and limits many of them before passing them on. Saving collects the current
// values, turns them into assignment lines and appends them to the text the option scripts
// produce. Values without a live owner, such as volumes with no sound manager, are kept from the
// load, so a load should come before a save.
int g_displayDeviceCount = 0;
int g_displayModeCount = 0;
int g_spriteMode = 2;
int g_textureMode = 2;

namespace {

// Serves as the load default and as the fallback for a name that does not fit, so both paths agree
// on the text for no skin.
constexpr const char kBasicSkin[] = "<Basic Skin>";

// The holders' values while no client installed its own (the tools and
// tests that run the session alone): kept here from load to save.
class MemoryOptionHolders final : public ISessionOptionHolders {
public:
    OptionCameraProfiles CameraProfiles() override { return m_camera; }
    void SetCameraProfiles(const OptionCameraProfiles& profiles) override { m_camera = profiles; }
    std::string CurrentSkinName() override { return m_skin; }
    void SetConfiguredSkinName(const std::string& name) override { m_skin = name; }
    bool CanSetChatMode() override { return m_canSetChatMode; }
    void SetCanSetChatMode(bool on) override { m_canSetChatMode = on; }

private:
    OptionCameraProfiles m_camera;
    std::string m_skin = kBasicSkin;
    bool m_canSetChatMode = true;
};

// The installed holders are looked up at each call, so a client must install its own before
// LoadOptionFile for the loaded values to reach them. The static object keeps values from load to
// save otherwise.
ISessionOptionHolders& Holders()
{
    static MemoryOptionHolders memory;
    return shell::Has<ISessionOptionHolders>() ? shell::Need<ISessionOptionHolders>() : memory;
}

// The volumes as loaded, saved again when no sound manager runs.
int g_loadedMusicVolume = 100;
int g_loadedEffectVolume = 100;

float Clamp(float value, float low, float high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}

// Any non-zero number counts as on: 5 and -1 both become 1.
uint8_t Flag(int value) { return value != 0 ? 1 : 0; }

// A hand-edited file can hold anything: volumes and detail levels are kept
// inside their ranges.
int Volume(int value) { return std::clamp(value, 0, 127); }
// 7 becomes 2 and -3 becomes 0.
int DetailLevel(int value) { return std::clamp(value, 0, 2); }

// A line that is too long comes back empty instead of cut, since half an assignment would not be
// valid Lua. 199 bytes pass, 200 do not, with CR LF counted.
std::string Fitting(std::string line) { return line.size() <= kOptionLineMax ? line : std::string(); }

}  // namespace

// The key is inserted without escaping, so it must hold no quote or backslash. "WIDTH" and 640
// give OptionInfoList["WIDTH"] = 640.
std::string OptionIntLine(std::string_view key, int value)
{
    return Fitting("OptionInfoList[\"" + std::string(key) + "\"] = " + std::to_string(value) + "\r\n");
}

std::string OptionFloatLine(std::string_view key, float value)
{
    // The longest float in this format takes 47 characters and a terminator, so 64 bytes are
    // enough. -45 is written as -45.000000.
    char number[64];
    std::snprintf(number, sizeof number, "%f", static_cast<double>(value));
    return Fitting("OptionInfoList[\"" + std::string(key) + "\"] = " + number + "\r\n");
}

// The length limit applies after escaping, so a text with many escaped bytes can be refused
// although its raw form would fit.
std::string OptionTextLine(std::string_view key, std::string_view text)
{
    const std::string quoted = LuaQuotedString(text);
    return Fitting("OptionInfoList[\"" + std::string(key) + "\"] = " + quoted + "\r\n");
}

void ApplyTextureMode(int textureMode) { g_textureDivisor = textureMode == 0 ? 4 : textureMode == 1 ? 2 : 1; }

void CSession::WriteOptionInt(std::string& file, const char* key, int value) { file += OptionIntLine(key, value); }

void CSession::WriteOptionFloat(std::string& file, const char* key, float value)
{
    file += OptionFloatLine(key, value);
}

void CSession::WriteOptionString(std::string& file, const char* key, const std::string& text)
{
    // Empty means the text was too long, since a line that fits holds at least its key.
    std::string line = OptionTextLine(key, text);
    // A skin name too long for its line saves as no skin.
    file += line.empty() ? OptionTextLine(key, kBasicSkin) : line;
}

// Reads the option table through the GetOption functions, whose second argument is the value for a
// missing entry. Some settings are stored as read, while others pass Flag, Volume, DetailLevel or
// Clamp first.
void CSession::LoadOptionFile()
{
    // The function is looked up before the call, so option scripts without it are skipped and
    // loading goes on with the values below.
    if (m_luaBridge.IsOpen() && HasLuaFunction(m_luaBridge, "SetCmdOnOffList"))
        m_luaBridge.CallByName("SetCmdOnOffList", "");
    g_trilinearFilter = Flag(GetOptionValue("Trilinear", 0));

    const int effectVolume = Volume(GetOptionValue("Effect_Volume", 100));
    const int musicVolume = Volume(GetOptionValue("Bgm_Volume", 100));
    // Kept even when a sound manager runs, so that a later save without one still has the loaded
    // volumes.
    g_loadedMusicVolume = musicVolume;
    g_loadedEffectVolume = effectVolume;
    if (g_soundMgr) {
        g_soundMgr->SetStreamVolume(musicVolume);
        // The music volume is read back from the stream volume just set, so the two lines must
        // stay in this order.
        g_soundMgr->SetMusicVolume(g_soundMgr->GetStreamVolume());
        g_soundMgr->SetSoundVolume(effectVolume);
        g_soundMgr->Set3dSoundVolume(effectVolume);
    }

    m_isShowWhisperWnd = GetOptionValue("AutoOpen1to1Window", 1);
    m_isShowWhisperWnd_Friend = GetOptionValue("AutoOpen1to1Window_Friend", 1);
    m_isPlayWhisperOpenSound = GetOptionValue("PlaySound_Open1to1Window", 1);
    m_isSimpleSkillWnd = GetOptionValue("Simplicity_SkillList", 0);
    m_bShowSkillDescript = GetOptionValue("Show_SkillDescript", 0);
    ISessionOptionHolders& holders = Holders();
    holders.SetCanSetChatMode(GetOptionValue("ChangeChatMode", 1) != 0);
    m_bLockMouse = Flag(GetOptionValue("LockMouse", 0));
    m_channelCopId = GetOptionValue("ChannelCopID", 0);

    OptionCameraProfiles camera;
    camera.outdoorLatitude = GetOptionFloat("Outdoor_ViewLatitude", -45.0f);
    camera.outdoorDistance = GetOptionFloat("Outdoor_ViewDistance", 300.0f);
    camera.indoorLatitude = GetOptionFloat("Indoor_ViewLatitude", -45.0f);
    camera.indoorDistance = GetOptionFloat("Indoor_ViewDistance", 300.0f);
    // Indoor limits are narrower than outdoor ones: a distance of 400 stays 400 outdoors but
    // becomes 300 indoors. The profiles are handed over after the limits are applied.
    camera.indoorLatitude = Clamp(camera.indoorLatitude, -55.0f, -35.0f);
    camera.indoorDistance = Clamp(camera.indoorDistance, 230.0f, 300.0f);
    camera.outdoorLatitude = Clamp(camera.outdoorLatitude, -65.0f, -25.0f);
    camera.outdoorDistance = Clamp(camera.outdoorDistance, 230.0f, 400.0f);
    holders.SetCameraProfiles(camera);

    holders.SetConfiguredSkinName(GetOptionText("SkinName", kBasicSkin));
    // Starts in the state without skill aiming, as UpdateMonsterSnap(false) would, but reduced to
    // 0 or 1. The setting itself is not read here and must be in place by now.
    m_isMonsterSnapOn = m_monsterSnapOn_NoSkill != 0 ? 1 : 0;

    m_bShowBattleFieldIcon = Flag(GetOptionValue("ShowBattleFieldIcon", 1));
    m_isMouseExclusive = Flag(GetOptionValue("MouseExclusive", 1));
    g_isFullScreenMode = Flag(GetOptionValue("ISFULLSCREENMODE", 0));
    g_displayWidth = GetOptionValue("WIDTH", 640);
    g_displayHeight = GetOptionValue("HEIGHT", 480);
    // In full screen the window size is left alone here; in a window it follows the loaded size.
    if (!g_isFullScreenMode) {
        g_windowWidth = g_displayWidth;
        g_windowHeight = g_displayHeight;
    }
    g_displayBitsPerPixel = GetOptionValue("BITPERPIXEL", 16);
    g_displayDeviceCount = GetOptionValue("DEVICECNT", 0);
    g_displayModeCount = GetOptionValue("MODECNT", 0);
    // Limited before it is applied, so ApplySpriteMode receives 0, 1 or 2, and the same limited
    // number is saved later.
    g_spriteMode = DetailLevel(GetOptionValue("SPRITEMODE", 2));
    ApplySpriteMode(g_spriteMode);
    g_textureMode = DetailLevel(GetOptionValue("TEXTUREMODE", 2));
    ApplyTextureMode(g_textureMode);
    m_bLockItemDropFromItemWnd = Flag(GetOptionValue("bLockItemDropFromItemWnd", 0));
    // Kept inverted: 1 while the price warning is off.
    m_bWarningPriceCheck = GetOptionValue("bWarningPriceCheck", 0) == 0 ? 1 : 0;
}

// Builds the whole file in memory and writes it once at the end. When the scripts deliver no head,
// it returns before writing anything, because the option lines alone would lose the chat commands'
// values.
void CSession::SaveOptionFile()
{
    // The head: the option scripts' text for the file, taken into memory.
    SavedFileCapture head(kOptionFileName);
    // The capture object above must exist before this call, since it takes the text the script
    // writes for the option file. A closed bridge or a missing function leads to the early return
    // below.
    if (m_luaBridge.IsOpen() && HasLuaFunction(m_luaBridge, "SaveToFileCmdOnOffValueEx"))
        m_luaBridge.CallByName("SaveToFileCmdOnOffValueEx", "d", 0);
    if (!head.Captured()) {
        platform::LogLine("options not saved: the option scripts wrote no head for SaveData/OptionInfo.lua");
        return;
    }

    std::string file = head.Content();
    // An empty head needs no line break, and back() must not be called on it.
    if (!file.empty() && file.back() != '\n')
        file += "\r\n";  // the first option line starts a line of its own
    ISessionOptionHolders& holders = Holders();
    // Fetched once, so the four camera lines come from the same profiles.
    const OptionCameraProfiles camera = holders.CameraProfiles();
    int windowX = -1, windowY = -1;
    if (g_mainWindow)
        g_mainWindow->Position(windowX, windowY);
    else {
        // Without a window the position from the option table is written again, so such a run does
        // not lose it; -1 remains when none was stored.
        windowX = GetOptionValue("Window_XPos", -1);
        windowY = GetOptionValue("Window_YPos", -1);
    }

    // The keys must match those LoadOptionFile reads, or the value falls back to its default at
    // the next start. The calls from here on write the 30 lines that kOptionLineCount states.
    WriteOptionInt(file, "Trilinear", static_cast<int>(g_trilinearFilter));
    WriteOptionInt(file, "Bgm_Volume", g_soundMgr ? g_soundMgr->MusicVolume() : g_loadedMusicVolume);
    WriteOptionInt(file, "Effect_Volume", g_soundMgr ? g_soundMgr->SoundVolume() : g_loadedEffectVolume);
    WriteOptionInt(file, "AutoOpen1to1Window", m_isShowWhisperWnd);
    WriteOptionInt(file, "AutoOpen1to1Window_Friend", m_isShowWhisperWnd_Friend);
    WriteOptionInt(file, "PlaySound_Open1to1Window", m_isPlayWhisperOpenSound);
    WriteOptionFloat(file, "Outdoor_ViewLatitude", camera.outdoorLatitude);
    WriteOptionFloat(file, "Outdoor_ViewDistance", camera.outdoorDistance);
    WriteOptionFloat(file, "Indoor_ViewLatitude", camera.indoorLatitude);
    WriteOptionFloat(file, "Indoor_ViewDistance", camera.indoorDistance);
    // Saves the skin in use, which the holder may report differently from the name configured at
    // load.
    WriteOptionString(file, "SkinName", holders.CurrentSkinName());
    WriteOptionInt(file, "ChannelCopID", m_channelCopId);
    WriteOptionInt(file, "Window_XPos", windowX);
    WriteOptionInt(file, "Window_YPos", windowY);
    WriteOptionInt(file, "Simplicity_SkillList", m_isSimpleSkillWnd);
    WriteOptionInt(file, "Show_SkillDescript", m_bShowSkillDescript);
    WriteOptionInt(file, "ChangeChatMode", holders.CanSetChatMode() ? 1 : 0);
    WriteOptionInt(file, "LockMouse", Flag(m_bLockMouse));
    WriteOptionInt(file, "ShowBattleFieldIcon", Flag(m_bShowBattleFieldIcon));
    WriteOptionInt(file, "MouseExclusive", Flag(m_isMouseExclusive));
    WriteOptionInt(file, "ISFULLSCREENMODE", g_isFullScreenMode);
    // The display size is saved, not g_windowWidth and g_windowHeight.
    WriteOptionInt(file, "WIDTH", g_displayWidth);
    WriteOptionInt(file, "HEIGHT", g_displayHeight);
    WriteOptionInt(file, "BITPERPIXEL", g_displayBitsPerPixel);
    WriteOptionInt(file, "DEVICECNT", g_displayDeviceCount);
    WriteOptionInt(file, "MODECNT", g_displayModeCount);
    WriteOptionInt(file, "SPRITEMODE", g_spriteMode);
    WriteOptionInt(file, "TEXTUREMODE", g_textureMode);
    WriteOptionInt(file, "bLockItemDropFromItemWnd", Flag(m_bLockItemDropFromItemWnd));
    // Undoes the inversion made at load: 0 in the file becomes 1 in the member and is written as 0
    // again, while 5 becomes 0 and is written as 1.
    WriteOptionInt(file, "bWarningPriceCheck", m_bWarningPriceCheck == 0 ? 1 : 0);

    if (!WriteSavedFile(kOptionFileName, file))
        platform::LogLine("options not saved: SaveData/OptionInfo.lua could not be written; the old file is kept");
}
