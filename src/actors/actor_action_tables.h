#pragma once
// The data of an actor's actions and skill uses: the combo poses and
// effects some skills play on a target, the ground effects of skills used
// on a cell, the skill sets that change how a skill's hits are queued, and
// the base job of each alternative job. game_actor_actions.cpp runs the
// rows; nothing else here decides.
#include <cstddef>
#include <cstdint>
#include <span>

namespace actor_actions {

// --- Combo poses and effects of skills used on a target ---
// A duration of the pose that is the session's timing value of the actor.
constexpr uint32_t kActorTiming = 0xFFFFFFFFu;
enum class On : uint8_t { Self, Target, SelfAimedAtTarget };
struct ComboEffect {
    int id;
    On on;
};
struct ComboRow {
    int skills[3];              // 0 pads
    int framesPerStep;          // 0 leaves the frames per step
    bool posed;                 // plays the motion sequence below
    int action, first, last, holdAction, holdMotion, timed;
    uint32_t durationMs;        // kActorTiming: the actor's timing value
    int loop;
    bool poseAfterMove;         // sets m_poseAfterMove
    bool shakes;                // mode message 122 to the game mode
    const char* sound;          // null: none
    int unlessEffect;           // 0, or the row's sound and effects wait for the actor to lack it
    ComboEffect effects[3];     // id 0 pads
};
std::span<const ComboRow> ComboRows();
const ComboRow* FindComboRow(int skillId);

// --- Ground effects of skills used on a cell ---
enum class CellOp : uint8_t {
    AtPoint,          // effect at the point for its lifetime + 10 frames
    AtPointByLevel,   // 478: below 6 the first id, above 9 the third, else the second
    AtPointReducible, // 89, 723: `alt` with the main service and the reduced-effects option
    OnActor,          // effect launched on the actor
    OnActorAimed,     // launched on the actor, given effect message 14 with the point
    JobEffectAim,     // the job effect over the actor is given message 29 with the point
    NewStyle,         // the effect manager's effect at the point
    ScatterOnActor,   // ten effects on the actor, each aimed at the point moved by rand() % 21 - 10
};
struct CellStep {
    CellOp op;
    int effect;
    int alt;  // AtPointByLevel: the ids for levels 6..9 and above 9; AtPointReducible: the reduced id
    int alt2;
};
struct CellRow {
    int skills[3];   // 0 pads
    CellStep steps[4];
    size_t stepCount;
    const char* sound;  // null: none
    float soundAt[3];   // the sound's position relative to the listener
};
std::span<const CellRow> CellRows();
const CellRow* FindCellRow(int skillId);
// Lifetimes of ground effects run this many frames longer than the table's.
constexpr int kGroundLifeExtra = 10;

// --- Skill sets ---
// Skills whose plain hit (type 5) queues no record.
bool IsHitlessPlainSkill(int skillId);
// Skills whose use enters no state of its own.
bool KeepsStateOnUse(int skillId);
// The effect on a skill's hit, by skill; `damage` decides skill 54.
int SkillHitEffect(int skillId, int damage);
// Skills that deliver their hits as the follow-up messages 130 and 133.
bool IsFollowUpSkill(int skillId);
// Skills whose first hit carries its damage whatever the count.
bool IsSummedFirstHitSkill(int skillId);

// --- Alternative jobs ---
// The base job of an alternative job id, or -1 when `job` is none.
int AltJobBase(int job);

} // namespace actor_actions
