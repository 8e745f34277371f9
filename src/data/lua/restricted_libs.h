#pragma once
// The libraries of a script state that reads no files: the base functions
// without the ones that read or compile other chunks (a script could read
// any file, or run precompiled code, which the Lua loader does not verify)
// and without newproxy (whose finalisers would run outside any script call),
// and the string, table and math libraries. xpcall calls its handler once
// the failed call has unwound (so a script budget's hook can end it too).
// The string library's pattern functions and string.rep are the bounded
// forms of bounded_strings.h.
#include <cstddef>

struct lua_State;

// A new state for scripts, or null when memory is short. No block it is
// given is larger than kMostTextBytes and all of its blocks together stay
// within kMostScriptMemory: a script that makes ever longer texts or ever
// larger tables gets "not enough memory" instead of the machine's memory,
// and no library function goes over more than one such block in a call.
inline constexpr size_t kMostScriptMemory = size_t(1) << 30;
lua_State* NewScriptState();
// Closes a state NewScriptState made (and what it counted with).
void CloseScriptState(lua_State* L);

// Opens them in `L`; raises a Lua error when memory runs out, so call it
// in a protected call (lua_cpcall).
void OpenRestrictedLibraries(lua_State* L);

// Compiles a script file of the working folder as luaL_loadfile does (chunk
// name "@" + path, a first line starting with '#' skipped) but from source
// text only: a precompiled chunk is refused with LUA_ERRFILE. Returns 0 with
// the chunk on the stack, or an error code with its text there.
int LoadSourceFile(lua_State* L, const char* path);
