// Golden rows of the classic effects: for every effect id listed in
// golden_effects.txt, 20 processed frames of one effect on a probe master,
// hashed with the id from what the recording backend was handed (the
// primitives' triangles, the sprite quads, the clip quads and the waves
// played), from the records of every live primitive and from what the
// effect set on its master. The 20 frames start at the effect's first frame
// that records anything (an effect that launches late, like the coin
// scatter at frame 20, is hashed from there); a listed id that records
// nothing in its first 120 frames fails the test, since a route that shows
// nothing is a None row or a fault, unless it is a recipe whose blocks show
// nothing here (its routines not built yet, say): its row is "-". Each row also holds the window, the
// primitives launched and the waves played in it, compared too.
// Run with --update-expected to rewrite the file's rows; a new row is
// added as "<id> -" and then written by that run. The sweep runs the same
// ids for 400 frames each (under the sanitizers, that is its check).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "effects/classic/recipe_blocks.h"
#include "effects/classic/tables/effect_routes.h"
#include "effects/classic/tables/effect_str_names.h"
#include "effects/classic/tables/recipe_routines.h"
#include "effects/classic/reduced_effects.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "str_clip_files.h"

namespace {

bool g_updateExpected = false;

std::string GoldenPath()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/effects/golden_effects.txt";
}

// A golden row: the hash, and beside it the recorded window and what it
// counts.
struct GoldenRow {
    std::string hash;
    int from = 0;
    int prims = 0, sounds = 0;
};

std::string RowText(const GoldenRow& row)
{
    return row.hash + " frames " + std::to_string(row.from) + "-" + std::to_string(row.from + 19) + " prims " +
           std::to_string(row.prims) + " sounds " + std::to_string(row.sounds);
}

// id -> row, in the file's order (sorted by id).
std::map<int, GoldenRow> ReadGolden()
{
    std::map<int, GoldenRow> rows;
    std::ifstream in(GoldenPath());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int id = 0;
        GoldenRow row;
        std::string word, span;
        if (!(fields >> id >> row.hash)) continue;
        if (fields >> word >> span && word == "frames") row.from = std::atoi(span.c_str());
        fields >> word >> row.prims >> word >> row.sounds;
        rows[id] = row;
    }
    return rows;
}

void WriteGolden(const std::map<int, GoldenRow>& rows)
{
    std::ofstream out(GoldenPath());
    out << "# Classic effect ids and the hash of 20 frames as the recording backend gets\n"
           "# them, from the effect's first frame that records anything; beside it\n"
           "# those frames, the primitives launched and the waves played in them\n"
           "# (tests/effects/golden_effects_test.cpp). One id a line, sorted; add\n"
           "# \"<id> -\" and run the test with --update-expected.\n";
    for (const auto& [id, row] : rows) out << id << ' ' << RowText(row) << '\n';
}

// FNV-1a over whole numbers; floats enter rounded to 1/100.
class Digest {
public:
    void Add(uint64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            m_h ^= (v >> (8 * i)) & 0xFF;
            m_h *= 1099511628211ull;
        }
    }
    void AddFloat(float f) { Add(uint64_t(int64_t(std::lround(double(f) * 100.0)))); }
    void AddText(const char* s)
    {
        for (; s && *s; ++s) Add(uint8_t(*s));
        Add(0);
    }
    std::string Hex() const
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_h));
        return text;
    }

private:
    uint64_t m_h = 1469598103934665603ull;
};

const char* TextureName(const CTexture* texture) { return texture ? texture->m_name : ""; }

constexpr int kGoldenFrames = 20;
// A listed id that records nothing this long is a fault (or a None row).
constexpr int kMaxQuietFrames = 100;
// How far the first recorded frame is looked for: the late glow (340)
// launches on frame 100.
constexpr int kLatestFirstRecord = 120;

