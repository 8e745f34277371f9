// Chat commands that flip an on/off switch and confirm it in the chat
// window with the text of its "on" or "off" message.
#include <algorithm>
#include <unistd.h>

#include "actors/player.h"
#include "game/game_chat_globals.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/game_support.h"
#include "platform/core/safe_write.h"
#include "session/session.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/manager/window_id.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

// FlipCommandSwitch finds the command's row, stores the opposite state, runs the side effects that
// depend on the new state and then prints the row's text. The state lives either in a variable
// that FlipOwnSwitch knows or behind GetCmdSwitch, and both ways leave the new state in one local
// as 0 or 1. Commands without a row are handled apart, with fixed texts or none. An id known to
// neither returns false, so that ProcessChatCommand can try its next handler.
constexpr uint32_t kConfirmColour = 0x64FFFF, kYellow = 0xFFFF, kLoadingColour = 0x6E96FF;

// The texts are message ids for MsgStr: the first is shown when the new state is 1, the second
// when it is 0.
struct SwitchRow {
    int command, onText, offText;
    bool refresh;  // the option window shows the new state
};

// The order of the two texts matters and is not always ascending: commands 113 and 147 have the
// higher id first. Command 152 has 0 as its on text because turning it on opens a window and
// returns before a line is printed.
constexpr SwitchRow kSwitches[] = {
    {7, 31, 32, true}, {8, 23, 24, false}, {11, 27, 28, true}, {45, 273, 274, false},
    {46, 271, 272, false}, {47, 276, 277, false}, {53, 317, 318, false}, {54, 319, 320, false},
    {105, 701, 702, false}, {106, 711, 712, false}, {107, 722, 723, false}, {108, 717, 718, true},
    {112, 730, 731, false}, {113, 734, 733, false}, {119, 765, 766, false}, {120, 768, 769, false},
    {135, 805, 806, false}, {140, 850, 851, false}, {147, 909, 908, false}, {161, 956, 957, false},
    {163, 1023, 1024, false}, {164, 1044, 1045, false}, {166, 1108, 1109, false}, {173, 1273, 1274, false},
    {185, 1365, 1366, false}, {200, 1702, 1703, false}, {212, 2180, 2181, false},
    {10, 29, 30, false}, {152, 0, 943, false}, {194, 1498, 1499, false},
};

constexpr const char* kSnowMaps[] = {"xmas_fild01.rsw", "xmas.rsw"};
// These ids have no row in kSwitches and are reached only through the failed search; a row for one
// of them would bypass its case.
constexpr int kFog = 60, kEmblems = 64, kRandomLoading = 144, kCopyName = 180, kLightmap = 118;
// These ids do have a row, which supplies their texts, and need an extra step or a store of their
// own besides.
constexpr int kFrameSkip = 10, kSound = 11, kAura = 106, kBattleChat = 185, kAway = 152, kButtonSoundOnly = 194;

} // namespace

bool CGameMode::FlipCommandSwitch(int id) {
    const auto row = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                  [id](const SwitchRow& r) { return r.command == id; });
    if (row == std::end(kSwitches)) {
        // Stores the negation and returns the new state, so the callers choose their text by the
        // state after the flip.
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
            // For an account that is not an admin nothing flips and nothing is printed, but the
            // command still counts as handled.
            if (m_names.IsAdminAid(g_session.m_aid))
                ShowChatLine(flip(m_copyNameOn) ? "Copy_Name_On!!" : "Copy_Name_Off!!", kConfirmColour);
            return true;
        case kLightmap:
            // The session's first game byte keeps the opposite of the light-map switch.
            g_session.m_gameByteFlags[0] = uint8_t(!flip(g_lightmapOn));
            return true;
        default: return false;
        }
    }
    int next = 0;
    // FlipOwnSwitch goes first because its commands keep their state elsewhere; it sets next
    // itself when it returns true. For the rest, any value but 0 counts as on and becomes 0.
    if (!FlipOwnSwitch(id, next)) {
        CmdOnOffVariable value = GetCmdSwitch(id);
        next = value.Value() ? 0 : 1;
        value.SetValue(next);
    }

    switch (id) {
    case 7:
        if (next) m_support.PlayDefaultMusic();
        else m_support.StopMusic();
        break;
    case kSound:
        // Sound effects back on play every sound again.
        if (int32_t* buttonOnly = m_chat.ButtonSoundOnlySwitch(); next && buttonOnly) *buttonOnly = 0;
        break;
    case 8:
        // The whole map name has to match. On other maps the switch is stored and confirmed, but
        // snow is neither started nor stopped here.
        if (std::any_of(std::begin(kSnowMaps), std::end(kSnowMaps), [this](const char* m) { return std::string(m_worldName) == m; })) {
            if (next) m_client.StartSnow();
            else m_client.StopSnow();
        }
        break;
    case 161:
        // An empty trace file in the working folder for the companion AI.
        if (next) {
            // Opening with truncation is all that is wanted, so the descriptor is closed at once.
            // A failed open does not stop the confirmation line.
            const int fd = platform::OpenFileForWriting(m_names.WorkingFolder(), "", "TraceAI.txt",
                                                        platform::WriteMode::kTruncate);
            if (fd >= 0) ::close(fd);
        }
        break;
    case 200:
        // Turning the switch off hides an existing window; turning it on does not show it here.
        if (!next && m_stateInfoWnd) m_stateInfoWnd->SetShow(false);
        break;
    default: break;
    }
    if (id == kAway && next) {
        // The away message is set in its window instead of a line.
        m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        m_windows.OpenWindow(window_ids::kAwayMessageWnd);
        return true;
    }
    ShowChatLine(m_client.MsgStr(next ? row->onText : row->offText), kConfirmColour);
    // The auras are redone in both directions, after the new state has been stored.
    if (id == kAura) RefreshLevelAuras();
    if (row->refresh) RefreshOptionWindow();
    return true;
}

// --- the remaining chat commands ---
bool CGameMode::FlipOwnSwitch(int id, int& next) {
    switch (id) {
    case kFrameSkip:
        next = m_chat.IsFrameSkipOn() ? 0 : 1;
        m_chat.SetFrameSkip(next != 0);
        return true;
    case kButtonSoundOnly: {
        // The pointer is null without sound, so both the read and the write test it first.
        int32_t* word = m_chat.ButtonSoundOnlySwitch();
        next = word && *word ? 0 : 1;
        if (word) *word = next;
        return true;
    }
    // The assignments run from right to left: the global takes the new state first, then next
    // receives the same value.
    case kAway: next = g_isAwayOn = g_isAwayOn ? 0 : 1; return true;
    case kBattleChat: next = m_battleChatOn = m_battleChatOn ? 0 : 1; return true;
    default: return false;
    }
}

void CGameMode::RefreshLevelAuras() {
    if (!m_world) return;
    auto refresh = [](CGameActor* actor) {
        if (!actor || actor->m_level == 0) return;
        // Removing before showing makes each actor's aura start afresh. Actors of level 0 are left
        // alone.
        actor->RemoveMaxLevelAura();
        actor->ShowMaxLevelAura();
    };
    refresh(m_world->m_player);
    // The cast gives null for an entry that is not a CGameActor, and the null test in refresh
    // skips it.
    for (CAbleToMakeEffect* actor : m_world->m_actors) refresh(dynamic_cast<CGameActor*>(actor));
}
// --- end of the remaining chat commands ---
