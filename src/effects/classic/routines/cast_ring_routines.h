#pragma once
// Rings on the ground where a spell is cast or a status marked: the
// begin-spell rings with their cast sound, the plain ground rings in eight
// colours, and the cloaking that keeps the master translucent.
#include <span>

class CQvnEffect;

namespace qvn {

// The begin-spell rings by table row (`which`, in effect id order: 12,
// 54, 55, 56, 57, 58, 59): every frame the effect follows its master; on
// frame 0 the cast sound and the row's rings.
bool BeginSpell(CQvnEffect& effect, int which);
// The ground ring of a colour (`colour`, in effect id order 172..179), on
// frame 0.
bool GroundRing(CQvnEffect& effect, int colour);
bool Cloaking(CQvnEffect& effect, int arg);

// The ring launchers the cast rings use. Their look (the size chosen by
// the variant, the dome and column kinds) comes with later work: until
// then each keeps the effect alive long enough, moves it to its master and
// launches the record of its kind with the texture; its first use logs
// that it is not built yet.
void SpawnGrowingDomes(CQvnEffect& effect, const char* texture, int variant);
void SpawnBurstColumns(CQvnEffect& effect, int angle, const char* texture, int variant);

// The stand-ins above: the routine's name and the work that brings it.
struct PendingEffectService {
    const char* routine;
    const char* issue;
};
std::span<const PendingEffectService> PendingEffectServices();

} // namespace qvn
