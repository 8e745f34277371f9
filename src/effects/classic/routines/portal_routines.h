#pragma once
// Effects that stay on one spot of the ground: the teleport's rising
// column, the waiting and open portals with their widening ground rings,
// and the pond of water panels with its ripples.
class CQvnEffect;

namespace qvn {

bool Teleportation(CQvnEffect& effect, int arg);
// Every 14th frame the waiting sound and a ground ring.
bool ReadyPortal(CQvnEffect& effect, int arg);
// Two turning columns for the effect's life, a ground ring every 14th frame.
bool PortalRings(CQvnEffect& effect, int arg);
// Eight water panels round the spot, eight ripples every 10th frame and a
// ring of foam every 20th.
bool Pond(CQvnEffect& effect, int arg);

} // namespace qvn
