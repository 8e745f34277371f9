// Chat commands that act inside the client: the player sits or stands,
// where the player stands, volumes, help, windows, option sets, the build,
// a web address, the friends' greeting and navigation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actors/player.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "shell/build_info.h"
#include "ui/manager/window_id.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

// Carries out chat commands that arrive as numeric ids with up to three arguments.
// RunPlayerCommand and RunLocalCommand each return true once they have dealt with an id, even if
// there was nothing to act on, and false for an id they don't know. RunLocalCommand looks through
// the command sets first and posts a set's members back as typed-chat messages; other ids go
// through its switch, and many of them answer with a chat line.
constexpr uint32_t kConfirmColour = 0x64FFFF, kYellow = 0xFFFF, kHelpColour = 0xFFFF64;
constexpr int kChatLogRight = 7, kNoRightText = 95;
constexpr int kMaxVolume = 127, kEffectVolumeText = 25, kMusicVolumeText = 26;
constexpr int kShopOpenText = 587;
constexpr int kActorStand = 30, kActorSit = 31;
constexpr int kEnglishService = 10;

// The commands each option set posts, in order.
struct CommandSet {
    int command;
    std::vector<int> commands;
};
// No set contains the id of a set, so expansion stays one level deep. Keep it so when adding one:
// a set that named itself could post without end.
const CommandSet kCommandSets[] = {
    {114, {112, 107, 108, 140}},
    {137, {112, 107, 108, 119, 120, 140}},
    {165, {112, 107, 108, 140, 164, 134, 166}},
    {121, {119, 120}},
};

// Both ranges include their last text, which gives 2 + 19 + 12 = 33 lines.
std::vector<int> EmotionListTexts() {
    std::vector<int> texts{605, 548};
    for (int t = 555; t <= 573; ++t) texts.push_back(t);
    for (int t = 772; t <= 783; ++t) texts.push_back(t);
    return texts;
}

} // namespace

bool CGameMode::RunPlayerCommand(int id) {
    if (id != 21 && id != 22) return false;
    // Without a player the command still counts as handled.
    if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, id == 21 ? kActorStand : kActorSit);
    return true;
}

