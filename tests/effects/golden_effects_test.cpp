// Golden rows of the effects. The first section holds every classic
// effect id with a route (0..1087): for each, 20 processed frames of one
// effect on a probe master, hashed with the id from what the recording
// backend was handed (the primitives' triangles, the sprite quads, the clip
// quads and the waves played), from the records of every live primitive
// and from what the effect set on its master. The 20 frames start at the
// effect's first frame that records anything (an effect that launches late,
// like the coin scatter at frame 20, is hashed from there); an id that
// records nothing in its first 120 frames fails the test, since a route
// that shows nothing is a None row or a fault, unless its behaviour shows
// nothing here (it counts frames, belongs to the newer family, or is a
// recipe whose blocks show nothing without files): its row is "-". The
// second section holds every id of the newer family: 20 steps of one
// effect of it made by the effect manager, hashed from the quads the
// renderer's lists hold after each drawing, the waves played and the
// effect's own position and age. Each row also holds the window, the
// primitives (or quads) and the waves in it, compared too; the file lists
// exactly those ids.
// Run with --update-expected to rewrite the file's rows (every id the
// tables hold). The sweep runs every id from -1 to 1500 and 60000 for 400
// frames each under the sanitizers: no number turns into no number, each
// effect ends by its lifetime + 1 and everything of it goes once its
// master does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "prim_kind_fixture.h"
#include "recording_effect_fixture.h"
#include "effects/effect.h"
#include "effects/effect_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/ezeffect_res.h"
#include "files/formats/spr_res.h"
#include "writer_sprite_pair.h"
#include "effects/classic/recipe_blocks.h"
#include "effects/classic/tables/effect_lifetimes.h"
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

// The file's two sections: id -> row, each sorted by id.
struct GoldenFile {
    std::map<int, GoldenRow> classic, newer;
};

// The line that starts the newer family's section.
constexpr const char* kNewerSection = "section newer";

GoldenFile ReadGolden()
{
    GoldenFile file;
    std::map<int, GoldenRow>* rows = &file.classic;
    std::ifstream in(GoldenPath());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line == kNewerSection) {
            rows = &file.newer;
            continue;
        }
        std::istringstream fields(line);
        int id = 0;
        GoldenRow row;
        std::string word, span;
        if (!(fields >> id >> row.hash)) continue;
        if (fields >> word >> span && word == "frames") row.from = std::atoi(span.c_str());
        fields >> word >> row.prims >> word >> row.sounds;
        (*rows)[id] = row;
    }
    return file;
}

void WriteGolden(const GoldenFile& file)
{
    std::ofstream out(GoldenPath());
    out << "# Classic effect ids and the hash of 20 frames as the recording backend gets\n"
           "# them, from the effect's first frame that records anything; beside it\n"
           "# those frames, the primitives launched and the waves played in them\n"
           "# (tests/effects/golden_effects_test.cpp). One id a line, sorted: every id\n"
           "# with a route; rewritten by the test run with --update-expected.\n";
    for (const auto& [id, row] : file.classic) out << id << ' ' << RowText(row) << '\n';
    out << "# The newer family's ids: 20 steps of an effect the manager made, the quads\n"
           "# the renderer's lists held and the waves played in them.\n"
        << kNewerSection << '\n';
    for (const auto& [id, row] : file.newer) out << id << ' ' << RowText(row) << '\n';
}

// The ids each section must hold: every classic id with a route, and every
// id of the newer family's table.
std::set<int> RoutedClassicIds()
{
    std::set<int> ids;
    for (const EffectRoute& route : EffectRoutes())
        if (route.kind != EffectRoute::Kind::Invalid)
            for (int id = route.first; id <= route.last; ++id) ids.insert(id);
    return ids;
}

std::set<int> NewerFamilyIds()
{
    std::set<int> ids;
    for (const EffectTypeRow& row : EffectTypeRows()) ids.insert(row.ids.begin(), row.ids.end());
    return ids;
}