// What one frame handed to the backend, hashed into `digest` when given;
// true when it recorded anything at all.
bool RecordFrame(ClassicEffectScope& scope, const ProbeMaster& master, int frame, Digest* digest)
{
    Digest scratch;
    Digest& d = digest ? *digest : scratch;
    bool recorded = !scope.renderer.queued.empty() || !scope.scene.clips.empty() ||
                    !scope.clipScreen.queued.empty() || !scope.game.waves.empty() ||
                    master.m_color != 0xFFFFFFFFu || master.m_fxFlags != 0;
    d.Add(uint64_t(frame));
    for (const auto& q : scope.renderer.queued) {
        d.AddText(TextureName(q.copy.texture));
        d.Add(uint64_t(q.copy.srcBlend) << 8 | uint64_t(q.copy.destBlend));
        for (const D3DTLVERTEX& v : q.copy.vertices) {
            d.AddFloat(v.x), d.AddFloat(v.y), d.AddFloat(v.z);
            d.Add(v.diffuse), d.AddFloat(v.tu), d.AddFloat(v.tv);
        }
    }
    for (const auto& c : scope.scene.clips) {
        d.AddFloat(c.quad.x1), d.AddFloat(c.quad.x2);
        d.AddFloat(c.quad.top), d.AddFloat(c.quad.bottom);
        d.Add(c.quad.color), d.AddFloat(c.quad.rotation);
    }
    for (const auto& q : scope.clipScreen.queued) {
        d.AddText(TextureName(q.texture));
        for (const D3DTLVERTEX& v : q.quad.m_quadVertices) d.AddFloat(v.x), d.AddFloat(v.y);
    }
    for (const auto& w : scope.game.waves) {
        d.AddText(w.name.c_str());
        d.AddFloat(w.x), d.AddFloat(w.y), d.AddFloat(w.z);
    }
    // Every live primitive: a sprite whose files the test has not, or a
    // kind that draws nothing yet, still shows in its record.
    for (CGameObject* object : scope.actors.world) {
        auto* prim = dynamic_cast<CEffectPrim*>(object);
        if (!prim) continue;
        recorded = true;
        d.Add(uint64_t(prim->m_kind)), d.Add(uint64_t(prim->m_age));
        d.Add(uint64_t(prim->m_lifetime));
        d.AddFloat(prim->m_pos.x), d.AddFloat(prim->m_pos.y), d.AddFloat(prim->m_pos.z);
        d.AddFloat(prim->m_alpha);
        d.AddText(TextureName(prim->TextureAt(0)));
    }
    d.Add(uint64_t(master.m_color));
    d.Add(uint64_t(master.m_fxFlags));
    return recorded;
}

// One effect of `id` on a probe master facing 30 degrees, aiming at a point
// ahead of it, stepped and drawn; with a row, 20 frames from its first
// recorded one are hashed and counted into it (the window stays at
// kMaxQuietFrames when nothing is ever recorded), else `frames` frames run.
void RunEffect(int id, int frames, GoldenRow* row)
{
    g_reducedEffects = 0;
    // Both random sequences start afresh for each id, so that a row does
    // not depend on the rows before it.
    qv::SeedRand(7919u + uint32_t(id));
    std::srand(7919u + unsigned(id));
    ClassicEffectScope scope;
    ProbeMaster master;
    master.m_position[0] = 10;
    master.m_position[2] = -5;
    master.m_rotation = 30;
    // The id's clip, under each name it may pick: one spark for 30 frames.
    if (const EffectStrClip* clip = FindEffectStrClip(id)) {
        const std::vector<uint8_t> bytes = clips::WriteStr(TimedClip(30, {SpanLayer(0, 30)}));
        for (int pick = 0; pick < std::max(clip->variants, 1); ++pick)
            scope.clipScreen.AddClip(EffectStrFileName(id, false, pick), bytes);
    }
    CQvnEffect* effect = scope.Launch(master, id);
    ASSERT_NE(effect, nullptr) << id;
    effect->m_targetPos = {70, 0, 35};
    effect->m_level = 3;
    Digest digest;
    digest.Add(uint64_t(id));
    int from = -1;
    int launchedBefore = 0;
    if (row) *row = {};
    for (int frame = 0; row ? (from < 0 ? frame < kLatestFirstRecord : frame < from + kGoldenFrames) : frame < frames;
         ++frame) {
        scope.renderer.queued.clear();
        scope.scene.clips.clear();
        scope.clipScreen.queued.clear();
        scope.game.waves.clear();
        launchedBefore = scope.game.primsLaunched;
        scope.actors.StepWorld();
        for (CGameObject* object : scope.actors.world) object->Render(scope.view);
        if (!row) continue;
        if (from < 0 && RecordFrame(scope, master, frame, nullptr)) from = frame;
        if (from < 0) continue;
        RecordFrame(scope, master, frame, &digest);
        row->prims += scope.game.primsLaunched - launchedBefore;
        row->sounds += int(scope.game.waves.size());
    }
    if (!row) return;
    row->from = from < 0 ? kMaxQuietFrames : from;
    row->hash = from < 0 ? "-" : digest.Hex();
}

