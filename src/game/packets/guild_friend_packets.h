#pragma once
// The player's guild record, the friend list and a friend request's answer,
// a deleted mail, the memorial dungeon's queue and the minimap markers.
#include <cstdint>

#include "game/packet_context.h"

struct GuildLeaveNotice;

namespace game {

class GuildFriendPackets {
public:
    explicit GuildFriendPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnGuildBasicInfo(const uint8_t* packet, int length);
    void OnGuildBasicInfoMoney(const uint8_t* packet, int length);
    void OnGuildMembers(const uint8_t* packet, int length);
    void OnGuildMemberLeft(const uint8_t* packet, int length);
    void OnGuildMemberExpelled(const uint8_t* packet, int length);
    void OnGuildNotice(const uint8_t* packet, int length);
    void OnFriendList(const uint8_t* packet, int length);
    void OnFriendAnswer(const uint8_t* packet, int length);
    void OnMailDeleted(const uint8_t* packet, int length);
    void OnMemorialQueue(const uint8_t* packet, int length);
    void OnMemorialState(const uint8_t* packet, int length);
    void OnMinimapMarker(const uint8_t* packet, int length);

private:
    // The player's own guild is gone, or two lines tell who left and why.
    void OnMemberGone(const GuildLeaveNotice& notice, int ownMsg, int nameMsg, int reasonMsg);

    PacketContext& m_context;
};

} // namespace game
