#pragma once
// The recipes of the mid-range (300..373) and high-range (491..1082)
// effect ids: each id is a short list of blocks keyed to the effect's
// frame counter (a sound cue, a tint or a blink of the master, a mark in
// its draw effects, a spin, a camera shake, a step of the clip, a call of a
// launching routine, a message to the master), run in order each processed
// frame by one small interpreter. The rows are in tables/recipe_rows.cpp,
// the routines they call in tables/recipe_routines.cpp.
#include <climits>
#include <cstdint>
#include <span>

class CQvnEffect;

struct RecipeBlock {
    enum class Op : uint8_t {
        // Follow the master, then the wave at the effect relative to the
        // player (`text`); `value` is the height handed to the sound.
        Cue,
        // The same without following the master first.
        CueWithoutFollow,
        // The wave at the listener itself; the effect does not move.
        ListenerCue,
        // Follow the master, then the wave at (0, 5 - frame, 0), -50 after
        // frame 50: a sound that falls.
        DropCue,
        // The effect takes the master's position.
        Follow,
        // Bit 0x1 set when clear, then the colour (r, g, b).
        MarkedTint,
        // The colour (r, g, b), the bits untouched.
        Tint,
        // The master back to white, the bits untouched.
        Restore,
        // Each of the bits in `bit` set when clear; no value.
        SetBits,
        // In the window: marked tint on even frames, restore on odd ones;
        // `plus8` sets bit 0x8 first on every frame of the window.
        Blink,
        // A tint from three draws: blue, green, then red, each rand() % 256.
        RandomTint,
        // When the bit is clear: set it and write the value to its field.
        Mark,
        // Set the bit and write the value whatever the bit was.
        Force,
        // The master's facing turns by the step of the first band whose
        // frame limit the frame is below, then wraps once.
        Spin,
        // A camera shake; `value` is the shake's first parameter (1: short).
        Shake,
        // One step of the clip at (0, value, 0); its end (false) ends the
        // effect when `ends` is set, else it is ignored.
        StrStep,
        // A routine of the routine table (`routine` its index).
        Call,
        // A case the client already runs for the id (its own steps inside).
        Case,
        // The master's message `value` with the four parameters.
        MasterMessage,
        // At frame 5 the master takes action state 27 and its flying-kick
        // motion; at frame 35, still in 27, it stands again.
        KickMotion,
        // From the frame on, a player character with its first health bit
        // keeps the colour (r, g, b) locked.
        LockedTint,
        // A fading look-alike of the master beside it, every frame.
        HalluCopy,
    };
    // The field a mark writes: none, the first, third, fourth or fifth
    // draw-effect byte, or the 16-bit parameter.
    enum class Field : uint8_t { None, First, Third, Fourth, Fifth, Param };

    Op op;
    // The frames it acts on: from..to inclusive, and of those the ones whose
    // remainder by `period` lies in phaseLo..phaseHi (period 0: all).
    int from = 0, to = INT_MAX;
    int period = 0, phaseLo = 0, phaseHi = 0;
    // A wave, a texture or a routine's name argument (and a second name).
    const char* text = nullptr;
    const char* text2 = nullptr;
    // Colours; a mark's bit; spin bands as (limit, step) pairs.
    int r = 0, g = 0, b = 0;
    uint32_t bit = 0;
    Field field = Field::None;
    // A mark's value: (scale * frame + offset) / divisor; a cue's height, a
    // clip step's y, a shake's parameter, a message number.
    int scale = 0, offset = 0, divisor = 1;
    float value = 0;
    bool plus8 = false;
    // A clip step's end ends the effect; a call honours the end of a
    // routine that ends (one row ignores it).
    bool ends = false;
    // Call: the routine, its number arguments, repeats per frame, and a loop
    // whose counter goes into argument `loopSlot` (first..last by step); a
    // `levelLoop` repeats m_level times with the counter mod 2 there.
    int routine = -1;
    double args[4] = {};
    int argCount = 0;
    int repeat = 1;
    int loopSlot = -1, loopFirst = 0, loopLast = 0, loopStep = 1;
    bool levelLoop = false;
    // Spin: up to eight bands; a band of limit INT_MAX covers the rest.
    // `spinStates` tests the master's action state (bits of the states
    // allowed, 0: any); `wrapAtFull` wraps at 360 itself, not above it.
    int bands[8][2] = {};
    int bandCount = 0;
    uint32_t spinStates = 0;
    bool wrapAtFull = false;
    // Case: the id's case.
    bool (*run)(CQvnEffect& effect) = nullptr;
};

struct RecipeRow {
    int effectId;
    std::span<const RecipeBlock> blocks;
};

// A routine the recipes call: its name and what runs (false ends the
// effect when the routine is one that ends; `call` holds the arguments).
struct RecipeRoutine {
    const char* name;
    bool (*run)(CQvnEffect& effect, const RecipeBlock& call, int counter) = nullptr;
    bool ends = false;
};

// Every recipe row, ascending by id: one row per id of 300..373 and
// 491..1082 (ids without a recipe have no blocks).
std::span<const RecipeRow> RecipeRows();
// The row of that id; null outside the rows.
const RecipeRow* FindRecipe(int effectId);
// Every routine the recipes call, by index.
std::span<const RecipeRoutine> RecipeRoutines();

// The effect's recipe for its current frame; false ends the effect.
bool RunRecipe(CQvnEffect& effect);
// One block for the effect's current frame; false ends the effect.
bool RunRecipeBlock(CQvnEffect& effect, const RecipeBlock& block);
