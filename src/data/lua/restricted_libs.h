#pragma once
// The libraries of a script state that reads no files: the base functions
// without the ones that read or compile other chunks (a script could read
// any file, or run precompiled code, which the Lua loader does not verify)
// and without newproxy (whose finalisers would run outside any script call),
// and the string, table and math libraries. xpcall calls its handler once
// the failed call has unwound (so a script budget's hook can end it too).
struct lua_State;

// Opens them in `L`; raises a Lua error when memory runs out, so call it
// in a protected call (lua_cpcall).
void OpenRestrictedLibraries(lua_State* L);

// Compiles a script file of the working folder as luaL_loadfile does (chunk
// name "@" + path, a first line starting with '#' skipped) but from source
// text only: a precompiled chunk is refused with LUA_ERRFILE. Returns 0 with
// the chunk on the stack, or an error code with its text there.
int LoadSourceFile(lua_State* L, const char* path);
