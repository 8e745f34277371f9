// Chat commands that flip an on/off switch and confirm it in the chat
// window with the text of its "on" or "off" message.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/game_support.h"
#include "session/session.h"
#include "ui/balloon/ui_balloon_text.h"

namespace {

constexpr uint32_t kConfirmColour = 0x64FFFF, kYellow = 0xFFFF, kLoadingColour = 0x6E96FF;

struct SwitchRow {
    int command, onText, offText;
    bool refresh;  // the option window shows the new state
};

constexpr SwitchRow kSwitches[] = {
    {7, 31, 32, true}, {8, 23, 24, false}, {11, 27, 28, true}, {45, 273, 274, false},
    {46, 271, 272, false}, {47, 276, 277, false}, {53, 317, 318, false}, {54, 319, 320, false},
    {105, 701, 702, false}, {106, 711, 712, false}, {107, 722, 723, false}, {108, 717, 718, true},
    {112, 730, 731, false}, {113, 734, 733, false}, {119, 765, 766, false}, {120, 768, 769, false},
    {135, 805, 806, false}, {140, 850, 851, false}, {147, 909, 908, false}, {161, 956, 957, false},
    {163, 1023, 1024, false}, {164, 1044, 1045, false}, {166, 1108, 1109, false}, {173, 1273, 1274, false},
    {185, 1365, 1366, false}, {200, 1702, 1703, false}, {212, 2180, 2181, false},
};

constexpr const char* kSnowMaps[] = {"xmas_fild01.rsw", "xmas.rsw"};
constexpr int kFog = 60, kEmblems = 64, kRandomLoading = 144, kCopyName = 180, kLightmap = 118;

} // namespace

bool CGameMode::FlipCommandSwitch(int id) {
    const auto row = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                  [id](const SwitchRow& r) { return r.command == id; });
    if (row == std::end(kSwitches)) {
        auto flip = [](auto& value) { return (value = !value) != 0; };
        switch (id) {
        case kFog: {
            const bool on = flip(g_session.m_isFog);
            ApplyMapFog(on);
            ShowChatLine(on ? "Fog On" : "Fog Off", kConfirmColour);
            RefreshOptionWindow();
            return true;
        }
        case kEmblems:
            ShowChatLine(flip(g_session.m_isShowEmblem) ? "Guild Emblem On" : "Guild Emblem Off", kYellow);
            return true;
        case kRandomLoading:
            ShowChatLine(flip(g_session.m_isRandomLoadingScreen) ? "RANDOM LOADING SCREEN OFF"
                                                                   : "RANDOM LOADING SCREEN ON", kLoadingColour);
            return true;
        case kCopyName:
            if (m_names.IsAdminAid(g_session.m_aid))
                ShowChatLine(flip(m_copyNameOn) ? "Copy_Name_On!!" : "Copy_Name_Off!!", kConfirmColour);
            return true;
        case kLightmap: flip(g_lightmapOn); return true;
        default: return false;
        }
    }
    CmdOnOffVariable value = GetCmdSwitch(id);
    int32_t* battleChat = id == 185 ? &m_battleChatOn : nullptr;
    const int current = battleChat ? *battleChat : value.Value();
    const int next = current ? 0 : 1;
    if (battleChat) *battleChat = next;
    else value.SetValue(next);

    switch (id) {
    case 7:
        if (next) m_support.PlayDefaultMusic();
        else m_support.StopMusic();
        break;
    case 8:
        if (std::any_of(std::begin(kSnowMaps), std::end(kSnowMaps), [this](const char* m) { return std::string(m_worldName) == m; })) {
            if (next) m_client.StartSnow();
            else m_client.StopSnow();
        }
        break;
    case 161:
        // An empty trace file in the working folder for the companion AI.
        if (next) std::ofstream(std::filesystem::path(m_names.WorkingFolder()) / "TraceAI.txt", std::ios::trunc);
        break;
    case 200:
        if (!next && m_stateInfoWnd) m_stateInfoWnd->SetShow(false);
        break;
    default: break;
    }
    ShowChatLine(m_client.MsgStr(next ? row->onText : row->offText), kConfirmColour);
    if (row->refresh) RefreshOptionWindow();
    return true;
}
