#pragma once
// The packet handler groups of packets/ registered on a pump: each group's
// table binds its packet ids to its handlers over the context.
class CPacketPump;

namespace game {

struct PacketContext;

void RegisterPacketGroups(CPacketPump& pump, PacketContext& context);

} // namespace game
