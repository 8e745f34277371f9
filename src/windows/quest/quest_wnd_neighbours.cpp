/*
 * Turns a quest state change into a byte packet and passes it to the installed neighbours object,
 * and checks layout records before a window uses them.
 */
#include "windows/quest/quest_wnd_neighbours.h"

#include "shell/neighbour_slot.h"
#include "ui/manager/window_layout.h"
#include "ui/window/window_services.h"

namespace quest_wnd {

// Writes the numbers low byte first: quest 0x1234 with state 1 becomes B6 02 34 12 00 00 01.
void BuildStateRequest(uint32_t questId, uint8_t state, uint8_t (&packet)[kStateRequestLength]) {
    packet[0] = uint8_t(kStateRequestId & 0xFF);
    packet[1] = uint8_t(kStateRequestId >> 8);
    for (int i = 0; i < 4; ++i) packet[2 + i] = uint8_t(questId >> (8 * i));
    packet[6] = state;
}

void SendStateRequest(uint32_t questId, uint8_t state) {
    uint8_t packet[kStateRequestLength] = {};
    BuildStateRequest(questId, state, packet);
    shell::Need<IQuestWndNeighbours>().SendPacket(packet, kStateRequestLength);
}

// Repairs the sender's record in place and returns that same pointer, not a copy. Without window
// services, a 640 by 480 screen is assumed.
QUESTWNDINFO* TakeLayout(intptr_t record) {
    auto* layout = reinterpret_cast<QUESTWNDINFO*>(record);
    if (!layout) return nullptr;
    IWindowServices* services = GetWindowServices();
    const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
    if (!layout->IsValid(sw, sh)) layout->SetDefault(sw, sh);
    return layout;
}

} // namespace quest_wnd
