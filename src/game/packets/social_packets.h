#pragma once
// The player's social ties as the zone server reports them: the party and
// its booking board, friends, the partner notice, marriage, adoption and
// star-place requests, chat rooms, the whisper block list and coloured talk.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class SocialPackets {
public:
    explicit SocialPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnPartyCreated(const uint8_t* packet, int length);
    void OnPartyExpShare(const uint8_t* packet, int length);
    void OnPartyOptions(const uint8_t* packet, int length);
    void OnPartyInviteSetting(const uint8_t* packet, int length);
    void OnBookingRegistered(const uint8_t* packet, int length);
    void OnBookingResults(const uint8_t* packet, int length);
    void RedrawBookingList();
    void OnBookingNew(const uint8_t* packet, int length);
    void OnBookingDeleted(const uint8_t* packet, int length);
    void OnBookingRemoved(const uint8_t* packet, int length);
    void OnBookingJobs(const uint8_t* packet, int length);
    void OnFriendRequest(const uint8_t* packet, int length);
    void OnFriendRemoved(const uint8_t* packet, int length);
    void OnFriendOnline(const uint8_t* packet, int length);
    void OnPartnerNotice(const uint8_t* packet, int length);
    void OnMarriageRequest(const uint8_t* packet, int length);
    void OnAdoptionRequest(const uint8_t* packet, int length);
    void OnStarPlace(const uint8_t* packet, int length);
    void OnChatRoomCreated(const uint8_t* packet, int length);
    void OnChatRoomRole(const uint8_t* packet, int length);
    void OnChatRoomRefused(const uint8_t* packet, int length);
    void OnWhisperBlockResult(const uint8_t* packet, int length);
    void OnWhisperBlockList(const uint8_t* packet, int length);
    void OnColouredTalk(const uint8_t* packet, int length);

private:
    // A marriage or adoption request: its accept window with the asker.
    void OnFamilyRequest(const uint8_t* packet, int length, bool marriage);

    PacketContext& m_context;
};

} // namespace game
