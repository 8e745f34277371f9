#pragma once
// The libraries of a script state that reads no files: the base functions
// without the ones that read or compile other chunks (a script could read
// any file, or run precompiled code, which the Lua loader does not verify),
// and the string, table and math libraries.
struct lua_State;

// Opens them in `L`; raises a Lua error when memory runs out, so call it
// in a protected call (lua_cpcall).
void OpenRestrictedLibraries(lua_State* L);
