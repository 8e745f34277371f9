/*
 * Replaces find, match, gmatch, gsub and rep in Lua's string table with versions whose recursion
 * is limited and whose work is counted, so that the script budget is looked at during long calls.
 * The pattern functions fill a MatchState with Begin and call Match at successive places of the
 * text; Match and the helpers below it call each other and return the end of the match, or null.
 * Captures gathered in the state then become Lua results. Level and depth start afresh for each
 * attempt, while steps runs on through the whole call.
 */
#include "data/lua/bounded_strings.h"

#include <cctype>
#include <cstring>
#include <lua.hpp>

#include "data/lua/script_budget.h"

// Everything below runs inside Lua calls and may leave by a Lua error (a
// long jump): no function holds an object with a destructor.
namespace {

constexpr char kEscape = '%';
// A pattern without these bytes stands for itself, which lets find use a plain search.
constexpr const char* kSpecials = "^$*+?.([%-";
constexpr int kMostCaptures = 32;
// Negative, so that they cannot be mistaken for real lengths: a capture still open, and a "()"
// that records only a position.
constexpr int kUnfinished = -1, kPosition = -2;
// How deep the matcher may call itself (each nested item of a pattern takes
// one level); the same bound as later Lua versions keep.
constexpr int kMostDepth = 200;
// Steps between two looks at the budget.
constexpr unsigned kStepsBetweenChecks = 4096;

// The <cctype> functions are undefined for negative values other than EOF, and a plain char may be
// signed; ranges also need bytes above 127 to compare as large.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

struct MatchState {
    const char* sourceStart;
    const char* sourceEnd;
    const char* patternEnd;
    lua_State* L;
    int level;  // captures open or closed
    int depth;  // the matcher's own calls
    unsigned steps;
    struct {
        const char* start;
        ptrdiff_t length;
    } capture[kMostCaptures];
};

// One step of work: every few thousand the budget is looked at, and raises
// when it has run out.
void Step(MatchState& ms) {
    if (++ms.steps % kStepsBetweenChecks == 0) ScriptBudget::CheckFromC(ms.L);
}

// Charges a block of work at once, at most 65536 steps. The count may jump over a multiple of
// 4096, so quotients are compared: from 4090, work 9 leads to 4100, the quotient goes from 0 to 1
// and the budget is looked at.
void StepsOf(lua_State* L, unsigned& steps, size_t work) {
    const unsigned before = steps;
    steps += unsigned(work > 0xFFFF ? 0xFFFF : work) + 1;
    if (steps / kStepsBetweenChecks != before / kStepsBetweenChecks) ScriptBudget::CheckFromC(L);
}

// Takes the digit as a character: '1' becomes index 0. '0' falls below zero and is refused, as is
// a capture that has not been closed yet.
int CheckCapture(MatchState& ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms.level || ms.capture[l].length == kUnfinished)
        return luaL_error(ms.L, "invalid capture index");
    return l;
}

int CaptureToClose(MatchState& ms) {
    // Searching from the newest pairs a ')' with the innermost open '('; position captures are
    // passed over because their length is not kUnfinished.
    for (int level = ms.level - 1; level >= 0; --level)
        if (ms.capture[level].length == kUnfinished) return level;
    return luaL_error(ms.L, "invalid pattern capture");
}

// Returns the place after one single-character item, where a repetition sign may stand: one byte
// on for "a", two for "%d", five for "[a-z]".
const char* ClassEnd(MatchState& ms, const char* p) {
    switch (*p++) {
    case kEscape:
        if (p >= ms.patternEnd) luaL_error(ms.L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^') ++p;
        // The body runs before the first test for ']', so a ']' right after the opening is a
        // member: "[]a]" holds ']' and 'a'.
        do {  // up to the ']'
            if (p >= ms.patternEnd) luaL_error(ms.L, "malformed pattern (missing ']')");
            if (*(p++) == kEscape && p < ms.patternEnd) ++p;  // an escape such as "%]"
        } while (*p != ']');
        return p + 1;
    default: return p;
    }
}

bool MatchClass(int c, int cl) {
    int res;
    switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = (c == 0); break;
    // Leaves before the negation below, so "%." means a plain dot and a letter that names no class
    // means itself.
    default: return cl == c;
    }
    // A capital letter asks for the complement: "%D" is everything but digits.
    if (std::isupper(cl)) res = !res;
    return res != 0;
}

