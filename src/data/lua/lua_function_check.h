#pragma once
// Whether a global of the bridge's state is a Lua function: the start-up
// tables ask it once before calling a function for thousands of ids, so a
// script that does not define it shows no error per id.
class CLuaBridge;

bool HasLuaFunction(CLuaBridge& lua, const char* name);
