#pragma once
// Groups 5 to 8 of the session record: chat windows and the chat-ban log,
// server clock and current map, the masked player name, and the chosen
// character's identity, look and position.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/prohibition_log.h"
#include "session/session_records.h"

struct SessionIdentityFields {
    // Group 5.
    std::map<int32_t, CHAT_WND_ENTRY> m_chatWndOptions;
    std::map<int32_t, CHAT_WND_ENTRY> m_chatWndLists;
    uint8_t m_canDragWnd = 0;  // chat windows may be dragged
    std::vector<PROHIBITION_LOG_INFO> m_chatBanList;  // in the order given
    std::string m_serverName;  // the server chosen at log-in
    std::vector<std::pair<int32_t, int32_t>> m_motionByKeyTable;  // actor id, combo delay in ms

    // Group 6.
    int32_t m_serverTimeOffset = 0;  // local tick minus server tick
    char m_curMap[20] = {};          // current map name without extension
    int32_t m_serverTimeSkew = 0;
    int32_t m_screenTimerKind = 0;
    uint32_t m_averagePing = 0;
    int32_t m_screenTimerValue = 0;
    uint32_t m_screenTimer2 = 0;
    int32_t m_isScreenTimerOn = 0;

    // Group 7.
    uint8_t m_playerName[64] = {};  // kept masked: see CSession::SetPlayerName
    LOGIN_BLOCK m_loginBlock;

    // Group 8.
    int32_t m_charSlotCount = 0;
    int32_t m_sex = 0;  // read through CSession::GetSex (shadow: m_sexShadow)
    int32_t m_charSlot = 0;
    int32_t m_loginCode1 = 0;
    int32_t m_loginCode2 = 0;
    int32_t m_charServerWords[4] = {};
    int16_t m_charServerShort = 0;
    uint8_t m_charServerByte = 0;
    // The chosen character's look and state values.
    int32_t m_head = 0;
    int32_t m_weapon = 0;
    int32_t m_shield = 0;
    int32_t m_bodyPalette = 0;
    int32_t m_headPalette = 0;
    int32_t m_accessory1 = 0;
    int32_t m_accessory2 = 0;
    int32_t m_accessory3 = 0;
    int32_t m_robe = 0;
    int32_t m_bodyState = 0;
    int32_t m_healthState = 0;
    uint8_t m_useLuaDrawOnTop = 0;  // the sprite-layer scripts decide what is drawn on top
    int32_t m_team = 0;
    int32_t m_playerFont = 0;       // the player's balloon font number
    int32_t m_effectState = 0;      // effect-state bit word
    int32_t m_playerX = 0, m_playerY = 0, m_playerDir = 0;  // entry cell and direction
    int32_t m_playerTeamByte = 0;
    int32_t m_cellMarkX = 0, m_cellMarkY = 0;  // Init -1
    int32_t m_zoneEntryByte = 0;
};
