#pragma once
// The client functions a companion AI script calls: GetActors, Trace,
// GetTick, SkillGround, IsMonster, TraceAI, MoveToOwner, Move, GetMsg,
// GetResMsg, SkillObject, the homunculus's (kind 0) or the mercenary's
// (kind 1) GetV and Attack, and TraceValue.
struct lua_State;

// Registers them as globals of `L` for a host of `kind`; raises a Lua error
// when memory runs out.
void RegisterCompanionFunctions(lua_State* L, int kind);
