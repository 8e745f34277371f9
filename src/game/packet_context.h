#pragma once
// What the packet handler groups work with. A group (ChatPackets,
// ItemListPackets, ...) is a light view over one PacketContext: the game
// mode's neighbours, the part of the mode's state that packets read and
// write, and the few things a handler asks of the mode itself. The game
// mode owns its context; a test builds one over fakes.
//
// Each group's Register binds its handlers to the context's place (not to
// the group, which is made for each packet), so that a mode made in the
// very place of an earlier one can take over the earlier mode's handlers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "net/packet_pump.h"

class CAbleToMakeEffect;
class CGameActor;
class CQvnConnection;
class CWorld;
class UITransBalloonText;
class UIWindow;
namespace platform {
class IClock;
}

namespace game {

class IGameChat;
class IGameClient;
class IGameNameServices;
class IGameWindows;

// What handlers ask of the game mode itself; the game mode implements it.
class IPacketMode {
public:
    virtual ~IPacketMode() = default;
    // The map's world, or null before entering and after leaving.
    virtual CWorld* World() const = 0;
    // A mode message, as a window or a handler posts it.
    virtual intptr_t SendMsg(int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) = 0;
    // A line of the administrator's chat log (only with the log right).
    virtual void WriteAdminChatLog(const std::string& text) = 0;
    // A chat line of the game mode's own (UI message 3 first when `show`),
    // in the chat tabs of a display type; the same of a message text.
    virtual void ShowChatLine(const std::string& text, uint32_t colour, bool show = true, int displayType = 0) = 0;
    virtual void ShowMsgLine(int msgId, uint32_t colour, int displayType, bool show) = 0;
    // A request of fixed length from the packet length table.
    virtual void SendPacket(uint8_t* packet, int length) = 0;
    // The world's actor of an id, or null; the packet actor of an id is the
    // user's character for the user's id (unless `othersOnly`), else any
    // actor or skill object of the world.
    virtual CGameActor* FindActor(int32_t id) const = 0;
    virtual CAbleToMakeEffect* FindPacketActor(uint32_t id, bool othersOnly) const = 0;
    // The cached name of an actor ("" when none).
    virtual std::string GetActorNameById(int32_t id) const = 0;
    // Money worked in 64 bits, clamped to 0 .. the 32-bit maximum (or the
    // 64-bit one when wide); the first clamp is logged.
    virtual int64_t ClampMoney(int64_t value, const char* what, bool wide = false) = 0;
    // A cell's centre on the map's attribute grid.
    virtual void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) = 0;
    // The name of the map the mode entered ("" before entering).
    virtual const char* WorldName() const = 0;
    // The actor of that id shows what its level and state words ask: its
    // level, the maximum-level aura and a lasting effect per effect-flag bit.
    virtual void ApplyActorEffectFlags(int32_t id, uint32_t option, int32_t level, uint32_t effectFlags) = 0;
    // The cached name of a character; "" while it is asked for.
    virtual std::string GetCharNameById(int32_t id) = 0;
    // A name request of an actor or a character is answered: it may be
    // asked again; a log-on notice that waited for the name is shown.
    virtual void ClearActorInfoReqTime(int32_t id) = 0;
    virtual void ClearCharNameReqTime(int32_t id) = 0;
    virtual void CompleteLoginNotice(int32_t id, const std::string& name) = 0;
};

// The mode's state that packet handlers read and write; the game mode's
// own code (the map-entry reset, the balloon upkeep) uses it as its own.
struct ModePacketState {
    // The notice balloon below the broadcast balloon and when it was last
    // stamped (the upkeep lets it go after a while).
    UIWindow* m_noticeBalloon = nullptr;
    uint32_t m_noticeBalloonTime = 0;
    // Clear while an item move waits for its answer: the item windows send
    // the next move once it is set again.
    uint8_t m_itemMoveReady = 1;
    // Set while an emotion request waits; a skill failure of the emotion
    // kind clears it.
    int32_t m_emotionPending = 0;
    // The name the last named storage list gave, for the storage window's title.
    std::string m_storageName;
    // A refused guild emblem is logged once.
    bool m_refusedEmblemLogged = false;
    // The open mail's text, handed to the mail view.
    std::string m_mailText;
    // Set while a trade is open: an item gained or lost ends the offer.
    int32_t m_exchangeActive = 0;
    // The ground items asked to be picked up, until the answer.
    std::list<int32_t> m_pickupRequested;
    // The broadcast balloon at the top of the screen and when it was last
    // stamped; a special-item notice that does not hold its texts is
    // logged once.
    UITransBalloonText* m_broadcastBalloon = nullptr;
    uint32_t m_broadcastBalloonTime = 0;
    bool m_refusedSpecialItemLogged = false;
    // The partner and text of the user's last whisper, for its result; the
    // name of the last ignore request and the mark that one is waiting.
    std::string m_whisperTarget, m_lastWhisperText, m_ignoreTargetName;
    int32_t m_whisperSettingPending = 0;
    // Set while an item use waits for its answer.
    int32_t m_itemUsePending = 0;
    // The boss mark on the minimap (-1: none).
    int32_t m_minimapMarkX = -1, m_minimapMarkY = -1;
    // Set while a dialogue, menu or shop holds the user's character; the
    // NPC the dialogue is with. A refused illustration name is logged once.
    int32_t m_actionLocked = 0;
    int32_t m_npcId = 0;
    bool m_refusedIllustLogged = false;
    // The names the server told: of actors, of characters (by character
    // id), and of actors with their party name, guild name and position
    // title.
    std::map<int32_t, std::string> m_actorNameCache, m_charNameCache;
    std::map<int32_t, std::array<std::string, 4>> m_actorInfoCache;
    // The trade: its partner's name, and the count of the item or money
    // added while its answer waits.
    std::string m_exchangePartnerName;
    int32_t m_tradeAddPending = 0, m_tradeAddCount = 0;
    // The last chat room created or changed: title, password and its public
    // flag, second value, member limit and fourth value.
    std::string m_chatRoomTitle, m_chatRoomPassword;
    std::array<int32_t, 4> m_chatRoomValues{};
};

struct PacketContext {
    IGameWindows& windows;
    IGameClient& client;
    IGameChat& chat;
    IGameNameServices& names;
    platform::IClock& clock;
    CQvnConnection& connection;
    ModePacketState& state;
    IPacketMode& mode;
};

// One entry of a group's registration table: the packet id beside the
// handler's name.
template <class Group>
struct PacketRoute {
    uint16_t id;
    void (Group::*handler)(const uint8_t* packet, int length);
};

// Every route of a table on the pump; each packet is handed to its handler
// on a group made over the context.
template <class Group, size_t N>
void RegisterRoutes(CPacketPump& pump, PacketContext& context, const PacketRoute<Group> (&routes)[N]) {
    for (const PacketRoute<Group>& route : routes)
        pump.On(route.id, [&context, handler = route.handler](const uint8_t* packet, int length) {
            Group group(context);
            (group.*handler)(packet, length);
        });
}

} // namespace game
