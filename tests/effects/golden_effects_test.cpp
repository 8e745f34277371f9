// Golden rows of the classic effects: for every effect id listed in
// golden_effects.txt, 20 processed frames of one effect on a probe master,
// hashed from what the recording backend was handed (the primitives'
// triangles, the sprite quads, the clip quads and the waves played) and
// from the records of the live primitives whose kind draws nothing yet.
// Run with --update-expected to rewrite the file's hashes; a new row is
// added as "<id> -" and then written by that run. The sweep runs the same
// ids for 400 frames each (under the sanitizers, that is its check).
#include <gtest/gtest.h>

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
#include "effects/classic/reduced_effects.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"

namespace {

bool g_updateExpected = false;

std::string GoldenPath()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/effects/golden_effects.txt";
}

// id -> hash text, in the file's order (sorted by id).
std::map<int, std::string> ReadGolden()
{
    std::map<int, std::string> rows;
    std::ifstream in(GoldenPath());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int id = 0;
        std::string hash;
        if (fields >> id >> hash) rows[id] = hash;
    }
    return rows;
}

void WriteGolden(const std::map<int, std::string>& rows)
{
    std::ofstream out(GoldenPath());
    out << "# Classic effect ids and the hash of their first 20 frames as the recording\n"
           "# backend gets them (tests/effects/golden_effects_test.cpp). One id a line,\n"
           "# sorted; add \"<id> -\" and run the test with --update-expected.\n";
    for (const auto& [id, hash] : rows) out << id << ' ' << hash << '\n';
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

// One effect of `id` on a probe master facing 30 degrees, aiming at a point
// ahead of it; `frames` frames stepped and drawn, each hashed into `digest`.
void RunEffect(int id, int frames, Digest* digest)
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
    CQvnEffect* effect = scope.Launch(master, id);
    ASSERT_NE(effect, nullptr) << id;
    effect->m_targetPos = {70, 0, 35};
    effect->m_level = 3;
    for (int frame = 0; frame < frames; ++frame) {
        scope.renderer.queued.clear();
        scope.scene.clips.clear();
        scope.clipScreen.queued.clear();
        scope.game.waves.clear();
        scope.actors.StepWorld();
        for (CGameObject* object : scope.actors.world) object->Render(scope.view);
        if (!digest) continue;
        digest->Add(uint64_t(frame));
        for (const auto& q : scope.renderer.queued) {
            digest->AddText(TextureName(q.copy.texture));
            digest->Add(uint64_t(q.copy.srcBlend) << 8 | uint64_t(q.copy.destBlend));
            for (const D3DTLVERTEX& v : q.copy.vertices) {
                digest->AddFloat(v.x), digest->AddFloat(v.y), digest->AddFloat(v.z);
                digest->Add(v.diffuse), digest->AddFloat(v.tu), digest->AddFloat(v.tv);
            }
        }
        for (const auto& c : scope.scene.clips) {
            digest->AddFloat(c.quad.x1), digest->AddFloat(c.quad.x2);
            digest->AddFloat(c.quad.top), digest->AddFloat(c.quad.bottom);
            digest->Add(c.quad.color), digest->AddFloat(c.quad.rotation);
        }
        for (const auto& q : scope.clipScreen.queued) {
            digest->AddText(TextureName(q.texture));
            for (const D3DTLVERTEX& v : q.quad.m_quadVertices) digest->AddFloat(v.x), digest->AddFloat(v.y);
        }
        for (const auto& w : scope.game.waves) {
            digest->AddText(w.name.c_str());
            digest->AddFloat(w.x), digest->AddFloat(w.y), digest->AddFloat(w.z);
        }
        // Primitives of kinds that draw nothing yet: their records.
        for (CGameObject* object : scope.actors.world) {
            auto* prim = dynamic_cast<CEffectPrim*>(object);
            if (!prim) continue;
            const PrimKindRow* row = FindPrimKind(prim->m_kind);
            if (row && !row->issue) continue;
            digest->Add(uint64_t(prim->m_kind)), digest->Add(uint64_t(prim->m_age));
            digest->Add(uint64_t(prim->m_lifetime));
            digest->AddFloat(prim->m_pos.x), digest->AddFloat(prim->m_pos.y), digest->AddFloat(prim->m_pos.z);
            digest->AddText(TextureName(prim->TextureAt(0)));
        }
        digest->Add(uint64_t(master.m_color));
    }
}

TEST(GoldenEffects, TwentyFramesOfEachListedIdMatchTheirRow)
{
    std::map<int, std::string> rows = ReadGolden();
    ASSERT_FALSE(rows.empty()) << GoldenPath();
    for (auto& [id, hash] : rows) {
        Digest digest;
        RunEffect(id, 20, &digest);
        if (g_updateExpected)
            hash = digest.Hex();
        else
            EXPECT_EQ(digest.Hex(), hash) << "effect " << id << " (rerun with --update-expected if the change is meant)";
    }
    if (g_updateExpected) WriteGolden(rows);
}

TEST(GoldenEffects, SweepEachListedIdFor400Frames)
{
    for (const auto& [id, hash] : ReadGolden()) RunEffect(id, 400, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--update-expected") == 0) g_updateExpected = true;
    return RUN_ALL_TESTS();
}