// `p` at the '[', `ec` at the closing ']'.
bool MatchBracketClass(int c, const char* p, const char* ec) {
    // The answer for a byte found in the set; '^' turns it round, and the last line gives the
    // opposite for a byte not found.
    bool in = true;
    if (*(p + 1) == '^') {
        in = false;
        ++p;
    }
    while (++p < ec) {
        if (*p == kEscape) {
            ++p;
            if (MatchClass(c, Byte(*p))) return in;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            // Now at the upper end of the range. The test above needs a byte between '-' and the
            // closing bracket, so in "[a-]" the '-' is an ordinary member.
            p += 2;
            if (Byte(*(p - 2)) <= c && c <= Byte(*p)) return in;
        } else if (Byte(*p) == c) {
            return in;
        }
    }
    return !in;
}

// Here ep is what ClassEnd returned, so ep - 1 is the closing ']'. Callers make sure there is a
// byte of text to test.
bool SingleMatch(int c, const char* p, const char* ep) {
    switch (*p) {
    case '.': return true;
    case kEscape: return MatchClass(c, Byte(*(p + 1)));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return Byte(*p) == c;
    }
}

const char* Match(MatchState& ms, const char* s, const char* p);

// p stands on the two delimiters after "%b". For "(a(b)c)" the depth runs 1, 2, 1, 0 and the
// result is the place after the last ')'.
const char* MatchBalance(MatchState& ms, const char* s, const char* p) {
    if (p + 1 >= ms.patternEnd) luaL_error(ms.L, "unbalanced pattern");
    if (s >= ms.sourceEnd || *s != *p) return nullptr;
    const char open = *p, close = *(p + 1);
    int depth = 1;
    while (++s < ms.sourceEnd) {
        Step(ms);
        // Closing is tested first, so when both delimiters are the same byte the next one ends the
        // match instead of nesting deeper.
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;  // the text ends out of balance
}

// Counts all repetitions before trying the rest of the pattern: "a*a" on "aaa" first takes three,
// finds nothing left for the last 'a', and succeeds with two. ep points at the repetition sign, so
// the rest starts at ep + 1.
const char* MaxExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;
    while (s + i < ms.sourceEnd && SingleMatch(Byte(*(s + i)), p, ep)) {
        Step(ms);
        ++i;
    }
    // The most repetitions first, one fewer each time the rest fails.
    while (i >= 0) {
        if (const char* res = Match(ms, s + i, ep + 1)) return res;
        --i;
    }
    return nullptr;
}

const char* MinExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        // The rest is tried before another repetition is taken. No Step is needed in this loop,
        // since each Match counts at least one.
        if (const char* res = Match(ms, s, ep + 1)) return res;
        if (s < ms.sourceEnd && SingleMatch(Byte(*s), p, ep)) ++s;  // one repetition more
        else return nullptr;
    }
}

const char* StartCapture(MatchState& ms, const char* s, const char* p, int what) {
    const int level = ms.level;
    if (level >= kMostCaptures) luaL_error(ms.L, "too many captures");
    ms.capture[level].start = s;
    ms.capture[level].length = what;
    // Raised before the rest is matched, so that a later ')' or back reference can find this
    // capture.
    ms.level = level + 1;
    const char* res = Match(ms, s, p);
    // A failed branch has to leave the state as it found it, because the caller may go on with
    // another number of repetitions.
    if (!res) --ms.level;  // undo the capture
    return res;
}

const char* EndCapture(MatchState& ms, const char* s, const char* p) {
    const int l = CaptureToClose(ms);
    // Set before the rest is matched, so that a "%1" further on can already use the text.
    ms.capture[l].length = s - ms.capture[l].start;
    const char* res = Match(ms, s, p);
    if (!res) ms.capture[l].length = kUnfinished;  // undo the closing
    return res;
}

const char* MatchCapture(MatchState& ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    const size_t length = size_t(ms.capture[l].length);
    StepsOf(ms.L, ms.steps, length);
    // The length is compared first to keep memcmp inside the text. A position capture's -2 becomes
    // a huge size_t here, so a back reference to one does not match.
    if (size_t(ms.sourceEnd - s) >= length && std::memcmp(ms.capture[l].start, s, length) == 0) return s + length;
    return nullptr;
}

