#pragma once
// The column of status icons at the right edge of the screen: one icon,
// with its remaining-time clock, for every status the user has.
class CQvnEffect;

namespace qvn {

// Builds the column on the effect's first frame and again whenever the
// effect is asked for a refresh (its level set); the icons live until the
// next refresh. Always goes on: the column ends by the effect's lifetime.
bool StatusIconColumn(CQvnEffect& effect, int arg);

} // namespace qvn
