#pragma once
// Effects that announce a change of the actor's abilities: a banner that
// rises or settles over the actor while it fades in and out, and glows
// that stream up or down round it.
class CQvnEffect;

namespace qvn {

bool IncAgiDex(CQvnEffect& effect, int arg);
bool IncAgility(CQvnEffect& effect, int arg);
bool DecAgility(CQvnEffect& effect, int arg);
bool Endure(CQvnEffect& effect, int arg);

} // namespace qvn
