// The value each on/off chat command switches: the scripts save and
// restore them by command word, and the switch setter writes them.
#include <string>

#include "game/game_camera.h"
#include "game/game_mode.h"
#include "session/session.h"

namespace {
constexpr int kHomunAiSwitch = 2, kMerAiSwitch = 4;
} // namespace

CGameMode::CmdOnOffVariable CGameMode::GetCmdOnOffVariable(const char* text) {
    CmdOnOffVariable out;
    if (!text || !*text) return out;
    std::string args[3];
    int command = 3;
    g_session.ParseChatCommand(text, command, args);
    return GetCmdSwitch(command);
}

CGameMode::CmdOnOffVariable CGameMode::GetCmdSwitch(int command) {
    CmdOnOffVariable out;
    out.command = command;
    CSession& s = g_session;
    switch (out.command) {
    case 7: out.word = m_client.MusicSwitch(); break;
    case 8: out.word = &s.m_isEffectOn; break;
    case 11: out.word = m_client.SoundEffectSwitch(); break;
    case 45: out.word = &s.m_monsterSnapOn_Skill; break;
    case 46: out.word = &s.m_monsterSnapOn_NoSkill; break;
    case 47: out.word = &s.m_isItemSnap; break;
    case 53: out.word = &s.m_bMakeMissEffect; break;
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
    case 196: out.byte = &s.m_bShowBattleFieldIcon; break;
    case 200: out.word = &s.m_isStateInfo; break;
    case 212: out.word = &s.m_isMonsterHp; break;
    default: break;
    }
    return out;
}
