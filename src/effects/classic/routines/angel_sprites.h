#pragma once
// The angel of a level-up: an angel, its wings or a feather rising as an
// animated sprite above the master, and for the two angels two widening
// blue rings of fins at frames 65 and 66.
class CQvnEffect;

// Variant 0 the angel, 1 its wings, 2..4 the feathers, 10 the angel in
// festive dress and 11 its wings. The wings are launched again every third
// frame up to frame 18; the rest once, at frame 0.
void LaunchAngelSprite(CQvnEffect& effect, int variant);
