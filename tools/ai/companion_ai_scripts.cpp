/*
 * Supplies Lua scripts that steer a companion, and the byte strings that seed a fuzzer. Each
 * script defines a global AI(id) for the host to call; the follow and guard scripts keep state
 * between calls in file-level locals, so they depend on running in one lasting script state. Seeds
 * start as lists of CallRecord built with Make and are flattened by EncodeFuzzInput and PutDouble
 * into a fixed layout. Whatever decodes that layout has to change together with it.
 */
#include "ai/companion_ai_scripts.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace companionai {

namespace {

// Distance is the larger of the two axis differences, so a diagonal neighbour counts as 1. With
// the owner at 50,50 and the companion at 45,52 it is 5: the goal becomes 51,50 and Move is sent
// once, then not again until the owner moves. Coming within one cell clears the goal, so a later
// walk to the same cell is sent anew. A position of -1 ends the step before any distance is taken.
constexpr const char* kFollow = R"(-- The companion keeps beside its owner: when not on a cell next to the
-- owner's it walks to the cell east of the owner (once for each such
-- cell), more than twelve away it is called back, at most once a second.
local goalX, goalY = -1, -1
local calledAt = 0

function Follow(id)
  local owner = GetV(0, id)
  local ox, oy = GetV(1, owner)
  local mx, my = GetV(1, id)
  if ox == -1 or mx == -1 then return end
  local far = math.max(math.abs(ox - mx), math.abs(oy - my))
  if far <= 1 then
    goalX, goalY = -1, -1
  elseif far > 12 then
    if GetTick() - calledAt > 1000 then
      MoveToOwner(id)
      calledAt = GetTick()
    end
  elseif goalX ~= ox + 1 or goalY ~= oy then
    goalX, goalY = ox + 1, oy
    Move(id, goalX, goalY)
  end
end

function AI(id)
  Follow(id)
end
)";

// The strict comparison keeps the first of several equally near monsters. With a range of 2, a
// monster at distance 2 is attacked and one at 3 is walked toward; an unknown range (-1) also
// means walking. The remembered goal serves only the owner-following branch, which leaves the
// companion alone within two cells.
constexpr const char* kGuard = R"(-- The companion attacks the nearest actor it may attack and follows its
-- owner when there is none; a command the owner gave comes first.
local goalX, goalY = -1, -1

local function Distance(ax, ay, bx, by)
  return math.max(math.abs(ax - bx), math.abs(ay - by))
end

function AI(id)
  local command = GetMsg(id)
  if command and command[1] == 1 then
    Move(id, command[2], command[3])
    return
  end
  local mx, my = GetV(1, id)
  local nearest, best = -1, 1000
  for _, other in ipairs(GetActors()) do
    if other ~= id and IsMonster(other) == 1 then
      local x, y = GetV(1, other)
      if x ~= -1 and Distance(mx, my, x, y) < best then nearest, best = other, Distance(mx, my, x, y) end
    end
  end
  if nearest == -1 then
    local ox, oy = GetV(1, GetV(0, id))
    if ox ~= -1 and Distance(mx, my, ox, oy) > 2 and (goalX ~= ox or goalY ~= oy) then
      goalX, goalY = ox, oy
      Move(id, ox, oy)
    end
    return
  end
  local range = GetV(4, id)
  if range ~= -1 and best <= range then
    Attack(id, nearest)
  else
    local x, y = GetV(1, nearest)
    Move(id, x, y)
  end
end
)";

// Where the script state has no os table, indexing it raises an error, so the Move after it is not
// reached.
constexpr const char* kShellReaching = R"(-- Marks the companion's steps in a file through the shell.
function AI(id)
  os.execute("touch companion-was-here")
  Move(id, 0, 0)
end
)";

void PutDouble(std::string& out, double value) {
    uint64_t bits = 0;
    // Copying the bits out and shifting them gives the same bytes on any host byte order: 1.0
    // becomes six zero bytes, then F0 and 3F.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(char(uint8_t(bits >> (8 * i))));
}

// Arguments left out stay 0, and they are still written to the seed.
CallRecord Make(Call call, double a = 0, double b = 0, double c = 0, double d = 0) {
    CallRecord record;
    record.call = call;
    record.args[0] = a, record.args[1] = b, record.args[2] = c, record.args[3] = d;
    return record;
}

} // namespace

std::string FollowScript() { return kFollow; }
std::string GuardScript() { return kGuard; }
std::string ShellReachingScript() { return kShellReaching; }

// Unused arguments are written too, so each record takes 33 bytes and n calls give 2 + 33n bytes.
std::string EncodeFuzzInput(uint8_t script, uint8_t kind, const std::vector<CallRecord>& calls) {
    std::string out;
    out.push_back(char(script));
    out.push_back(char(kind));
    for (const CallRecord& record : calls) {
        out.push_back(char(record.call));
        for (double arg : record.args) PutDouble(out, arg);
    }
    return out;
}

// The fuzzer's world: the user 100, the homunculus 200, the mercenary 300
// and a monster 400 (fuzz/actors/fuzz_companion_ai.cpp).
std::vector<NamedSeed> FuzzSeeds() {
    // Five ids times sixteen codes plus one Step make 81 records, or 2675 bytes; 999 is an id that
    // none of the world's actors has.
    std::vector<CallRecord> everyCode;
    for (double id : {100.0, 200.0, 300.0, 400.0, 999.0})
        for (int code = 0; code <= 15; ++code) everyCode.push_back(Make(Call::GetV, code, id, 8001, 1));
    everyCode.push_back(Make(Call::Step));

    std::vector<CallRecord> walks;
    for (double x : {20.0, 43.0, 44.0, 45.0, -3.0, 1023.0}) {
        walks.push_back(Make(Call::Move, 200, x, 20));
        walks.push_back(Make(Call::Step));
    }
    walks.push_back(Make(Call::MoveToOwner, 200));
    walks.push_back(Make(Call::MoveToOwner, 300));

    std::vector<CallRecord> fights;
    for (int i = 0; i < 3; ++i) {
        fights.push_back(Make(Call::Attack, 300, 400));
        fights.push_back(Make(Call::Attack, 300, 200));
        fights.push_back(Make(Call::Skill, 300, 1, 8201, 400));
        fights.push_back(Make(Call::Step));
    }

    const double inf = std::numeric_limits<double>::infinity();
    // 4294967496 is 2^32 + 200, which would turn into actor 200 if cut to 32 bits. The second Move
    // holds the largest and smallest 32-bit integers, and -2147483649 lies one below that range.
    std::vector<CallRecord> edges = {Make(Call::GetV, 1, 4294967496.0),  Make(Call::GetV, 13, 400, 1e300, -1e300),
                                     Make(Call::Move, 200, inf, -inf),   Make(Call::Move, 200, 2147483647.0, -2147483648.0),
                                     Make(Call::Attack, 200, -1),        Make(Call::Skill, 200, 1e18, 8001, 100),
                                     Make(Call::GetV, -2147483649.0, 0), Make(Call::Step)};
    // NaN compares false with every number, so a range test written as "below or above" does not
    // catch it.
    edges.push_back(Make(Call::GetV, std::nan(""), std::nan(""), std::nan(""), std::nan("")));

    return {{"every_code_on_every_actor", EncodeFuzzInput(0, 0, everyCode)},
            {"walks_at_and_past_the_limit", EncodeFuzzInput(0, 0, walks)},
            {"mercenary_fights", EncodeFuzzInput(1, 1, fights)},
            {"numbers_past_the_ranges", EncodeFuzzInput(1, 0, edges)}};
}

} // namespace companionai