// Plain items move s and p on within this loop; only captures, optional items and repetitions call
// Match again, so a long plain pattern does not use up the depth.
const char* MatchItem(MatchState& ms, const char* s, const char* p) {
    for (;;) {
        Step(ms);
        if (p >= ms.patternEnd) return s;  // the whole pattern matched
        switch (*p) {
        case '(':
            // A position capture has its length from the start and needs no closing, hence the
            // step over both brackets.
            if (*(p + 1) == ')') return StartCapture(ms, s, p + 2, kPosition);
            return StartCapture(ms, s, p + 1, kUnfinished);
        case ')': return EndCapture(ms, s, p + 1);
        case '$':
            if (p + 1 == ms.patternEnd) return s == ms.sourceEnd ? s : nullptr;
            break;  // a plain '$'
        case kEscape:
            if (*(p + 1) == 'b') {
                s = MatchBalance(ms, s, p + 2);
                if (!s) return nullptr;
                // Steps over "%b" and its two delimiters; MatchBalance has raised an error already
                // if the pattern ended before them.
                p += 4;
                continue;
            }
            if (*(p + 1) == 'f') {
                p += 2;
                if (*p != '[') luaL_error(ms.L, "missing '[' after '%%f' in pattern");
                const char* ep = ClassEnd(ms, p);
                // Both ends of the text count as a zero byte, so "%f[%w]" matches before the 'h'
                // of "hi": nothing precedes it, and 'h' is in the set.
                const char previous = s == ms.sourceStart ? '\0' : *(s - 1);
                const char current = s < ms.sourceEnd ? *s : '\0';
                if (MatchBracketClass(Byte(previous), p, ep - 1) || !MatchBracketClass(Byte(current), p, ep - 1))
                    return nullptr;
                p = ep;
                continue;
            }
            if (std::isdigit(Byte(*(p + 1)))) {
                s = MatchCapture(ms, s, Byte(*(p + 1)));
                if (!s) return nullptr;
                p += 2;
                continue;
            }
            break;  // an escaped class
        default: break;
        }
        // A single item, maybe repeated.
        const char* ep = ClassEnd(ms, p);
        // Worked out before the repetition sign is known; at the end of the text nothing matches,
        // though '?', '*' and '-' may still go on with no repetition.
        const bool m = s < ms.sourceEnd && SingleMatch(Byte(*s), p, ep);
        switch (*ep) {
        case '?':
            if (m) {
                // The item is tried as present first; if the rest then fails, the loop goes on at
                // the same s as if it were absent.
                if (const char* res = Match(ms, s + 1, ep + 1)) return res;
            }
            p = ep + 1;
            continue;
        case '*': return MaxExpand(ms, s, p, ep);
        // One repetition is already proven by m, so the remainder is handled as for '*'.
        case '+': return m ? MaxExpand(ms, s + 1, p, ep) : nullptr;
        case '-': return MinExpand(ms, s, p, ep);
        default:
            if (!m) return nullptr;
            ++s;
            p = ep;
            continue;
        }
    }
}

const char* Match(MatchState& ms, const char* s, const char* p) {
    // The 201st nested call raises. That skips the decrement below, which does no harm because the
    // whole match is abandoned.
    if (++ms.depth > kMostDepth) luaL_error(ms.L, "pattern too complex");
    const char* res = MatchItem(ms, s, p);
    --ms.depth;
    return res;
}

// Index 0 without captures stands for the whole match, so "%1" in a replacement works with a
// pattern that has none.
void PushOneCapture(MatchState& ms, int i, const char* s, const char* e) {
    if (i >= ms.level) {
        if (i == 0) lua_pushlstring(ms.L, s, size_t(e - s));  // the whole match
        else luaL_error(ms.L, "invalid capture index");
        return;
    }
    const ptrdiff_t l = ms.capture[i].length;
    // Reached by a pattern such as "(a", which matches without its capture being closed.
    if (l == kUnfinished) luaL_error(ms.L, "unfinished capture");
    // Lua counts positions from 1, the pointers from 0.
    if (l == kPosition) lua_pushinteger(ms.L, ms.capture[i].start - ms.sourceStart + 1);
    else lua_pushlstring(ms.L, ms.capture[i].start, size_t(l));
}

int PushCaptures(MatchState& ms, const char* s, const char* e) {
    // Only with s set does a pattern without captures yield the whole match; find passes null
    // because it has already pushed the two positions.
    const int count = (ms.level == 0 && s) ? 1 : ms.level;
    luaL_checkstack(ms.L, count, "too many captures");
    for (int i = 0; i < count; ++i) PushOneCapture(ms, i, s, e);
    return count;
}

