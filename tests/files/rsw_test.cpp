// World files: header defaults by version, the object list with its
// animation-speed rule and unknown types, the version 2.1 quad tree, the
// light direction and colours, name fields, refused versions and files that
// end early.
#include <cmath>
#include <limits>
#include <memory>

#include "files/formats/rsw_res.h"
#include "files/res_mgr.h"
#include "maps/rsw_writer.h"
#include "map_test_env.h"
#include "world/weather_mgr.h"
#include "files/formats/world_bound_node.h"
#include "files/formats/world_light.h"

namespace {

// Keeps the colours a world hands over.
struct LightRecord : IWorldLight {
    void SetWorldLight(const float a[3], const float d[3]) override {
        ++calls;
        // The comma operator makes this one loop body copy both colours, so the record holds its
        // own values and no pointer into the reader.
        for (int i = 0; i < 3; ++i) ambient[i] = a[i], diffuse[i] = d[i];
    }
    int calls = 0;
    float ambient[3] = {-1, -1, -1};
    // Starts at -1, which matches none of the colours the tests expect, so a colour that was never
    // handed over cannot pass for a loaded one.
    float diffuse[3] = {-1, -1, -1};
};

// Builds worlds in memory with the writer and reads them back. The one light record serves each
// read of a test, so its call count adds up over several reads; a test that checks the count must
// know how many reads succeeded before.
class RswTest : public MapReaderTest {
protected:
    // Returns the resource even when the read was expected to fail. The check is an EXPECT because
    // an ASSERT returns without a value and does not compile in a function that returns one.
    std::unique_ptr<C3dWorldRes> Read(const maps::RswData& world, bool expectLoaded = true) {
        auto res = std::make_unique<C3dWorldRes>(m_light);
        const auto bytes = maps::WriteRsw(world);
        EXPECT_EQ(res->ReadFrom(bytes.data(), bytes.size()), expectLoaded);
        return res;
    }
    LightRecord m_light;
};

// Sets a different axis in each vector, x for position, y for rotation and z for scale, so vectors
// read in the wrong order show up. Model("well", 2) gets the name "well_well" and the file
// "stone\well.rsm".
maps::RswObject Model(const std::string& file, float speed) {
    maps::RswObject o;
    o.type = 1;
    o.model.name = "well_" + file;
    o.model.animType = 2;
    o.model.animSpeed = speed;
    o.model.blockType = 7;
    o.model.modelFile = "stone\\" + file + ".rsm";
    o.model.nodeName = "root";
    o.model.position[0] = 12.5f;
    o.model.rotation[1] = 90;
    o.model.scale[2] = 2;
    return o;
}

maps::RswObject Sound() {
    maps::RswObject o;
    o.type = 3;
    o.sound.name = "brook";
    o.sound.waveFile = "brook_loop.wav";
    o.sound.position[2] = -3;
    o.sound.value0 = 0.5f;
    o.sound.value1 = 9;
    o.sound.value2 = -2;
    o.sound.value3 = 60;
    // Differs from the 4 that a sound gets when its version does not store this value, so the
    // tests can tell a stored value from the default.
    o.sound.last = 11;
    return o;
}

maps::RswObject Effect() {
    maps::RswObject o;
    o.type = 4;
    o.effect.name = "torch";
    o.effect.position[1] = 4;
    o.effect.kind = 47;
    o.effect.value = 1.5f;
    o.effect.params[3] = 8;
    return o;
}

maps::RswObject Light() {
    maps::RswObject o;
    o.type = 2;
    // A light record is 108 bytes of filler after the type. The world keeps no list of lights, but
    // the reader must step over exactly this length, or the objects behind it are read from the
    // wrong place.
    o.raw.assign(108, 0x5A);
    return o;
}

// A world that sets every field away from its default.
maps::RswData World(uint8_t major, uint8_t minor) {
    maps::RswData w;
    w.major = major;
    w.minor = minor;
    w.fileName = "unused.rsw";
    w.groundFile = "marrowfen.gnd";
    w.attrFile = "marrowfen.gat";
    w.sourceFile = "marrowfen.src";
    w.waterLevel = -2.5f;
    w.waterType = 4;
    w.waveHeight = 0.75f;
    w.waveSpeed = 3;
    w.wavePitch = 40;
    w.waterAnimSpeed = 7;
    // Longitude and latitude differ from each other and from the default of 45, so swapped or
    // skipped fields are noticed.
    w.lightLongitude = 90;
    w.lightLatitude = 30;
    w.diffuse[0] = 0.9f;
    w.ambient[2] = 0.6f;
    w.groundLimits[0] = -80;
    w.groundLimits[3] = 120;
    // The light stands between the first model and the sound, and the second model comes last. A
    // record read with the wrong length therefore spoils the counts of two models, one sound and
    // one effect.
    w.objects = {Model("well", 2), Light(), Sound(), Effect(), Model("gate", 0.5f)};
    return w;
}

TEST_F(RswTest, VersionOneTwoTakesDefaultsFromTheAttributeNameOn) {
    const auto res = Read(World(1, 2));
    EXPECT_EQ(res->m_groundFile, "marrowfen.gnd");
    // The writer was given this name too, but version 1.2 has no place for it. The source name
    // after it must still be read correctly.
    EXPECT_EQ(res->m_attrFile, "");
    EXPECT_EQ(res->m_sourceFile, "marrowfen.src");
    EXPECT_EQ(res->m_waterLevel, 0.0f);  // not stored before 1.3
    EXPECT_EQ(res->m_waterType, 0);
    EXPECT_EQ(res->m_waveHeight, 1.0f);
    EXPECT_EQ(res->m_waveSpeed, 2.0f);
    EXPECT_EQ(res->m_wavePitch, 50.0f);
    EXPECT_EQ(res->m_waterAnimSpeed, 3);
    EXPECT_EQ(res->m_lightLongitude, 45);
    EXPECT_EQ(res->m_lightLatitude, 45);
    EXPECT_EQ(res->m_diffuseColor[0], 1.0f);
    EXPECT_EQ(res->m_ambientColor[2], 0.3f);
    EXPECT_EQ(res->m_groundLimits[0], -500);
    EXPECT_EQ(res->m_groundLimits[3], 500);
    // Models without the name block: defaults, the rest as stored.
    ASSERT_EQ(res->m_models.size(), 2u);
    const C3dWorldModel& m = *res->m_models[0];
    EXPECT_STREQ(m.m_name, "");
    EXPECT_EQ(m.m_animType, 0);
    EXPECT_EQ(m.m_animSpeed, 1.0f);
    EXPECT_EQ(m.m_blockType, 0);
    EXPECT_STREQ(m.m_modelFile, "stone\\well.rsm");
    EXPECT_STREQ(m.m_nodeName, "root");
    EXPECT_EQ(m.m_position.x, 12.5f);
    EXPECT_EQ(m.m_rotation.y, 90.0f);
    EXPECT_EQ(m.m_scale.z, 2.0f);
    ASSERT_EQ(res->m_sounds.size(), 1u);
    // The 11 set in Sound() is not in a file of major version 1, so the sound keeps the default of
    // 4.
    EXPECT_EQ(res->m_sounds[0]->m_last, 4.0f);
    EXPECT_EQ(res->m_quadTree, nullptr);

    // The same object reading an older world after a newer one: nothing of
    // the newer stays.
    const auto newer = maps::WriteRsw(World(2, 1));
    // The newer world fills fields and a quad tree that the older one does not store. Reading it
    // first proves that a read sets the defaults again and drops the old tree before it starts.
    const auto older = maps::WriteRsw(World(1, 2));
    ASSERT_TRUE(res->ReadFrom(newer.data(), newer.size()));
    ASSERT_TRUE(res->ReadFrom(older.data(), older.size()));
    EXPECT_EQ(res->m_waterLevel, 0.0f);
    EXPECT_EQ(res->m_attrFile, "");
    EXPECT_EQ(res->m_waterAnimSpeed, 3);
    EXPECT_EQ(res->m_quadTree, nullptr);
}

TEST_F(RswTest, EachVersionAddsItsFields) {
    // 1.3 the water level and model names, 1.4 the grid name, 1.5 the
    // light, 1.6 the limits, 1.8 the water, 1.9 the water animation speed.
    const auto v13 = Read(World(1, 3));
    EXPECT_EQ(v13->m_waterLevel, -2.5f);
    EXPECT_EQ(v13->m_attrFile, "");
    EXPECT_STREQ(v13->m_models[0]->m_name, "well_well");
    EXPECT_EQ(v13->m_models[0]->m_animType, 2);
    EXPECT_EQ(v13->m_models[0]->m_animSpeed, 2.0f);
    EXPECT_EQ(v13->m_models[0]->m_blockType, 7);
    EXPECT_EQ(Read(World(1, 4))->m_attrFile, "marrowfen.gat");
    const auto v15 = Read(World(1, 5));
    EXPECT_EQ(v15->m_lightLatitude, 30);
    EXPECT_EQ(v15->m_diffuseColor[0], 0.9f);
    EXPECT_EQ(v15->m_ambientColor[2], 0.6f);
    // The world asks for -80, but limits are stored only one minor version later, so the default
    // must remain.
    EXPECT_EQ(v15->m_groundLimits[0], -500);
    EXPECT_EQ(Read(World(1, 6))->m_groundLimits[3], 120);

    // The two versions differ by one field in the header. Comparing the later fields and the
    // effect count shows that the extra field shifts nothing behind it.
    const auto v18 = Read(World(1, 8));
    const auto v19 = Read(World(1, 9));
    EXPECT_EQ(v18->m_waterType, 4);
    EXPECT_EQ(v18->m_waveHeight, 0.75f);
    EXPECT_EQ(v18->m_wavePitch, 40.0f);
    EXPECT_EQ(v18->m_waterAnimSpeed, 3);
    EXPECT_EQ(v19->m_waterAnimSpeed, 7);
    EXPECT_EQ(v19->m_waveSpeed, v18->m_waveSpeed);
    EXPECT_EQ(v19->m_groundLimits[3], v18->m_groundLimits[3]);
    EXPECT_EQ(v19->m_effects.size(), v18->m_effects.size());
}

TEST_F(RswTest, MajorTwoReadsTheLastSoundValueAndOnlyTwoOneTheTree) {
    const auto v20 = Read(World(2, 0));
    ASSERT_EQ(v20->m_sounds.size(), 1u);
    const C3dWorldSound& s = *v20->m_sounds[0];
    EXPECT_STREQ(s.m_name, "brook");
    EXPECT_STREQ(s.m_waveName, "brook_loop.wav");
    EXPECT_EQ(s.m_position.z, -3.0f);
    EXPECT_EQ(s.m_value0, 0.5f);
    EXPECT_EQ(s.m_value1, 9);
    EXPECT_EQ(s.m_value2, -2);
    EXPECT_EQ(s.m_value3, 60.0f);
    EXPECT_EQ(s.m_last, 11.0f);
    ASSERT_EQ(v20->m_effects.size(), 1u);
    EXPECT_STREQ(v20->m_effects[0]->m_name, "torch");
    EXPECT_EQ(v20->m_effects[0]->m_position.y, 4.0f);
    EXPECT_EQ(v20->m_effects[0]->m_kind, 47);
    EXPECT_EQ(v20->m_effects[0]->m_value, 1.5f);
    EXPECT_EQ(v20->m_effects[0]->m_params[3], 8.0f);
    EXPECT_EQ(v20->m_quadTree, nullptr);

    maps::RswData w = World(2, 1);
    // The arguments are the x, z and y ranges, in that order: the root's minimum is x -80 and y
    // -10, its maximum z is 120, and its centre z is (-40 + 120) / 2 = 40.
    w.quadTree = maps::MakeQuadTree(-80, 80, -40, 120, -10, 30);
    // A tree of six levels has 1 + 4 + 16 + 64 + 256 + 1024 = 1365 nodes, so 1364 is the last
    // index. A node holds four vectors of three floats, which makes float 11 the z of the fourth.
    w.quadTree[1364][11] = 77;  // the last leaf's centre z
    const auto v21 = Read(w);
    ASSERT_NE(v21->m_quadTree, nullptr);
    const CWorldBoundNode& root = *v21->m_quadTree;
    // Minimum corner first, then maximum, third vector, centre.
    EXPECT_EQ(root.m_min.x, -80.0f);
    EXPECT_EQ(root.m_min.y, -10.0f);
    EXPECT_EQ(root.m_max.z, 120.0f);
    EXPECT_EQ(root.m_third.x, 80.0f);
    EXPECT_EQ(root.m_centre.z, 40.0f);
    // Child 1 covers the upper half in x and the lower half in z: the split is at x 0 and z 40,
    // the middle of the root's ranges.
    const CWorldBoundNode& highX = *root.m_children[1];
    EXPECT_EQ(highX.m_min.x, 0.0f);
    EXPECT_EQ(highX.m_max.z, 40.0f);
    EXPECT_EQ(highX.m_parent, &root);
    const CWorldBoundNode* leaf = &root;
    // Taking the last child five times leads from the root to the last leaf, the node changed
    // above. Finding 77 there shows that the whole tree was read in step with the file.
    for (int depth = 0; depth < 5; ++depth) leaf = leaf->m_children[3].get();
    EXPECT_EQ(leaf->m_centre.z, 77.0f);
    EXPECT_EQ(leaf->m_children[0], nullptr);
    EXPECT_EQ(v21->m_models.size(), 2u);
}

TEST_F(RswTest, LaterVersionsAndOtherFilesAreRefused) {
    // In 3.0 and 255.1 the minor number alone would be acceptable, so the check has to weigh the
    // major number first.
    for (auto [major, minor] : {std::pair{2, 2}, {3, 0}, {255, 1}}) {
        // The shown texts pile up over the loop. Clearing them lets each round demand exactly one
        // message.
        Shown().clear();
        const auto res = Read(World(uint8_t(major), uint8_t(minor)), false);
        EXPECT_EQ(Shown(), std::vector<std::string>{"C3dWorldRes :: Unsupported Version"});
    }
    auto bytes = maps::WriteRsw(World(2, 1));
    bytes[0] = 'l';
    Shown().clear();
    C3dWorldRes res(m_light);
    EXPECT_FALSE(res.ReadFrom(bytes.data(), bytes.size()));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Format"});
    // Four reads have been refused by now, and none of them may have passed a colour on.
    EXPECT_EQ(m_light.calls, 0);
    EXPECT_FALSE(res.Load("missing.rsw"));
    // Every major below 2 is read, even 0.
    EXPECT_EQ(Read(World(0, 9))->m_waterLevel, 0.0f);
}

TEST_F(RswTest, AnimationSpeedsOutsideZeroToHundredRunAtOne) {
    struct Case {
        float stored, kept;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The accepted range leaves out 0 and includes 100. NaN fails each ordered comparison, so a
    // test of the form "below or equal 0, or above 100" would let it through; the reader must end
    // up at 1 for it as well.
    for (const Case& c : {Case{0, 1}, {-1, 1}, {250, 1}, {100.01f, 1}, {nan, 1}, {100, 100}, {0.01f, 0.01f},
                          {3.5f, 3.5f}}) {
        maps::RswData w = World(2, 0);
        w.objects = {Model("mill", c.stored)};
        EXPECT_EQ(Read(w)->m_models[0]->m_animSpeed, c.kept) << c.stored;
    }
}

TEST_F(RswTest, ZeroObjectsGiveThreeEmptyLists) {
    maps::RswData w = World(2, 1);
    w.objects.clear();
    const auto res = Read(w);
    EXPECT_TRUE(res->m_models.empty());
    EXPECT_TRUE(res->m_sounds.empty());
    EXPECT_TRUE(res->m_effects.empty());
    // With a count of zero the tree follows the count directly and must still be found.
    EXPECT_NE(res->m_quadTree, nullptr);
}

// An object of a type without a record reads nothing: the next u32 is the
// next object's type, the list goes on and the quad tree after it is read.
TEST_F(RswTest, UnknownObjectTypeReadsNothingAndTheListGoesOn) {
    maps::RswData w = World(2, 1);
    maps::RswObject odd, zero;
    odd.type = 9;
    zero.type = 0;
    // Unknown types stand between known ones and also twice in a row. Consuming even one byte too
    // many for them would turn the following type values into nonsense.
    w.objects = {Model("a", 1), Sound(), odd, Model("b", 1), zero, odd, Effect()};
    const auto res = Read(w);
    ASSERT_EQ(res->m_models.size(), 2u);
    EXPECT_STREQ(res->m_models[0]->m_modelFile, "stone\\a.rsm");
    EXPECT_STREQ(res->m_models[1]->m_modelFile, "stone\\b.rsm");
    EXPECT_EQ(res->m_sounds.size(), 1u);
    ASSERT_EQ(res->m_effects.size(), 1u);
    EXPECT_EQ(res->m_effects[0]->m_kind, 47);
    EXPECT_NE(res->m_quadTree, nullptr);
    EXPECT_EQ(m_light.calls, 1);

    // The unknown objects count toward the object count: one fewer in the
    // file than the count promises is a file that ends early.
    maps::RswData shortList = World(2, 0);
    shortList.objects = {odd, odd};
    auto bytes = maps::WriteRsw(shortList);
    // Version 2.0 has no tree behind the list, so the last four bytes are the type of the second
    // object. The count still says two, and the read fails when it looks for that type.
    bytes.resize(bytes.size() - 4);
    C3dWorldRes res2(m_light);
    EXPECT_FALSE(res2.ReadFrom(bytes.data(), bytes.size()));
}

TEST_F(RswTest, LightDirectionTurnsUpByLatitudeThenLongitude) {
    // (0, 1, 0) about X by lat: (0, cos lat, sin lat); then about Y by lon:
    // (sin lat sin lon, cos lat, sin lat cos lon).
    struct Case {
        int32_t lat, lon;
        float x, y, z;
    };
    // Latitude 30 and longitude 90 give (sin 30 * sin 90, cos 30, sin 30 * cos 90) = (0.5, 0.866,
    // 0). At latitude 0 the vector stays upright and the longitude of 123 has no effect.
    for (const Case& c : {Case{45, 45, 0.5f, 0.7071068f, 0.5f}, {30, 90, 0.5f, 0.8660254f, 0},
                          {90, 0, 0, 0, 1}, {0, 123, 0, 1, 0}, {60, 180, 0, 0.5f, -0.8660254f}}) {
        const C3dVector d = WorldLightDirection(c.lat, c.lon);
        // Compared with a tolerance because the sine and cosine of angles such as 180 degrees do
        // not come out as exact zeros in floating point.
        EXPECT_NEAR(d.x, c.x, 1e-5) << c.lat << ", " << c.lon;
        EXPECT_NEAR(d.y, c.y, 1e-5) << c.lat << ", " << c.lon;
        EXPECT_NEAR(d.z, c.z, 1e-5) << c.lat << ", " << c.lon;
    }
    const auto res = Read(World(2, 0));  // latitude 30, longitude 90
    EXPECT_NEAR(res->m_lightDir.x, 0.5f, 1e-5);
    EXPECT_NEAR(res->m_lightDir.z, 0.0f, 1e-5);
    EXPECT_NEAR(Read(World(1, 4))->m_lightDir.y, 0.7071068f, 1e-5);  // the default 45, 45
}

TEST_F(RswTest, LoadedColoursGoToTheWeatherManager) {
    // Version 1.4 stores no light, so the colours handed over here are the defaults. They must be
    // passed on just like stored ones.
    Read(World(1, 4));
    EXPECT_EQ(m_light.calls, 1);
    EXPECT_EQ(m_light.ambient[0], 0.3f);
    EXPECT_EQ(m_light.diffuse[2], 1.0f);

    // The weather manager takes the place of the record as receiver. Its starting values are
    // checked first, so the later checks prove that the load changed them.
    CWeatherMgr weather;
    EXPECT_EQ(weather.m_lightColor[0], 1.0f);
    EXPECT_EQ(weather.m_lightTarget[0], 0.0f);
    EXPECT_EQ(weather.m_ambientColor[0], 0.0f);
    C3dWorldRes res(weather);
    const auto bytes = maps::WriteRsw(World(2, 1));
    ASSERT_TRUE(res.ReadFrom(bytes.data(), bytes.size()));
    EXPECT_EQ(weather.m_ambientColor[2], 0.6f);
    EXPECT_EQ(weather.m_ambientColor[0], 0.3f);
    EXPECT_EQ(weather.m_lightColor[0], 0.9f);
    // The diffuse colour goes into both the current light and its target, so the two agree right
    // after a load.
    EXPECT_EQ(weather.m_lightTarget[0], 0.9f);
    EXPECT_EQ(weather.m_lightTarget[1], 1.0f);
}

TEST_F(RswTest, NameFieldsStayInsideTheirWidth) {
    maps::RswData w = World(2, 0);
    w.groundFile = std::string(60, 'g');
    w.objects = {Model("m", 1), Sound(), Effect()};
    w.objects[0].model.name = std::string(40, 'n');
    w.objects[0].model.modelFile = std::string(80, 'f');
    w.objects[1].sound.name = std::string(80, 's');
    w.objects[2].effect.name = std::string(90, 'e');
    const auto res = Read(w);
    // A header name may fill its 40 bytes with no terminator, and then all 40 characters count.
    // The object names below end in a zero inside their field, so 40 bytes leave 39 characters and
    // 80 leave 79.
    EXPECT_EQ(res->m_groundFile, std::string(40, 'g'));
    EXPECT_EQ(std::string(res->m_models[0]->m_name), std::string(39, 'n'));
    EXPECT_EQ(std::string(res->m_models[0]->m_modelFile), std::string(79, 'f'));
    // The field after an overlong name must be intact, which shows that the name did not run into
    // its neighbour.
    EXPECT_STREQ(res->m_models[0]->m_nodeName, "root");
    EXPECT_EQ(std::string(res->m_sounds[0]->m_name), std::string(79, 's'));
    EXPECT_STREQ(res->m_sounds[0]->m_waveName, "brook_loop.wav");
    EXPECT_EQ(std::string(res->m_effects[0]->m_name), std::string(79, 'e'));
}

TEST_F(RswTest, FilesEndingEarlyFailEmptyAndLeaveTheLightAlone) {
    for (auto [major, minor] : {std::pair{1, 2}, {1, 9}, {2, 1}}) {
        const auto good = maps::WriteRsw(World(uint8_t(major), uint8_t(minor)));
        // Tries each length up to 600 bytes, where the header and the first objects lie, then
        // every 97th to keep the test short. The full length is left out because it would load.
        for (size_t size = 0; size < good.size(); size += size < 600 ? 1 : 97) {
            C3dWorldRes res(m_light);
            ASSERT_FALSE(res.ReadFrom(good.data(), size)) << major << "." << minor << " cut at " << size;
            // Many cuts fall after the first model, so models already read must be thrown away
            // when the read fails.
            EXPECT_TRUE(res.m_models.empty());
            EXPECT_EQ(res.m_quadTree, nullptr);
        }
    }
    // The colours may be handed over only once the whole file has been read, even though they
    // stand in the header.
    EXPECT_EQ(m_light.calls, 0);
    // An object count far beyond the bytes.
    maps::RswData w = World(1, 2);
    auto bytes = maps::WriteRsw(w);
    // In version 1.2 the count follows 4 signature bytes, 2 version bytes and three names of 40
    // bytes, at offset 126. A newer version has more header fields and would need another offset.
    const size_t countAt = 4 + 2 + 3 * 40;
    Patch32(bytes, countAt, 0xFFFFFFFF);
    C3dWorldRes res(m_light);
    EXPECT_FALSE(res.ReadFrom(bytes.data(), bytes.size()));
}

TEST_F(RswTest, LoadsThroughTheResourceManager) {
    CResMgr mgr;
    C3dWorldRes proto(m_light);
    ASSERT_GE(mgr.RegisterType("rsw", "", &proto), 0);
    WriteData("marrowfen.rsw", maps::WriteRsw(World(2, 1)));
    auto* res = dynamic_cast<C3dWorldRes*>(mgr.Get("marrowfen.rsw"));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->m_groundFile, "marrowfen.gnd");
    EXPECT_EQ(res->m_models.size(), 2u);
    // The same pointer comes back, so the lookup ignores case and does not load a second copy.
    EXPECT_EQ(mgr.Get("MarrowFen.RSW"), res);
    // Released while the prototype still exists: it is declared after the manager and is therefore
    // destroyed before it.
    mgr.ReleaseAll();
}

} // namespace