bool CGameMode::RunLocalCommand(int id, const std::string (&args)[3]) {
    // The sets are searched before the switch, so a case with a set's id would never be reached.
    for (const CommandSet& set : kCommandSets)
        if (set.command == id) {
            for (const int command : set.commands) SendMsg(kMsgTypedChat, command);
            return true;
        }
    switch (id) {
    case 3: ShowChatLine(m_client.MsgStr(kNoRightText), kYellow); return true;
    case 104:
        // The right is checked before the flag is touched, so a refused user leaves the setting as
        // it was.
        if (!m_names.HasAdminRight(kChatLogRight)) {
            ShowChatLine(m_client.MsgStr(kNoRightText), kYellow);
            return true;
        }
        g_session.m_chatAutoSave = !g_session.m_chatAutoSave;
        // The flag has already been flipped, so this tests the new state: on starts the log, off
        // closes it.
        if (g_session.m_chatAutoSave) StartAdminChatLog();
        else CloseAdminChatLog();
        ShowChatLine(g_session.m_chatAutoSave ? "Chatting Auto Save Start.." : "Chatting Auto Save END", kYellow);
        return true;
    case 9: {
        const std::string world = m_worldName;
        // Drops the four-character ending, so "abc_01.rsw" gives "abc_01". The size check keeps
        // the subtraction from wrapping below zero; a name of four characters or fewer gives an
        // empty one.
        const std::string name = world.size() >= 5 ? world.substr(0, world.size() - 4) : std::string();
        int32_t x = 0, y = 0;
        GetPlayerCell(x, y);
        char line[256];
        // A longer line is cut to 255 characters and still ends properly.
        std::snprintf(line, sizeof line, "%s(%s) : %d, %d", g_session.GetMapDisplayName(world).c_str(), name.c_str(), x, y);
        ShowChatLine(line, kConfirmColour);
        if (m_client.ServiceType() != kEnglishService) m_chat.ChatUiMessage(ui_msg::kChatLineAlt, line, kConfirmColour, 0);
        return true;
    }
    case 12: case 13: {
        // Out-of-range volumes are pulled in, not refused: 200 becomes 127 and -5 becomes 0. The
        // reply below shows the value actually set.
        const int volume = std::clamp(SaturatingAtoi(args[0].c_str()), 0, kMaxVolume);
        if (id == 12) m_chat.SetEffectVolume(volume);
        else m_chat.SetMusicVolume(volume);
        ShowChatLine(m_client.MsgStr(id == 12 ? kEffectVolumeText : kMusicVolumeText) + " " + std::to_string(volume),
                     kConfirmColour, id == 12);
        RefreshOptionWindow();
        return true;
    }
    case 14: ShowHelp(); return true;
    case 23:
        // The order decides: a shop already open only brings a message, a shop being prepared is
        // opened, and the chat room window comes up only when neither window exists.
        if (m_windows.HasWindow(window_ids::kVendingMyShopWnd)) m_windows.MessageBox(m_client.MsgStr(kShopOpenText), game::kBoxOk);
        else if (m_windows.HasWindow(window_ids::kVendingMakeWnd)) SendMsg(mode_msg::kOpenVending);
        else m_windows.OpenWindow(window_ids::kChatRoomMakeWnd);
        return true;
    case 42:
        if (m_windows.HasWindow(window_ids::kTipOfTheDayWnd)) m_windows.CloseWindow(window_ids::kTipOfTheDayWnd);
        else m_windows.OpenWindow(window_ids::kTipOfTheDayWnd);
        return true;
    case 51: case 52: m_chat.ChatUiMessage(id == 51 ? ui_msg::kSaveChatLog : ui_msg::kSaveChatRoomLog, std::string(), 0, 0); return true;
    case 86:
        for (const int text : EmotionListTexts()) ShowChatLine(m_client.MsgStr(text), kHelpColour, false);
        return true;
    // Steps through 0 to 4 and back to 0. PlaceNameBalloon tells only 1 apart, which puts an
    // actor's balloon above it; the other four place it below.
    case 89: m_nameBalloonPos = (m_nameBalloonPos + 1) % 5; return true;
    // Any position but 0 goes to 0, so from 2, 3 or 4 the balloon stays below the actor and the
    // next use moves it above.
    case 92: m_nameBalloonPos = m_nameBalloonPos == 0 ? 1 : 0; return true;
    case 206:
        ShowChatLine("build : " + shell::BuildDateText() + " - " + shell::BuildTimeText(), kYellow, false);
        ShowChatLine("ver : 14.2.3", kYellow, false);
        ShowChatLine(shell::BuildSerialText(), kYellow, false);
        return true;
    // The argument only tells whether words were typed; GreetFriends takes the words themselves
    // from the stored chat line.
    case 150: GreetFriends(!args[0].empty()); return true;
    case 208: case 209: RunNaviCommand(id, args); return true;
    case 207: m_chat.OpenWebAddress(args[0]); return true;
    default: return false;  // 204 and the ids without work here
    }
}

// The data scripts' help lines, then one tip at random.
void CGameMode::ShowHelp() {
    m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    for (const std::string& line : m_chat.HelpLines())
        if (!line.empty()) ShowChatLine(line, kHelpColour, false);
    std::vector<int> tips;
    // Each test draws a new number, so the later odds apply only to what is left: about 40% show
    // both 921 and 922, 24% show 760 (0.6 * 0.4), 24% show 789 (0.6 * 0.6 * 2/3), and the
    // remaining 12% show no tip.
    if (std::rand() % 10 < 4) tips = {921, 922};
    else if (std::rand() % 5 < 2) tips = {760};
    else if (std::rand() % 3 < 2) tips = {789};
    for (const int tip : tips) ShowChatLine(m_client.MsgStr(tip), kHelpColour, false);
}