// Lua strings carry a zero byte after their last character, so patternEnd points at a zero and the
// matcher may look at the byte there.
void Begin(MatchState& ms, lua_State* L, const char* source, size_t sourceLength, const char* pattern,
           size_t patternLength) {
    ms.L = L;
    ms.sourceStart = source;
    ms.sourceEnd = source + sourceLength;
    // The pattern ends at its first zero byte, as Lua 5.1's does.
    ms.patternEnd = pattern + strnlen(pattern, patternLength);
    ms.level = 0;
    ms.depth = 0;
    ms.steps = 0;
}

// Negative positions count from the end: with length 5, -1 becomes 5, while -9 falls before the
// start and becomes 0.
ptrdiff_t RelativePosition(ptrdiff_t pos, size_t length) {
    if (pos < 0) pos += ptrdiff_t(length) + 1;
    return pos >= 0 ? pos : 0;
}

// string.find and string.match.
int FindOrMatch(lua_State* L, bool find) {
    size_t sourceLength = 0, patternLength = 0;
    const char* s = luaL_checklstring(L, 1, &sourceLength);
    const char* p = luaL_checklstring(L, 2, &patternLength);
    // From here on an offset from 0, kept between the start of the text and its end.
    ptrdiff_t init = RelativePosition(luaL_optinteger(L, 3, 1), sourceLength) - 1;
    if (init < 0) init = 0;
    else if (size_t(init) > sourceLength) init = ptrdiff_t(sourceLength);
    if (find && (lua_toboolean(L, 4) || std::strpbrk(p, kSpecials) == nullptr)) {
        // A plain search: memmem's work grows with the lengths, not their product.
        const void* at = patternLength == 0
                             ? static_cast<const void*>(s + init)
                             : ::memmem(s + init, sourceLength - size_t(init), p, patternLength);
        if (at) {
            const char* found = static_cast<const char*>(at);
            lua_pushinteger(L, found - s + 1);
            // The end is the last matched byte counted from 1: a find at offset 2 with length 3
            // answers 3 and 5.
            lua_pushinteger(L, lua_Integer(found - s) + lua_Integer(patternLength));
            return 2;
        }
        lua_pushnil(L);
        return 1;
    }
    MatchState ms;
    Begin(ms, L, s, sourceLength, p, patternLength);
    const bool anchor = *p == '^';
    if (anchor) ++p;
    const char* s1 = s + init;
    // Tried once even for an empty text, and also at the very end, where an empty match is
    // possible; an anchored pattern gets just the first try.
    do {
        ms.level = 0;
        ms.depth = 0;
        if (const char* res = Match(ms, s1, p)) {
            if (find) {
                lua_pushinteger(L, s1 - s + 1);  // start
                // res is one past the match counted from 0, which equals its last byte counted
                // from 1.
                lua_pushinteger(L, res - s);     // end
                return PushCaptures(ms, nullptr, nullptr) + 2;
            }
            return PushCaptures(ms, s1, res);
        }
    } while (s1++ < ms.sourceEnd && !anchor);
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchFunction(lua_State* L) { return FindOrMatch(L, false); }

// The iterator keeps the text, the pattern and the offset to go on from in its three upvalues. A
// '^' gets no special treatment here and matches itself.
int GmatchNext(lua_State* L) {
    size_t sourceLength = 0, patternLength = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &sourceLength);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &patternLength);
    MatchState ms;
    Begin(ms, L, s, sourceLength, p, patternLength);
    for (const char* src = s + size_t(lua_tointeger(L, lua_upvalueindex(3))); src <= ms.sourceEnd; ++src) {
        ms.level = 0;
        ms.depth = 0;
        if (const char* e = Match(ms, src, p)) {
            lua_Integer next = e - s;
            // An empty match at offset 3 stores 4; storing 3 would find it again forever. After
            // one at the end of the text the offset lies beyond it, the loop is not entered, and
            // the missing result ends the script's for loop.
            if (e == src) ++next;  // an empty match: go on one further at least
            lua_pushinteger(L, next);
            lua_replace(L, lua_upvalueindex(3));
            return PushCaptures(ms, src, e);
        }
    }
    return 0;
}

int Gmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    // Extra arguments would shift what the closure captures; it takes the top three values, which
    // must be text, pattern and offset.
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, GmatchNext, 3);
    return 1;
}

