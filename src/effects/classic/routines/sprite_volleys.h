#pragma once
// Sprites that fly from the master to the target point and vanish there (a
// rocket fist of four fading launches, a volley of three groups of four
// fireballs), small glows rising round the master every other step, and the
// cloak that darkens the master.
class CQvnEffect;

void ProcessRocketFist(CQvnEffect& effect);
// The green fist: blended, tinted, each launch fainter by 40.
void ProcessRocketFistGreen(CQvnEffect& effect);
void ProcessFireballVolley(CQvnEffect& effect);
void ProcessFireballVolleyPale(CQvnEffect& effect);
// A glow on every even frame, rising faster and faster, in white, pale or
// bright channels; the variant is not read.
void ProcessRisingGlow(CQvnEffect& effect, int variant);
// A glow on every even frame, rising slower and slower: variant 2 blue
// tones, any other red ones.
void ProcessRisingGlowTinted(CQvnEffect& effect, int variant);
// The cloak's wave at frame 0; the master drawn black at alpha 50.
void ProcessCloak(CQvnEffect& effect);
