#pragma once
// One numeric parameter of the user's character changed.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

// The status window, when open, reads its points again.
void RefreshStatusWindow(IGameWindows& windows);

class PlayerParamPackets {
public:
    explicit PlayerParamPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnParamChange(const uint8_t* packet, int length);

private:
    void ChangeParam(int type, int32_t value);
    void OnLevelUp(int32_t level);
    void OnJobLevelUp(int32_t level);
    void OnWeightChange(int type, int32_t value);
    // The shown notice of a level change, and the basic-info layout again.
    void OpenLevelNotice(int windowId);

    PacketContext& m_context;
};

} // namespace game
