#pragma once
// The text of the error value on top of a Lua stack, read without converting
// the value in place (error objects need not be texts).
#include <string>

struct lua_State;

std::string LuaErrorText(lua_State* L);
