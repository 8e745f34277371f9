/*
 * Turns the error value on top of the stack into a string by its type: text is copied, a number
 * printed, anything else replaced by a fixed message.
 */
#include "data/lua/lua_error_text.h"

#include <cstdio>
#include <lua.hpp>

std::string LuaErrorText(lua_State* L)
{
    switch (lua_type(L, -1)) {
    case LUA_TSTRING:
        return lua_tostring(L, -1);
    case LUA_TNUMBER: {
        char text[64];
        std::snprintf(text, sizeof text, "%.14g", lua_tonumber(L, -1));
        return text;
    }
    default:
        return "(error object is not a string)";
    }
}
