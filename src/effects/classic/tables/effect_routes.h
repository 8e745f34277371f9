#pragma once
// What a classic effect does each processed frame, by effect id: one table
// of routes. A route runs the effect's clip (with the sounds and camera
// shakes some ids cue at fixed frames), runs a routine or a recipe, runs
// nothing, or belongs to the newer effect family.
#include <span>

class CQvnEffect;

// A wave an effect plays when its frame counter reaches `frame`, at
// `height` above the effect (negative is up).
struct StrWave {
    int frame;
    const char* name;
    float height = 0;
};

// How a clip step plays and what it plays along.
struct StrCue {
    enum class Special {
        None,
        // At frame 0, the random fire hit wave of the session.
        FireHitWave,
        // At frame 0, the waves only one time in twelve.
        OneInTwelve,
        // At frame 0, the waves at the listener, not at the effect.
        AtListener,
        // The clip rewinds at its end: it plays until the lifetime.
        Looping,
        // The clip plays over the effect's target point.
        AtTarget,
    };
    std::span<const StrWave> waves{};
    // The clip's offset from the master's screen position.
    float offsetY = -80;
    // The effect moves to its master before a wave plays.
    bool moveToMaster = false;
    Special special = Special::None;
    // Camera shakes at the frames from..to that are multiples of `every`.
    int shakeFrom = -1, shakeTo = -1, shakeEvery = 1;
};

struct EffectRoute {
    enum class Kind {
        // Only the frame count runs.
        None,
        // No behaviour: the effect ends at once (logged once per id).
        Invalid,
        // A clip step with its cues.
        Str,
        // A draw-effect sequence on the master (master_fx_sequences.h).
        MasterFx,
        // The id's case: its per-type routines with their fixed arguments.
        Routine,
        // The id's recipe (recipe_blocks.h): blocks keyed to its frames.
        Recipe,
        // An id the newer effect family owns: launching asks that family
        // first, so a classic effect of it is never made; one that is made
        // anyway counts its frames and is logged once.
        NewerFamily,
    };
    int first, last;
    Kind kind;
    // The behaviour's routine and its arguments as they are written (for
    // the log lines).
    const char* routine = nullptr;
    const char* args = nullptr;
    // A false result of the step ends the effect.
    bool endsOnFalse = false;
    const StrCue* cue = nullptr;
    int arg = 0;
    // Routine routes: the case; false ends the effect.
    bool (*step)(CQvnEffect& effect) = nullptr;
};

// The route of that id; the rows cover every int.
const EffectRoute& FindEffectRoute(int effectId);
// Every row, ascending and without gaps from 0 to the highest id.
std::span<const EffectRoute> EffectRoutes();
// Ids processed in every frame, also in frames without a tick.
bool IsEveryFrameEffect(int effectId);