// Copies the replacement, in which "%0" is the whole match, "%1" to "%9" are captures and another
// escaped byte is itself: "<%0>" for the match "ab" adds "<ab>".
void AddString(MatchState& ms, luaL_Buffer* b, const char* s, const char* e) {
    size_t l = 0;
    const char* replacement = lua_tolstring(ms.L, 3, &l);
    // Charged for each match, because a long replacement used many times is the larger part of the
    // work.
    StepsOf(ms.L, ms.steps, l);
    for (size_t i = 0; i < l; ++i) {
        if (replacement[i] != kEscape) {
            luaL_addchar(b, replacement[i]);
            continue;
        }
        ++i;  // the escape; a lone one at the end stands for the zero byte after it
        if (!std::isdigit(Byte(replacement[i]))) {
            luaL_addchar(b, replacement[i]);
        } else if (replacement[i] == '0') {
            StepsOf(ms.L, ms.steps, size_t(e - s));
            luaL_addlstring(b, s, size_t(e - s));
        } else {
            PushOneCapture(ms, replacement[i] - '1', s, e);
            luaL_addvalue(b);
        }
    }
}

// A string or number is expanded by AddString; a function's result or a table's entry is left on
// top of the stack for the common ending, which adds it to the buffer.
void AddValue(MatchState& ms, luaL_Buffer* b, const char* s, const char* e) {
    lua_State* L = ms.L;
    switch (lua_type(L, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING: AddString(ms, b, s, e); return;
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        const int n = PushCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        // The first capture, or the whole match if there is none, is the key; lua_gettable puts
        // the value in its place.
        PushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default: break;
    }
    if (!lua_toboolean(L, -1)) {  // nil or false: the text stays
        lua_pop(L, 1);
        lua_pushlstring(L, s, size_t(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

int Gsub(lua_State* L) {
    size_t sourceLength = 0, patternLength = 0;
    const char* src = luaL_checklstring(L, 1, &sourceLength);
    const char* p = luaL_checklstring(L, 2, &patternLength);
    const int kind = lua_type(L, 3);
    // An empty match can occur before each byte and once at the end, so length + 1 replacements
    // are enough: "abc" has room for four.
    const int most = luaL_optint(L, 4, int(sourceLength < size_t(INT32_MAX) ? sourceLength + 1 : INT32_MAX));
    luaL_argcheck(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    MatchState ms;
    Begin(ms, L, src, sourceLength, p, patternLength);
    const bool anchor = *p == '^';
    if (anchor) ++p;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    int n = 0;
    while (n < most) {
        ms.level = 0;
        ms.depth = 0;
        const char* e = Match(ms, src, p);
        if (e) {
            ++n;
            AddValue(ms, &b, src, e);
        }
        // After an empty match one byte is copied and the search moves on, so "x*" replaced by "-"
        // in "abc" gives "-a-b-c-" with a count of 4. At the end of the text there is nothing to
        // copy and the loop stops.
        if (e && e > src) src = e;  // past a match that is not empty
        else if (src < ms.sourceEnd) luaL_addchar(&b, *src++);
        else break;
        if (anchor) break;
    }
    // Whatever was not visited, after an anchored try or once the limit is reached, is kept
    // unchanged.
    luaL_addlstring(&b, src, size_t(ms.sourceEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, n);
    return 2;
}

int Rep(lua_State* L) {
    size_t l = 0;
    const char* s = luaL_checklstring(L, 1, &l);
    const int n = luaL_checkint(L, 2);
    // The length test also protects the division below from a zero divisor.
    if (n <= 0 || l == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    // Dividing the limit avoids the product n * l, which could overflow.
    if (size_t(n) > kMostTextBytes / l) return luaL_error(L, "resulting string too large");
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    unsigned steps = 0;
    for (int i = 0; i < n; ++i) {
        // Each copy is charged, so the budget is looked at while a long result is built.
        StepsOf(L, steps, l);
        luaL_addlstring(&b, s, l);
    }
    luaL_pushresult(&b);
    return 1;
}

}  // namespace

// Needs the string library to be open already; without its table nothing is installed and no error
// is raised. Calls written as s:find(...) get the new functions too, since in Lua 5.1 the strings'
// metatable looks methods up in this same table.
void InstallBoundedStrings(lua_State* L) {
    static const luaL_Reg kFunctions[] = {
        {"find", Find}, {"match", MatchFunction}, {"gmatch", Gmatch}, {"gsub", Gsub}, {"rep", Rep},
    };
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_STRLIBNAME);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    for (const luaL_Reg& f : kFunctions) {
        lua_pushcfunction(L, f.func);
        lua_setfield(L, -2, f.name);
    }
    lua_pop(L, 1);
}
