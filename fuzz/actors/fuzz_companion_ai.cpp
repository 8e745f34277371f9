// Companion AI scripts with random calls of the client functions: each
// input names one of the written scripts (follow or guard) and a host kind,
// then a run of calls (GetV, Move, Attack, MoveToOwner, a companion skill)
// with any numbers, grouped into steps. The calls are spliced into the
// script, which then runs step by step against a small world: the user,
// the homunculus, the mercenary and a monster. Nothing may crash, leak or
// run undefined arithmetic on the numbers.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "actors/ai/mercenary_ai.h"
#include "ai/companion_ai_scripts.h"
#include "companion_ai_world.h"
#include "fake_actor_action_neighbours.h"
#include "fake_companion_ai_neighbours.h"
#include "recording_actor_game_mode.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr size_t kRecordBytes = 1 + 4 * 8;
constexpr size_t kMostCalls = 256;
constexpr uint32_t kStepMs = 140;

// The folder of the script file, removed when the process ends so that runs
// leave nothing behind in the temporary folder.
std::filesystem::path g_scriptFolder;

void RemoveScriptFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_scriptFolder, ignored);
}

class QuietReport final : public IMercenaryAIReport {
public:
    void ReportAIError(const std::string&) override { ++errors; }
    int errors = 0;
};

struct World {
    World()
        : folder(std::filesystem::temp_directory_path() / ("qv_fuzz_ai_" + std::to_string(::getpid()))),
          path((folder / "AI.lua").string())
    {
        g_windowMgr.SetScreenSize(800, 600);
        std::filesystem::create_directories(folder);
        g_scriptFolder = folder;
        std::atexit(RemoveScriptFolder);
        script = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (script < 0) std::abort();
        g_session.m_homunAttackRange = g_session.m_merAttackRange = 1;
        g_session.m_homunAttackDelay = g_session.m_merAttackDelay = 300;
        SKILL_INFO merSkill;
        merSkill.m_skillId = 8201;
        g_session.AddMerSkill(merSkill, false);
        companions.Place(100, 0, 20, 20);
        companions.Place(200, 6005, 22, 20);
        companions.Place(300, 6020, 18, 20);
        companions.Place(400, 1002, 30, 25);
        ai.actorIds = {200, 300, 400};
        ai.blocked.insert({0, 0});
    }

    // The script file stays open for the whole run: each input's script is
    // written over the last one and the file cut to its length. Opening it
    // anew with truncation made the file system write the file out at each
    // close, a good part of an execution.
    void WriteScript(const std::string& text)
    {
        for (size_t at = 0; at < text.size();) {
            const ssize_t n = ::pwrite(script, text.data() + at, text.size() - at, off_t(at));
            if (n <= 0) std::abort();
            at += size_t(n);
        }
        if (::ftruncate(script, off_t(text.size())) != 0) std::abort();
    }

    std::filesystem::path folder;
    std::string path;
    int script = -1;
    FakeActorNeighbours res;
    FakeGameActorNeighbours session;
    RecordingActorGameMode mode{40, 40};
    FakeActorActionNeighbours actions;
    FakeCompanionAINeighbours ai;
    CompanionAIWorld companions{mode};
};

// A number as Lua source: any double, the infinities and NaN included.
std::string Number(double value)
{
    if (std::isnan(value)) return "(0/0)";
    if (std::isinf(value)) return value > 0 ? "(1/0)" : "(-1/0)";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string CallText(uint8_t call, const double (&a)[4])
{
    const std::string n0 = Number(a[0]), n1 = Number(a[1]), n2 = Number(a[2]), n3 = Number(a[3]);
    switch (companionai::Call(call % 6)) {
    case companionai::Call::GetV: return "GetV(" + n0 + ", " + n1 + ", " + n2 + ", " + n3 + ")";
    case companionai::Call::Move: return "Move(" + n0 + ", " + n1 + ", " + n2 + ")";
    case companionai::Call::Attack: return "Attack(" + n0 + ", " + n1 + ")";
    case companionai::Call::MoveToOwner: return "MoveToOwner(" + n0 + ")";
    case companionai::Call::Skill:
        return "SkillObject(" + n0 + ", " + n1 + ", " + n2 + ", " + n3 + ") SkillGround(" + n0 + ", " + n1 + ", " +
               n2 + ", " + n3 + ", " + n1 + ")";
    case companionai::Call::Step: break;
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World* world = new World;
    World& w = *world;
    if (size < 2) return 0;
    const bool guard = data[0] & 1;
    const int kind = data[1] & 1;
    // The written script, then its steps: each a function of the calls
    // between two step records.
    std::string script = guard ? companionai::GuardScript() : companionai::FollowScript();
    script += "\nlocal written = AI\nlocal steps = {\nfunction(id)\n";
    int stepCount = 1;
    size_t calls = 0;
    for (size_t at = 2; at + kRecordBytes <= size && calls < kMostCalls; at += kRecordBytes, ++calls) {
        double args[4];
        std::memcpy(args, data + at + 1, sizeof args);
        if (companionai::Call(data[at] % 6) == companionai::Call::Step) {
            script += "end,\nfunction(id)\n";
            ++stepCount;
        } else {
            script += CallText(data[at], args) + "\n";
        }
    }
    script += "end }\nlocal n = 0\nfunction AI(id)\n  written(id)\n  n = n + 1\n  if steps[n] then steps[n](id) end\nend\n";
    w.WriteScript(script);
    const std::string& path = w.path;

    QuietReport report;
    {
        CMercenaryAI ai(kind, report);
        if (ai.Load(path))
            for (int step = 0; step < stepCount && ai.HasLuaState(); ++step) {
                w.res.now += kStepMs;
                ai.Update(kind == 0 ? 200u : 300u);
            }
    }
    // What the neighbours recorded goes with the input.
    w.mode.messages.clear();
    w.mode.packets.clear();
    g_session.m_homunAttackRequestTime = g_session.m_merAttackRequestTime = 0;
    g_windowMgr.PurgeDeletedWindows();
    g_windowMgr.DestroyAllWindows();
    return 0;
}
