#pragma once
// The player's clan as the zone server describes it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "data/global_manager.h"

struct CLAN_RELATION {
    int32_t m_kind = 0;  // 0 allied, 1 hostile
    std::string m_name;
};

class CClanInfoMgr : public GlobalManager<CClanInfoMgr> {
public:
    virtual ~CClanInfoMgr() = default;

    void Clear();

    std::string m_clanName;
    std::string m_masterName;
    int32_t m_clanLevel = 0;
    int32_t m_onlineCount = 0;
    int32_t m_memberCount = 0;  // the second count of 0x0988, beside the on-line one
    std::string m_territoryMap;
    int32_t m_clanId = 0;
    bool m_hasClan = false;
    std::list<CLAN_RELATION> m_relations;

private:
    friend class GlobalManager<CClanInfoMgr>;
    CClanInfoMgr() { m_isCreated = true; }
};

// The clan packets' effect on the manager, one function per packet: each
// takes the packet's bytes (from its 16-bit id on) and length and changes
// nothing when the packet is shorter than its fixed part; 0x098A takes its
// names only when the packet holds all of them.
bool ApplyClanInfo(CClanInfoMgr& clan, const uint8_t* data, size_t length);         // 0x098A
bool ApplyClanOnlineCount(CClanInfoMgr& clan, const uint8_t* data, size_t length);  // 0x0988
bool ApplyClanLeft(CClanInfoMgr& clan, const uint8_t* data, size_t length);         // 0x0989
// 0x00B3: the kind (1: the client goes back to the login mode), or -1 when
// the packet is short.
int ApplyClanOnRestart(CClanInfoMgr& clan, const uint8_t* data, size_t length);
// Hands a packet to its function by id; false for another id or a short packet.
bool ApplyClanPacket(CClanInfoMgr& clan, const uint8_t* data, size_t length);
