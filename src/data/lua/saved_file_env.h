#pragma once
// Running a file of the player's "SaveData" folder in the bridge's state.
//
// Such files are written by the client (options, key bindings, chat
// windows), but anyone who can write the folder can change them, so they do
// not run with the bridge's globals. A saved file runs in an environment of
// its own that holds data only: reading a global gives its number, text or
// truth value, or a copy of its table that holds the same data (functions
// and other objects left out). No library function is there, and the
// libraries' tables (string, package, io, ...) read as nil: the file can
// reach no file, process, library or loader, nor change how they work. Once the file has run (also
// when it stopped with an error, but not when its time budget stopped it:
// script_budget.h), what it assigned is written back into the
// globals: numbers, texts, truth values and tables of them. A table it read
// and changed is updated in place, so the data scripts' own tables keep
// their functions; a table it made replaces the global. Functions the file
// defines are not kept, and what holds a function, a library or another
// object is not replaced.
#include <cstddef>

struct lua_State;

// Compiles the source text (chunk name "buf") and runs it as a saved file.
// Returns 0, or a Lua error code with the error text on top of the stack.
// Every step runs in a protected call.
int RunSavedFile(lua_State* L, const char* source, size_t size);
