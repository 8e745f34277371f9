#pragma once
// The string library's functions that can work long inside C, in forms that
// end with the script budget (script_budget.h) however long their work
// would take. A backtracking pattern on a long text (string.find(text,
// "(.-)x(.-)y(.-)z") and the like) takes time that grows as a power of the
// text's length, and Lua's own matcher never returns to the interpreter while
// it works: no hook could end it. These do the same work by the same rules
// and with the same results (Lua 5.1's patterns, captures and replacements),
// looking at the budget every few thousand steps; a pattern nested deeper
// than the C stack can take is refused ("pattern too complex"), and
// string.rep refuses a result longer than kMostTextBytes. string.find,
// string.match, string.gmatch, string.gsub and string.rep are replaced in
// the string table, so the strings' methods (text:find(...)) are these too.
#include <cstddef>

struct lua_State;

// The longest text string.rep makes, and the largest block a script state
// is given (a text, a table's part): what a C function of the libraries
// goes over in one call stays within it.
inline constexpr size_t kMostTextBytes = size_t(64) << 20;

// Replaces the functions in the string table of `L` (the string library
// must be open); raises a Lua error when memory runs out.
void InstallBoundedStrings(lua_State* L);
