#pragma once
// The mode messages that become item requests: dropping, using, equipping
// and taking off items, cancelling a drag, NPC shop lists, trading, moves
// between inventory, cart and storage, crafting, identify, card, repair and
// refine requests and picking up. Made over the packet handlers' context
// for each message; releasing a drag and starting one by name stay with
// the game mode (CGameMode::OnItemRequest).
#include <cstdint>
#include <optional>

#include "game/packet_context.h"

// Set while the guild storage is open: the storage requests use their
// guild-storage ids.
extern int32_t g_guildStorageOpen;

namespace game {

class ItemRequests {
public:
    explicit ItemRequests(PacketContext& context) : m_context(context) {}

    // The message's answer, or nothing when the message is not one of them.
    std::optional<intptr_t> OnMessage(int msg, intptr_t a1, intptr_t a2);

private:
    void DropItem(int32_t index, int32_t count);
    void CancelItemDrag();
    void EquipItemRequest(int32_t index, uint32_t location, bool checked);
    intptr_t UnequipItemRequest(int slot, bool costume);
    void UseItemRequest(int32_t index);
    void SendShopList(int msg);
    void RequestTrade(int32_t actorId);
    void AddTradeItem(int32_t index, int32_t count);
    void MoveItemRequest(int msg, int32_t index, int32_t count);

    PacketContext& m_context;
};

} // namespace game
