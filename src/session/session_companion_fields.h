#pragma once
// Groups 20 to 22 of the session record: the player's HP and SP with the
// homunculus and mercenary, the login block, and the rename, memorial
// dungeon, viewed character and character selection state.
#include <cstdint>
#include <string>

#include "session/session_records.h"

struct SessionCompanionFields {
    // Group 20.
    int32_t m_sexShadow = 0;
    int32_t m_loginTick = 0;
    int16_t m_hpSpWord = 0;
    uint8_t m_packetByte = 0;  // progress report pending
    int32_t m_hp = 0, m_maxHp = 0, m_sp = 0, m_maxSp = 0;
    int32_t m_homunId = 0;
    char m_homunName[32] = {};
    int32_t m_homunInfo[8] = {};
    int32_t m_homunState = 0;  // Reset -1: no homunculus
    int32_t m_homunFlag = 0;   // Reset 1
    int32_t m_homunHp = 0, m_homunMaxHp = 0, m_homunSp = 0, m_homunMaxSp = 0;
    int32_t m_homunValues[7] = {};
    int32_t m_homunCommand[6] = {};  // target, x, y, three flags
    int32_t m_homunAiState[6] = {};  // the third is the user-AI switch ("/hoai")
    int32_t m_merId = 0;
    char m_merName[32] = {};
    int32_t m_merInfo[8] = {};
    int32_t m_merHp = 0, m_merMaxHp = 0;
    int32_t m_merState = 0;    // Reset -1: no mercenary
    int32_t m_merFlag = 0;     // Reset 1
    int32_t m_merSp = 0, m_merMaxSp = 0;
    int32_t m_merValues[5] = {};
    int32_t m_merCommand[7] = {};  // the fifth is the user-AI switch ("/merai")
    int32_t m_merAiState[2] = {};
    uint8_t m_companionByte = 0;
    // The mercenary's job and the ten values after its name, as its
    // information record gives them.
    int32_t m_merJob = 0;
    int32_t m_merRecord[10] = {};

    // Group 21.
    std::string m_loginText;
    int32_t m_secondPwdWords[6] = {};
    SessionBlock<256> m_launchBlock;

    // Group 22.
    int32_t m_renameCharId = 0;
    char m_renameName[24] = {};
    int32_t m_itemLimits[2] = {};
    int32_t m_serverToggle = 0;
    int32_t m_memorialOpen = 0;
    int32_t m_layoutX = 0, m_layoutY = 0;  // Reset -1
    int32_t m_memorialWords[2] = {};
    std::string m_memorialName;
    int32_t m_memorialCount = 0, m_memorialTime1 = 0, m_memorialTime2 = 0;
    // The memorial dungeon the party waits for or holds: its place in the
    // queue, the state (0 waiting, 1 ready with an entry limit, 2 entered),
    // the destroy time and entry limit, and the flag that always shows the
    // window on a ready notice.
    int32_t m_memorialPriority = 0, m_memorialState = 0;
    uint32_t m_memorialDestroyTime = 0, m_memorialEnterLimit = 0;
    int32_t m_memorialFlag = 0;
    int32_t m_equipWndCheck = 0;
    VIEWED_CHARACTER m_viewedChar;
    int32_t m_isStateInfo = 0;  // "/stateinfo"; Reset 1
    int32_t m_charSelectWords[7] = {};
};
