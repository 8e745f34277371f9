#pragma once
// The zone server's chat-room signs over their owners and the answers to a
// join request, the clan's record and clan chat, rankings printed in the
// chat, server sounds and small notices, and the player's rates.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

struct CHATROOM_INFO;

namespace game {

class ZoneSocialPackets {
public:
    explicit ZoneSocialPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    // Chat rooms and join answers
    void OnChatRoomSign(const uint8_t* packet, int length);
    void OnChatRoomClosed(const uint8_t* packet, int length);
    void OnChatRoomMembers(const uint8_t* packet, int length);
    void OnChatRoomChanged(const uint8_t* packet, int length);
    void OnJoinAnswer(const uint8_t* packet, int length);
    void OnJoinAnswerWide(const uint8_t* packet, int length);
    // The clan
    void OnClanInfo(const uint8_t* packet, int length);
    void OnClanCounts(const uint8_t* packet, int length);
    void OnClanLeave(const uint8_t* packet, int length);
    void OnClanChat(const uint8_t* packet, int length);
    // Rankings
    void OnRanking(const uint8_t* packet, int length);
    // Sounds and small notices
    void OnSoundEffect(const uint8_t* packet, int length);
    void OnTargetSkill10000(const uint8_t* packet, int length);
    void OnTargetSkill20000(const uint8_t* packet, int length);
    void OnTargetSkill20001(const uint8_t* packet, int length);
    void OnTargetSkill40000(const uint8_t* packet, int length);
    void OnSkillCallText(const uint8_t* packet, int length);
    void OnNotice1950(const uint8_t* packet, int length);
    void OnDialogueNotice(const uint8_t* packet, int length);
    void OnMergeResult(const uint8_t* packet, int length);
    void OnMileageInfo(const uint8_t* packet, int length);
    void OnDynamicNpcResult(const uint8_t* packet, int length);
    // Rates
    void OnRateInfo(const uint8_t* packet, int length);

private:
    // 0x00D7 and 0x00DF: the owner is noted and the room's record built.
    CHATROOM_INFO NoteRoom(const uint8_t* packet, int length);
    void ShowJoinAnswer(const std::string& name, uint32_t result);

    PacketContext& m_context;
};

} // namespace game
