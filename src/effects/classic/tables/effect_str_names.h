#pragma once
// The animation clip ("str" file) each classic effect id plays: its name,
// the lighter clip used while effects are reduced, the numbered names that
// pick one of N clips at random, and the extra passes some ids play.
#include <string>

struct EffectStrClip {
    int effectId;
    // The file name; with "%d" in it, formatted with a number 1..variants.
    const char* name;
    // The name used while effects are reduced; null when the id has none.
    const char* reduced = nullptr;
    int variants = 0;
    // Passes played after the first.
    int extraPasses = 0;
};

// The row of that id; null for an id that plays no clip.
const EffectStrClip* FindEffectStrClip(int effectId);

// The file name an effect of that id loads: empty without a clip; the
// reduced name while `reduced` is set and the id has one; a numbered name
// formatted with randomDraw % variants + 1.
std::string EffectStrFileName(int effectId, bool reduced, int randomDraw);

// Every row, in ascending id order.
const EffectStrClip* EffectStrClips(int* count);