std::set<int> Keys(const std::map<int, GoldenRow>& rows)
{
    std::set<int> keys;
    for (const auto& entry : rows) keys.insert(entry.first);
    return keys;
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

// One effect of `id` on a probe master facing 30 degrees at (10, 0, -5),
// aiming at a point ahead of it, with its clip under each name it may pick
// (one spark for 30 frames); both random sequences start afresh for each
// id, so that what it does does not depend on the ids before it. The
// effect is null when the master launches none.
class ProbedEffect {
public:
    explicit ProbedEffect(int id) : master(std::make_unique<ProbeMaster>())
    {
        shell::Install<IStatusClock>(&clock);
        shell::Install<IStatusIconGame>(&statusGame);
        // One status with an icon, without an end.
        statusGame.statuses = {{12, 0, {}}};
        statusGame.icons[{12, 0}] = "status\\shield.bmp";
        g_reducedEffects = 0;
        qv::SeedRand(7919u + uint32_t(id));
        std::srand(7919u + unsigned(id));
        master->m_position[0] = 10;
        master->m_position[2] = -5;
        master->m_rotation = 30;
        // The one id launched only on a player character.
        master->m_isPc = id == 166 ? 1 : 0;
        if (const EffectStrClip* clip = FindEffectStrClip(id)) {
            const std::vector<uint8_t> bytes = clips::WriteStr(TimedClip(30, {SpanLayer(0, 30)}));
            for (int pick = 0; pick < std::max(clip->variants, 1); ++pick)
                scope.clipScreen.AddClip(EffectStrFileName(id, false, pick), bytes);
        }
        effect = scope.Launch(*master, id);
        if (!effect) return;
        effect->m_targetPos = {70, 0, 35};
        effect->m_level = 3;
    }
    // One frame: the records cleared, the world stepped and drawn.
    void Frame()
    {
        scope.renderer.queued.clear();
        scope.scene.clips.clear();
        scope.clipScreen.queued.clear();
        scope.game.waves.clear();
        scope.actors.StepWorld();
        for (CGameObject* object : scope.actors.world) object->Render(scope.view);
    }

    ~ProbedEffect()
    {
        master.reset();
        scope.actors.ClearWorld();
        shell::Install<IStatusIconGame>(nullptr);
        shell::Install<IStatusClock>(nullptr);
    }
    ProbedEffect(const ProbedEffect&) = delete;
    ProbedEffect& operator=(const ProbedEffect&) = delete;

    ClassicEffectScope scope;
    // The status icons' clock and statuses.
    FakeStatusClock clock;
    FakeStatusIconGame statusGame;
    // Destroyed before the scope: it detaches what it launched.
    std::unique_ptr<ProbeMaster> master;
    CQvnEffect* effect = nullptr;
};

// 20 frames of one effect of `id` from its first recorded one, hashed and
// counted (the window stays at kMaxQuietFrames when nothing is ever
// recorded).
GoldenRow GoldenClassicRow(int id)
{
    ProbedEffect probed(id);
    GoldenRow row{"-", kMaxQuietFrames};
    // The routed ids past the last classic one launch no effect at all.
    EXPECT_EQ(probed.effect != nullptr, IsClassicEffectId(id)) << id;
    if (!probed.effect) return row;
    Digest digest;
    digest.Add(uint64_t(id));
    int from = -1;
    for (int frame = 0; from < 0 ? frame < kLatestFirstRecord : frame < from + kGoldenFrames; ++frame) {
        const int launchedBefore = probed.scope.game.primsLaunched;
        probed.Frame();
        if (from < 0 && RecordFrame(probed.scope, *probed.master, frame, nullptr)) from = frame;
        if (from < 0) continue;
        RecordFrame(probed.scope, *probed.master, frame, &digest);
        row.prims += probed.scope.game.primsLaunched - launchedBefore;
        row.sounds += int(probed.scope.game.waves.size());
    }
    row.from = from < 0 ? kMaxQuietFrames : from;
    row.hash = from < 0 ? "-" : digest.Hex();
    return row;
}

// The sprite routines whose sprite, played once, ends at its first step
// when its files are missing (the harness has none).
bool PlaysOnceWithoutItsFiles(int routine)
{
    return routine == int(RecipeRoutineId::LaunchSkillSprite) || routine == int(RecipeRoutineId::LaunchSpriteFan);
}

// The firework's wave loop, whose first wave comes at frame 300.
bool ActsAfterTheQuietFrames(int routine) { return routine == int(RecipeRoutineId::ProcessFireworkSound); }

// An id whose behaviour shows nothing to the recording backend here: it
// only counts its frames (a None route, or an id the newer family makes),
// launches no effect (past the last classic id), is one of the few cases
// named below, or it is a recipe whose play-once sprites have no files here, or that
// only shakes the camera, spins or sends its master a message, or steps a
// clip it has none of. Such an id records nothing, and its row says so
// with "-".
bool ShowsNothingHere(int id)
{
    // A hit whose play-once sprite has no files here; the ring and sparks
    // of an effect of lifetime 0, which go with it after its first frame;
    // the spoken lines.
    if (id == 53 || id == 184 || id == 295 || id == 296) return true;
    const EffectRoute& route = FindEffectRoute(id);
    if (route.kind == EffectRoute::Kind::None || route.kind == EffectRoute::Kind::NewerFamily ||
        !IsClassicEffectId(id))
        return true;
    const RecipeRow* row = route.kind == EffectRoute::Kind::Recipe ? FindRecipe(id) : nullptr;
    if (!row) return false;
    using Op = RecipeBlock::Op;
    for (const RecipeBlock& block : row->blocks) {
        switch (block.op) {
        case Op::Call:
            if (!PlaysOnceWithoutItsFiles(block.routine) && !ActsAfterTheQuietFrames(block.routine)) return false;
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

// With --update-expected a section takes a row for every id it must hold;
// else its rows are checked as they are.
void CheckSection(std::map<int, GoldenRow>& rows, const std::set<int>& ids, GoldenRow (*run)(int),
                  bool (*mayShowNothing)(int))
{
    if (g_updateExpected) {
        rows.clear();
        for (int id : ids) rows[id] = {};
    }
    ASSERT_FALSE(rows.empty()) << GoldenPath();
    std::map<std::string, int> hashes;
    for (auto& [id, want] : rows) {
        const GoldenRow got = run(id);
        if (!mayShowNothing(id))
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
}

// The newer family over the particle pools and the recording renderer:
// owner 7 at the origin, its target 8 ahead of it; every sprite and action
// file an effect asks for is one writer-made pair (a 4 x 4 picture, one
// action of two motions) and every clip one spark for 30 frames.
class NewerGoldenTest : public EffectRecordingTest {
public:
    void SetUp() override
    {
        EffectRecordingTest::SetUp();
        const std::vector<uint8_t> sprBytes = WriterSpriteBytes();
        ASSERT_TRUE(m_sprite.LoadFromMemory(sprBytes.data(), sprBytes.size(), "golden.spr"));
        const std::vector<uint8_t> actBytes = WriterActionBytes();
        ASSERT_TRUE(m_action.ReadFrom(actBytes.data(), actBytes.size(), "golden.act"));
        const std::vector<uint8_t> clipBytes = clips::WriteStr(TimedClip(30, {SpanLayer(0, 30)}));
        ASSERT_TRUE(m_clip.ReadFrom(clipBytes.data(), clipBytes.size(), "golden.str"));
        probes.scene.anyRes = [this](const std::string& name) -> CRes* {
            const auto ends = [&name](const char* tail) {
                const size_t n = std::strlen(tail);
                return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
            };
            if (ends(".spr")) return &m_sprite;
            if (ends(".act")) return &m_action;
            if (ends(".str")) return &m_clip;
            return nullptr;
        };
    }
    void TearDown() override
    {
        EffectRecordingTest::TearDown();
        probes.scene.anyRes = nullptr;
    }

    GoldenRow Run(int id)
    {
        qv::SeedRand(7919u + uint32_t(id));
        std::srand(7919u + unsigned(id));
        probes.scene.owners = {{7, C3dVector{0, 0, 0}}, {8, C3dVector{20, 0, 10}}};
        // The owner's spirit spheres: three of the first kind.
        probes.scene.orbs = {{7, {1, 3}}};
        probes.scene.waves.clear();
        GoldenRow row;
        CEffect* effect = M().SpawnEffect(7, id, 0, 0, 0, 8);
        EXPECT_NE(effect, nullptr) << id;
        Digest d;
        d.Add(uint64_t(id));
        for (int frame = 0; frame < kGoldenFrames; ++frame) {
            const size_t wavesBefore = probes.scene.waves.size();
            M().Process();
            r->ClearRenderList();
            M().Render();
            d.Add(uint64_t(frame));
            row.prims += int(AddLists(d));
            for (size_t w = wavesBefore; w < probes.scene.waves.size(); ++w) {
                const auto& [name, at] = probes.scene.waves[w];
                d.AddText(name.c_str());
                d.AddFloat(at.x), d.AddFloat(at.y), d.AddFloat(at.z);
            }
            row.sounds += int(probes.scene.waves.size() - wavesBefore);
            for (const auto& [owner, effects] : M().m_ownerEffects)
                for (const CEffect* e : effects) {
                    d.Add(uint64_t(owner)), d.Add(uint64_t(e->m_effectId)), d.Add(uint64_t(e->m_age));
                    d.AddFloat(e->m_pos.x), d.AddFloat(e->m_pos.y), d.AddFloat(e->m_pos.z);
                }
            M().DeletePendingEffects();
        }
        r->ClearRenderList();
        M().ClearEffects();
        row.hash = d.Hex();
        return row;
    }

private:
    // Every primitive the renderer's lists hold, into the digest, in no
    // order of theirs (an emitter takes its particles by their address, so
    // the order of its quads is the heap's); how many.
    size_t AddLists(Digest& d) const
    {
        std::vector<std::string> prims;
        auto add = [&](const CRenderPrim* prim, float key) {
            Digest one;
            one.AddFloat(key);
            one.AddText(TextureName(prim->m_texture));
            one.Add(uint64_t(prim->m_srcBlend) << 8 | uint64_t(prim->m_destBlend));
            for (int v = 0; v < prim->m_vertexCount && prim->m_vertices; ++v) {
                const D3DTLVERTEX& x = prim->m_vertices[v];
                one.AddFloat(x.x), one.AddFloat(x.y), one.AddFloat(x.z);
                one.Add(x.diffuse), one.AddFloat(x.tu), one.AddFloat(x.tv);
            }
            prims.push_back(one.Hex());
        };
        for (const auto* list : {&r->m_opaqueList, &r->m_presetList})
            for (const CRenderPrim* prim : *list) add(prim, 0);
        for (const auto* list :
             {&r->m_earlyBlendList, &r->m_earlyAddList, &r->m_blendList, &r->m_addList, &r->m_lateBlendList, &r->m_lateAddList})
            for (const auto& [key, prim] : *list) add(prim, key);
        std::sort(prims.begin(), prims.end());
        for (const std::string& prim : prims) d.AddText(prim.c_str());
        return prims.size();
    }

    // The effects are cleared after each id: no particle holds these past it.
    CSprRes m_sprite;
    NoSpriteImages m_images;
    CActRes m_action{m_images};
    CEZeffectRes m_clip;
};

NewerGoldenTest* g_newer = nullptr;
GoldenRow GoldenNewerRow(int id) { return g_newer->Run(id); }
bool MayShowNothing(int) { return false; }

TEST_F(NewerGoldenTest, TwentyStepsOfEachNewerFamilyIdMatchTheirRow)
{
    g_newer = this;
    GoldenFile file = ReadGolden();
    CheckSection(file.newer, NewerFamilyIds(), GoldenNewerRow, MayShowNothing);
    g_newer = nullptr;
    if (g_updateExpected) WriteGolden(file);
}

// A missing or an extra row fails: the file holds exactly the ids the
// tables hold, each once.
TEST(GoldenEffects, TheFileListsEveryRoutedAndEveryNewerFamilyId)
{
    if (g_updateExpected) GTEST_SKIP() << "the rows are being rewritten";
    const GoldenFile file = ReadGolden();
    const std::set<int> classic = RoutedClassicIds(), newer = NewerFamilyIds();
    // 0..1087 but for 19 and 243, which have no behaviour.
    EXPECT_EQ(classic.size(), 1086u);
    EXPECT_FALSE(classic.count(19) || classic.count(243));
    EXPECT_EQ(newer.size(), 89u);
    EXPECT_EQ(Keys(file.classic), classic);
    EXPECT_EQ(Keys(file.newer), newer);
    // The reader sees every row line: none is lost to a line it skips.
    std::ifstream in(GoldenPath());
    size_t rowLines = 0;
    for (std::string line; std::getline(in, line);)
        rowLines += !line.empty() && line[0] != '#' && line != kNewerSection;
    EXPECT_EQ(rowLines, classic.size() + newer.size());
}

TEST(GoldenEffects, TwentyFramesOfEachClassicIdMatchTheirRow)
{
    GoldenFile file = ReadGolden();
    CheckSection(file.classic, RoutedClassicIds(), GoldenClassicRow, ShowsNothingHere);
    if (g_updateExpected) WriteGolden(file);
}

bool FiniteVertex(const D3DTLVERTEX& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.rhw) &&
           std::isfinite(v.tu) && std::isfinite(v.tv);
}

// What is wrong with the frame's records, or empty: a number that is no
// number in a queued corner, a clip quad, a wave's place, a live
// primitive or the master.
std::string NumberFault(const ProbedEffect& probed)
{
    const ClassicEffectScope& scope = probed.scope;
    for (const auto& q : scope.renderer.queued)
        for (const D3DTLVERTEX& v : q.copy.vertices)
            if (!FiniteVertex(v)) return "a triangle corner";
    for (const auto& q : scope.clipScreen.queued)
        for (const D3DTLVERTEX& v : q.quad.m_quadVertices)
            if (!FiniteVertex(v)) return "a clip quad corner";
    for (const auto& c : scope.scene.clips)
        if (!std::isfinite(c.quad.x1) || !std::isfinite(c.quad.x2) || !std::isfinite(c.quad.top) ||
            !std::isfinite(c.quad.bottom) || !std::isfinite(c.quad.rotation))
            return "a sprite quad";
    for (const auto& w : scope.game.waves)
        if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) return "a wave's place";
    for (const CGameObject* object : scope.actors.world)
        if (const auto* prim = dynamic_cast<const CEffectPrim*>(object))
            if (!std::isfinite(prim->m_pos.x) || !std::isfinite(prim->m_pos.y) || !std::isfinite(prim->m_pos.z) ||
                !std::isfinite(prim->m_alpha))
                return "a primitive of kind " + std::to_string(prim->m_kind);
    const ProbeMaster& m = *probed.master;
    if (!std::isfinite(m.m_position[0]) || !std::isfinite(m.m_position[1]) || !std::isfinite(m.m_position[2]) ||
        !std::isfinite(m.m_rotation))
        return "the master";
    return {};
}

// How many effects and primitives the world holds.
size_t EffectObjects(const ClassicEffectScope& scope)
{
    size_t n = 0;
    for (const CGameObject* object : scope.actors.world)
        n += dynamic_cast<const CQvnEffect*>(object) || dynamic_cast<const CEffectPrim*>(object);
    return n;
}

// One id for 400 frames: every record a number, the effect gone by its
// lifetime + 1 (the longest it was given), and whatever still runs then
// (an endless effect, its primitives) gone within two frames once its
// master is.
void SweepId(int id)
{
    ProbedEffect probed(id);
    if (!IsClassicEffectId(id)) {
        EXPECT_EQ(probed.effect, nullptr) << id;
        return;
    }
    ASSERT_NE(probed.effect, nullptr) << id;
    CQvnEffect* effect = probed.effect;
    int longest = effect->GetLifetime(), steps = 0;
    for (int frame = 0; frame < 400 && probed.scope.InWorld(effect); ++frame) {
        probed.Frame();
        ++steps;
        if (probed.scope.InWorld(effect)) longest = std::max(longest, effect->GetLifetime());
        const std::string fault = NumberFault(probed);
        ASSERT_EQ(fault, "") << "effect " << id << " frame " << frame;
    }
    if (!probed.scope.InWorld(effect))
        EXPECT_LE(steps, std::max(longest, 0) + 1) << "effect " << id << " outlived its lifetime";
    probed.master.reset();
    for (int frame = 0; frame < 2; ++frame) {
        probed.scope.actors.StepWorld();
        for (CGameObject* object : probed.scope.actors.world) object->Render(probed.scope.view);
    }
    EXPECT_EQ(EffectObjects(probed.scope), 0u) << "effect " << id << " outlived its master";
}

TEST(GoldenEffects, SweepEveryIdFor400Frames)
{
    std::vector<int> ids = {-1, 1500, 60000};
    for (int id = 0; id < 1500; ++id) ids.push_back(id);
    for (int id : ids) SweepId(id);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--update-expected") == 0) g_updateExpected = true;
    return RUN_ALL_TESTS();
}
