#pragma once
// The time a script call may take, the same for every Lua state the client
// runs scripts in (the bridge, the table scripts, the companion AI).
//
// While a budget is held, a count hook looks at a monotonic clock every
// thousand instructions of the state (and of the coroutines it makes). Past
// the deadline, or as soon as the process was asked to end
// (platform::TerminationRequested), it raises an error naming what ran; from
// then on it raises at every instruction, so a script that catches the error
// with pcall is ended all the same. The script's protected call fails with
// that text and its caller reports it as any other script error.
//
// The hook sees Lua instructions only: the library functions that can work
// long inside C (the pattern functions of the string library, string.rep)
// are the client's own bounded forms (bounded_strings.h), which look at the
// budget as they go (CheckFromC), and no text grows past a bound.
#include <chrono>
#include <string>

struct lua_State;

class ScriptBudget {
public:
    // What loading a file may take (start-up runs the data scripts).
    static constexpr std::chrono::milliseconds kLoading{2000};
    // What one call into a script may take once the client is running.
    static constexpr std::chrono::milliseconds kInPlay{50};

    enum class Stop { None, Time, Termination };

    // Starts the budget for what runs in `L`; `what` (a file or function
    // name) is named in the error. A budget taken while another is held ends
    // no later than that one.
    ScriptBudget(lua_State* L, std::chrono::milliseconds limit, std::string what);
    ~ScriptBudget();
    ScriptBudget(const ScriptBudget&) = delete;
    ScriptBudget& operator=(const ScriptBudget&) = delete;

    // Gives the whole budget again (each call of a run of calls has its own).
    void Restart();
    Stop Stopped() const { return m_stop; }

    // Whether the innermost budget held on this thread has stopped its
    // script (what the script did then is not to be kept).
    static bool CurrentStopped();

    // For C functions that scripts call and that may work long: raises the
    // budget's error in `L` when the innermost budget has run out (or the
    // process was asked to end), as the hook would at the next instruction;
    // returns otherwise. Without a budget held it returns.
    static void CheckFromC(lua_State* L);

private:
    static void Hook(lua_State* L, struct lua_Debug* ar);
    // Whether `budget` has stopped (it may stop now); starts raising at
    // every instruction when it does.
    static bool HasStopped(lua_State* L, ScriptBudget& budget);
    [[noreturn]] static void Raise(lua_State* L, const ScriptBudget& budget);

    lua_State* m_state;
    std::chrono::milliseconds m_limit;
    std::string m_what;
    std::chrono::steady_clock::time_point m_deadline;
    Stop m_stop = Stop::None;
    ScriptBudget* m_outer;
};

// Shows a script's error in a box captioned `caption`. While the client is
// closing (a termination request waits) the text goes to the log instead:
// no box holds up the end.
void ScriptErrorBox(const std::string& caption, const std::string& text);
