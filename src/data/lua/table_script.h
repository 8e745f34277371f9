#pragma once
// Table scripts: a Lua data file run in a state of its own, whose entry
// function hands its rows to host callbacks of one manager and answers
// (true, "good") or (false, error text).
#include <initializer_list>
#include <string>
#include <utility>

struct lua_State;
using TableScriptCallback = int (*)(lua_State*);

struct TableScriptFunction {
    const char* name;
    TableScriptCallback fn;
};

// Runs the file (read from the disk relative to the working folder), then its
// entry function, and judges the answer. Problems are shown in a box titled
// with the caption. The state only has the base, string, table and math
// libraries, without the base functions that load other chunks (dofile,
// loadfile, load, loadstring): data scripts reach no files, programs,
// modules or precompiled code. The whole run has ScriptBudget::kLoading
// (script_budget.h): a script running longer fails like one with an error.
bool RunTableScript(const char* fileName, const char* entryName,
                    std::initializer_list<TableScriptFunction> callbacks, const char* caption);

// The callback convention: `kinds` names each expected argument, 'n' for a
// number and 's' for a text, first argument first. The arguments are tested
// from the last to the first; at the first that fails (or is missing), false
// and "<ordinal> argment is must number|string" are pushed and false is
// returned (the callback then returns 2).
bool CheckTableScriptArgs(lua_State* L, const char* kinds);
// Pushes true and "good"; returns 2.
int TableScriptGood(lua_State* L);
// The n-th value of a callback with `count` arguments, as a stack index.
int TableScriptArgIndex(int n, int count);
