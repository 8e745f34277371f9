// The value each on/off chat command switches: the scripts save and
// restore them by command word, and the switch setter writes them.
#include <string>

#include "game/cmd_switch_table.h"
#include "game/game_camera.h"
#include "game/game_mode.h"
#include "session/session.h"

namespace {
// Slots of the session's homunAiState and merCommand arrays that commands 163 and 173 switch.
constexpr int kHomunAiSwitch = 2, kMerAiSwitch = 4;
} // namespace

namespace game {

// Passes on where the client keeps its two sound switches, so a value set through a look-up
// reaches the client itself.
SoundSwitches SoundSwitchesOf(IGameClient& client) {
    return {client.MusicSwitch(), client.SoundEffectSwitch()};
}

// Points the result at the live variable rather than copying its value, so a caller can both read
// and set it. A command without a case still has its number recorded, but gets neither pointer.
CmdSwitchLookup FindCmdSwitch(int command, const SoundSwitches& sound) {
    CmdSwitchLookup out;
    out.command = command;
    CSession& s = g_session;
    switch (out.command) {
    case 7: out.word = sound.music; break;
    case 8: out.word = &s.m_isEffectOn; break;
    case 11: out.word = sound.effects; break;
    case 45: out.word = &s.m_monsterSnapOn_Skill; break;
    case 46: out.word = &s.m_monsterSnapOn_NoSkill; break;
    case 47: out.word = &s.m_isItemSnap; break;
    case 53: out.word = &s.m_bMakeMissEffect; break;
    // The same global that CGameViewNeighbours::IsFixedCamera reads, so the camera sees the change
    // at its next query.
    case 54: out.word = &g_isFixedCamera; break;
    case 60: out.word = &s.m_isFog; break;
    case 105: out.word = &s.m_isNoShift; break;
    case 106: out.word = &s.m_isAuraOn; break;
    case 107: out.word = &s.m_nameBalloonOption; break;
    case 108: out.word = &s.m_isNoCtrl; break;
    case 112: out.word = &s.m_isSkillFailMsg; break;
    case 113: out.word = &s.m_isNoTalkMsg; break;
    case 118: out.word = &g_lightmapOn; break;
    case 119: out.word = &s.m_isQuickSpell; break;
    case 120: out.word = &s.m_isQuickSpell2; break;
    case 135: out.word = &s.m_isNoTrade; break;
    case 140: out.word = &s.m_isWindowSnap; break;
    case 147: out.word = &s.m_isNoTalkMsg2; break;
    case 163: out.word = &s.m_homunAiState[kHomunAiSwitch]; break;
    case 164: out.word = &s.m_isLoginOutMsg; break;
    case 166: out.word = &s.m_isShopping; break;
    case 173: out.word = &s.m_merCommand[kMerAiSwitch]; break;
    // The one switch reached through the byte pointer; all the others use word.
    case 196: out.byte = &s.m_bShowBattleFieldIcon; break;
    case 200: out.word = &s.m_isStateInfo; break;
    case 212: out.word = &s.m_isMonsterHp; break;
    default: break;
    }
    return out;
}

CmdSwitchLookup LookUpCmdSwitch(const char* text, const SoundSwitches& sound) {
    if (!text || !*text) return {};
    std::string args[3];
    // This start value has no case in FindCmdSwitch, so if the parser leaves it alone the result
    // is no switch. The parsed arguments are dropped.
    int command = 3;
    g_session.ParseChatCommand(text, command, args);
    return FindCmdSwitch(command, sound);
}

bool SetCmdSwitchByWord(const std::string& word, int value, const SoundSwitches& sound) {
    if (word.empty()) return false;
    CmdSwitchLookup found = LookUpCmdSwitch(word.c_str(), sound);
    if (!found.IsSwitch()) return false;
    found.SetValue(value);
    // Added after SetValue, so whatever the row reads through the look-up is the new value. Empty
    // words and words that are no switch have returned false before this and change nothing.
    AddSetSwitchRow(g_session.m_commandListTable2, word, found.command, found);
    return true;
}

} // namespace game

CGameMode::CmdOnOffVariable CGameMode::GetCmdOnOffVariable(const char* text) {
    return game::LookUpCmdSwitch(text, game::SoundSwitchesOf(m_client));
}

// For callers that already know the command number; the chat parser is not involved.
CGameMode::CmdOnOffVariable CGameMode::GetCmdSwitch(int command) {
    return game::FindCmdSwitch(command, game::SoundSwitchesOf(m_client));
}