// The sprite routines whose sprite, played once, ends at its first step
// when its files are missing (the harness has none).
bool PlaysOnceWithoutItsFiles(int routine)
{
    return routine == int(RecipeRoutineId::LaunchSkillSprite) || routine == int(RecipeRoutineId::LaunchSpriteFan);
}

// The firework's wave loop, whose first wave comes at frame 300.
bool ActsAfterTheQuietFrames(int routine) { return routine == int(RecipeRoutineId::ProcessFireworkSound); }

// A recipe id whose blocks show nothing to the recording backend here: its
// routines are not built yet, its play-once sprites have no files here, or
// it only shakes the camera, spins or sends
// its master a message, or steps a clip it has none of. Such an id records
// nothing, and its row says so with "-".
bool RecipeShowsNothing(int id)
{
    const EffectRoute& route = FindEffectRoute(id);
    // A pending id, or one the newer family makes: the classic effect only
    // counts its frames.
    if (route.kind == EffectRoute::Kind::Pending || route.kind == EffectRoute::Kind::NewerFamily) return true;
    const RecipeRow* row = route.kind == EffectRoute::Kind::Recipe ? FindRecipe(id) : nullptr;
    if (!row) return false;
    using Op = RecipeBlock::Op;
    for (const RecipeBlock& block : row->blocks) {
        switch (block.op) {
        case Op::Call:
            if (RecipeRoutines()[size_t(block.routine)].run && !PlaysOnceWithoutItsFiles(block.routine) &&
                !ActsAfterTheQuietFrames(block.routine))
                return false;
            break;
        case Op::StrStep:
            if (FindEffectStrClip(id)) return false;
            break;
        case Op::Shake:
        case Op::Spin:
        case Op::MasterMessage:
        case Op::Follow:
        case Op::HalluCopy:
            break;
        default:
            return false;
        }
    }
    return true;
}

TEST(GoldenEffects, TwentyFramesOfEachListedIdMatchTheirRow)
{
    std::map<int, GoldenRow> rows = ReadGolden();
    ASSERT_FALSE(rows.empty()) << GoldenPath();
    std::map<std::string, int> hashes;
    for (auto& [id, want] : rows) {
        GoldenRow got;
        RunEffect(id, 0, &got);
        if (!RecipeShowsNothing(id))
            EXPECT_NE(got.hash, "-") << "effect " << id << " records nothing in its first " << kLatestFirstRecord
                                     << " frames: a None row by its behaviour, or a fault";
        // Two ids of one hash could not be told apart.
        if (got.hash != "-") {
            const auto [seen, fresh] = hashes.emplace(got.hash, id);
            EXPECT_TRUE(fresh) << "effects " << seen->second << " and " << id << " hash alike";
        }
        if (g_updateExpected)
            want = got;
        else
            EXPECT_EQ(RowText(got), RowText(want))
                << "effect " << id << " (rerun with --update-expected if the change is meant)";
    }
    if (g_updateExpected) WriteGolden(rows);
}

TEST(GoldenEffects, SweepEachListedIdFor400Frames)
{
    for (const auto& [id, row] : ReadGolden()) RunEffect(id, 400, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--update-expected") == 0) g_updateExpected = true;
    return RUN_ALL_TESTS();
}
