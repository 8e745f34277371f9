// Action files: what each version holds, the origin conversion, motion
// look-ups out of range, and files that are cut short, promise more than
// they hold or are not action files at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/file_mgr.h"
#include "files/formats/act_res.h"
#include "files/res_mgr.h"
#include "sprites/act_writer.h"
#include "temp_dir.h"

namespace {

using sprites::ActData;
using sprites::ActLayerData;
using sprites::ActMotionData;

// Messages the file error handler received, in order. SetUp empties it, and a test that reads
// several bad files clears it before each one, because the checks compare the whole list.
std::vector<std::string> g_shown;
void Collect(const std::string& text) { g_shown.push_back(text); }

// A sprite with a few images; remembers which sprite was asked for.
class FakeSpriteImages final : public IActSpriteImages {
public:
    // The name is noted before the look-up, so a request for an image the sprite lacks is counted
    // too. On such a miss *out is left untouched.
    bool FindImage(const std::string& spriteName, int32_t kind, int32_t index, ActImageSize* out) override {
        asked.push_back(spriteName);
        const auto found = images.find({kind, index});
        if (found == images.end()) return false;
        *out = found->second;
        return true;
    }
    // Keyed by image kind, then index, so the same index can hold different sizes in the two
    // kinds.
    std::map<std::pair<int32_t, int32_t>, ActImageSize> images;
    std::vector<std::string> asked;
};

// Swaps the global file error handler for Collect during each test and puts the earlier one back
// afterwards, so other suites keep their own reporting.
class ActTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_shown.clear();
        m_previous = SetFileErrorHandler(Collect);
    }
    void TearDown() override { SetFileErrorHandler(m_previous); }

    bool Read(CActRes& act, const std::vector<uint8_t>& bytes, const std::string& path = "sprite\\hero.act") {
        return act.ReadFrom(bytes.data(), bytes.size(), path);
    }

    // Handed to every CActRes in these tests, which ask this very object for sizes. That is why
    // the tests can set images first and read asked afterwards.
    FakeSpriteImages m_sprite;
    FileErrorHandler m_previous = nullptr;
};

const uint16_t kVersions[] = {0x100, 0x101, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205};

// Two actions: the first with two motions of two layers (the second layer
// draws no image, so it is never converted), the second with none.
ActData Sample(uint16_t version) {
    // The values differ from what a layer gets when its version lacks the field, such as colour
    // 255, scale 1 and angle 0, so a field that was skipped shows up. The two scales differ to
    // tell the axes apart.
    ActLayerData drawn;
    drawn.x = 7;
    drawn.y = -3;
    drawn.imageIndex = 2;
    drawn.flags = 1;
    drawn.red = 10, drawn.green = 20, drawn.blue = 30, drawn.alpha = 40;
    drawn.scaleX = 0.5f, drawn.scaleY = 2.0f;
    drawn.angle = 90;
    drawn.imageKind = 1;
    ActLayerData none = drawn;
    none.imageIndex = -1;
    ActMotionData motion;
    motion.rect1[0] = 1, motion.rect1[3] = -4;
    motion.rect2[1] = 5;
    motion.layers = {none, none};
    motion.eventId = 1;
    motion.attachPoints = {{3, -6, 9}};
    // Differs from the first motion only in its first layer's x and its event id, which is enough
    // to tell which of the two was read.
    ActMotionData second = motion;
    second.layers[0].x = 11;
    second.eventId = 0;
    ActData act;
    act.version = version;
    act.actions = {{motion, second}, {}};
    act.eventNames = {"atk", "swing.wav"};
    act.intervals = {6.5f, 2.0f};
    return act;
}

TEST_F(ActTest, EveryVersionLoadsWhatItHolds) {
    for (uint16_t version : kVersions) {
        SCOPED_TRACE(version);
        CActRes act(m_sprite);
        std::vector<uint8_t> bytes = sprites::WriteAct(Sample(version));
        bytes.insert(bytes.end(), {1, 2, 3}); // anything after the file is not read
        ASSERT_TRUE(Read(act, bytes));
        EXPECT_TRUE(g_shown.empty());
        ASSERT_EQ(act.GetActionCount(), 2u);
        EXPECT_EQ(act.GetFileName(), "hero.act");
        EXPECT_EQ(act.GetMaxLayerCount(), 2u);
        ASSERT_EQ(act.GetAction(0).motions.size(), 2u);
        EXPECT_TRUE(act.GetAction(1).motions.empty());

        // Checking the second motion also proves that the first was consumed at exactly its
        // length; one byte too many or too few would shift all of these values.
        const CActMotion& m = act.GetMotion(0, 1);
        EXPECT_EQ(m.rect1[0], 1);
        EXPECT_EQ(m.rect1[3], -4);
        EXPECT_EQ(m.rect2[1], 5);
        ASSERT_EQ(m.layers.size(), 2u);
        EXPECT_EQ(m.layerCount, 2u);
        const CActLayer& l = m.layers[0];
        EXPECT_EQ(l.x, 11);
        EXPECT_EQ(l.y, -3);
        EXPECT_EQ(l.imageIndex, -1);
        EXPECT_EQ(l.flags, 1u);

        // From 0x200 a layer carries colour, scale, angle and image kind. Older files leave the
        // layer at opaque white, scale 1, angle 0 and kind 0.
        const bool colour = version >= 0x200;
        EXPECT_EQ(l.red, colour ? 10 : 255);
        EXPECT_EQ(l.green, colour ? 20 : 255);
        EXPECT_EQ(l.blue, colour ? 30 : 255);
        EXPECT_EQ(l.alpha, colour ? 40 : 255);
        EXPECT_EQ(l.scaleX, colour ? 0.5f : 1.0f);
        // Versions 0x200 to 0x203 hold one scale that serves both axes, so scaleY comes out as 0.5
        // there. From 0x204 the vertical scale is separate and reads 2.
        EXPECT_EQ(l.scaleY, version >= 0x204 ? 2.0f : colour ? 0.5f : 1.0f);
        EXPECT_EQ(l.angle, colour ? 90 : 0);
        EXPECT_EQ(l.imageKind, colour ? 1 : 0);

        // Event ids stored by 0x200 files are not used.
        EXPECT_EQ(m.eventId, version > 0x200 ? 0 : -1);
        EXPECT_EQ(act.GetMotion(0, 0).eventId, version > 0x200 ? 1 : -1);
        EXPECT_EQ(act.GetEventNames(),
                  (version >= 0x201 ? std::vector<std::string>{"atk", "swing.wav"} : std::vector<std::string>{}));
        // Files before 0x202 hold no intervals, and each of the two actions then gets 4.
        EXPECT_EQ(act.GetIntervals(),
                  (version >= 0x202 ? std::vector<float>{6.5f, 2.0f} : std::vector<float>{4.0f, 4.0f}));
        ASSERT_EQ(m.attachPoints.size(), version >= 0x203 ? 1u : 0u);
        EXPECT_EQ(m.attachPointCount, version >= 0x203 ? 1u : 0u);
        if (version >= 0x203) {
            EXPECT_EQ(m.attachPoints[0].x, 3);
            EXPECT_EQ(m.attachPoints[0].y, -6);
            EXPECT_EQ(m.attachPoints[0].attribute, 9);
        }
        EXPECT_TRUE(m_sprite.asked.empty()); // no layer draws an image
    }
}

TEST_F(ActTest, EventNameOfFortyCharactersHasNoTerminator) {
    ActData data = Sample(0x201);
    // The name fills its field completely, so the reader has to stop at forty characters by
    // itself. Running on would pull "step" into the first name.
    const std::string forty(40, 'q');
    data.eventNames = {forty, "step"};
    CActRes act(m_sprite);
    ASSERT_TRUE(Read(act, sprites::WriteAct(data)));
    EXPECT_EQ(act.GetEventNames(), (std::vector<std::string>{forty, "step"}));
}

TEST_F(ActTest, MotionLookupsOutOfRange) {
    ActData data = Sample(0x205);
    // The sample's empty action stays at index 1, so this one lands at index 2.
    data.actions.push_back({data.actions[0][0]}); // one motion
    data.actions[0].push_back(data.actions[0][1]); // three motions
    CActRes act(m_sprite);
    ASSERT_TRUE(Read(act, sprites::WriteAct(data)));

    const CActMotion& first = act.GetMotion(0, 0);
    // Addresses are compared, not contents: a motion index past the end or below zero yields the
    // stored first motion itself, not a copy of it.
    EXPECT_EQ(&act.GetMotion(0, 3), &first);
    EXPECT_EQ(&act.GetMotion(0, -1), &first);
    EXPECT_EQ(&act.GetMotion(0, 2), &act.GetAction(0).motions[2]);
    // Action 1 exists but has no motions; 3 is one past the end. All four give a motion without
    // layers and a count of 1, so a count of 1 does not prove that a motion is stored.
    for (int32_t action : {1, 3, -1, 1000}) {
        EXPECT_TRUE(act.GetMotion(action, 0).layers.empty()) << action;
        EXPECT_EQ(act.GetMotionCount(action), 1) << action;
    }
    EXPECT_TRUE(act.GetAction(3).motions.empty());
    EXPECT_EQ(act.GetMotionCount(0), 3);
    EXPECT_EQ(act.GetMotionCount(2), 1);
}

// The origin conversion: the stored image centre becomes the top-left corner
// divided by the scale. A scale of 0 or one that is not finite used to yield
// nonsense or undefined results; the axis keeps its value instead.
TEST(ActOrigin, Conversion) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int32_t x;
        int32_t width;
        bool half;
        float scale;
        int32_t expected;
    } cases[] = {
        {10, 21, false, 1.0f, -1},    // 10 - 11
        {10, 20, false, 2.0f, -5},    // (10 - 10 * 2) / 2
        {10, 10, true, 2.0f, -5},     // a halved image counts at full size
        {10, 11, true, 1.0f, -1},     // 11 halved is held as 11: 22 / 2
        {0, 3, false, 0.5f, -2},      // (0 - 2 * 0.5) / 0.5
        {-7, 4, false, 3.0f, -4},     // (-7 - 6) / 3 = -4.33, toward zero
        {5, 0, false, 1.0f, 5},
        {10, 21, false, 0.0f, 10},
        {10, 21, false, -0.0f, 10},
        {10, 21, false, inf, 10},
        {10, 21, false, -inf, 10},
        {10, 21, false, nan, 10},
        {std::numeric_limits<int32_t>::max(), 2, false, 1e-30f, std::numeric_limits<int32_t>::max()},
    };
    // The last case divides by so small a scale that the quotient is far outside int32_t, and the
    // largest int32_t is expected. For the ordinary ones, half the width is rounded up: 21 gives
    // 11, so 10 becomes -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.width << " " << c.half << " " << c.scale);
        CActLayer layer;
        layer.x = c.x;
        // Both axes get the same input, so one expected value checks that they follow the same
        // rule.
        layer.y = c.x;
        layer.scaleX = c.scale;
        layer.scaleY = c.scale;
        CActRes::AdjustLayerOrigin(layer, c.width, c.width, c.half, c.half);
        EXPECT_EQ(layer.x, c.expected);
        EXPECT_EQ(layer.y, c.expected);
    }
}

TEST_F(ActTest, LayersOfImagesAreConvertedBySize) {
    m_sprite.images[{0, 2}] = {10, 21, true, false}; // held at half width
    // Same index under the other kind. Were it picked by mistake, y would become (10 - 10 * 2) / 2
    // = -5 instead of -6.
    m_sprite.images[{1, 2}] = {20, 20, false, false};
    for (uint16_t version : kVersions) {
        SCOPED_TRACE(version);
        ActData data = Sample(version);
        ActLayerData& layer = data.actions[0][0].layers[0];
        layer.imageIndex = 2;
        layer.imageKind = 0;
        layer.x = 10;
        layer.y = 10;
        // Equal scales keep the expected numbers the same for versions that store one scale and
        // those that store two.
        layer.scaleX = layer.scaleY = 2.0f;
        // The full size, not the halved width of 10 that the sprite holds, so both sources lead to
        // the same origin for the first layer.
        layer.imageWidth = 20;
        layer.imageHeight = 21;
        ActLayerData missing = layer;
        missing.imageIndex = 5; // the sprite has no such image
        data.actions[0][0].layers[1] = missing;
        // The sprite outlives each round, so names asked for by the previous version must go.
        m_sprite.asked.clear();
        CActRes act(m_sprite);
        ASSERT_TRUE(Read(act, sprites::WriteAct(data), "sprite\\monster\\slime.act"));
        const std::vector<CActLayer>& layers = act.GetMotion(0, 0).layers;
        if (version < 0x200) {
            EXPECT_EQ(layers[0].x, 10); // no scale, no conversion
            EXPECT_TRUE(m_sprite.asked.empty());
            continue;
        }
        // (10 - 10 * 2) / 2 and (10 - 11 * 2) / 2.
        EXPECT_EQ(layers[0].x, -5);
        EXPECT_EQ(layers[0].y, -6);
        const bool sized = version == 0x205; // the file gives the size: no look-up
        // The missing image separates the two sources. With the size in the file the layer is
        // converted anyway; with a look-up that fails it keeps its stored 10, and the load still
        // succeeds.
        EXPECT_EQ(layers[1].x, sized ? -5 : 10);
        EXPECT_EQ(layers[1].y, sized ? -6 : 10);
        // Two requests, one for each layer of the first motion, the failed one included. The
        // second motion draws nothing and asks for nothing. The sprite's name is the action's path
        // with its ending changed to .spr.
        if (sized)
            EXPECT_TRUE(m_sprite.asked.empty());
        else
            EXPECT_EQ(m_sprite.asked, (std::vector<std::string>(2, "sprite\\monster\\slime.spr")));
    }
}

void ExpectIllegal(const std::string& path) {
    // Comparing the whole list also demands that nothing else was reported: first the text, then
    // the path exactly as the caller gave it.
    EXPECT_EQ(g_shown, (std::vector<std::string>{"Illegal file format", path}));
}

TEST_F(ActTest, EveryCutShortFileFails) {
    for (uint16_t version : kVersions) {
        const std::vector<uint8_t> bytes = sprites::WriteAct(Sample(version));
        // Tries every length from 0 up to one byte short of the whole file, so each field of each
        // version gets cut at some point.
        for (size_t size = 0; size < bytes.size(); ++size) {
            SCOPED_TRACE(::testing::Message() << version << " cut to " << size);
            g_shown.clear();
            CActRes act(m_sprite);
            EXPECT_FALSE(act.ReadFrom(bytes.data(), size, "sprite\\cut.act"));
            ExpectIllegal("sprite\\cut.act");
            // A failed read leaves no actions behind, even when the cut comes after complete ones.
            EXPECT_EQ(act.GetActionCount(), 0u);
        }
    }
}

TEST_F(ActTest, HeaderFaults) {
    std::vector<uint8_t> bytes = sprites::WriteAct(Sample(0x205));
    CActRes act(m_sprite);
    // Spoils the second byte of the file, ahead of the version and every count.
    bytes[1] = 'D';
    EXPECT_FALSE(Read(act, bytes, "sprite\\odd.act"));
    ExpectIllegal("sprite\\odd.act");

    g_shown.clear();
    // One past the newest version in kVersions. It is refused with its own single message, without
    // the path.
    bytes = sprites::WriteAct(Sample(0x206));
    EXPECT_FALSE(Read(act, bytes));
    EXPECT_EQ(g_shown, std::vector<std::string>{"Unsupported Version. Content may be corrupted"});
}

// Counts that promise more records than the bytes left are refused before
// anything is sized by them.
TEST_F(ActTest, CountsBeyondTheBytesFail) {
    // Cut down to one action, one motion, one layer and one event name, so that every count sits
    // at a fixed offset.
    ActData one = Sample(0x205);
    one.actions = {{one.actions[0][0]}};
    one.actions[0][0].layers.resize(1);
    one.eventNames = {"atk"};
    const std::vector<uint8_t> good = sprites::WriteAct(one);
    // Header 16, motion count 4, rectangles 32, layer count 4, one layer 44,
    // event id 4, attach count 4 and one point 16, event count 4.
    const size_t motionCount = 16, layerCount = 16 + 4 + 32, attachCount = layerCount + 4 + 44 + 4,
                 eventCount = attachCount + 4 + 16;
    // Some values are chosen to wrap: 0x40000000 layers of 44 bytes and 0x10000000 points of 16
    // bytes both come to 0 in 32 bits, so a check multiplying in 32 bits would let them through.
    // Small values test the near edge: 3 layers need 132 bytes, more than remain, while 2 would
    // still fit.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        bool u16;
    } cases[] = {
        {"actions", 4, 0xFFFF, true},
        {"actions", 4, 2, true},
        {"motions", motionCount, 0xFFFFFFFF, false},
        {"motions", motionCount, 2, false},
        {"layers", layerCount, 0x40000000, false},
        {"layers", layerCount, 3, false},
        {"attach points", attachCount, 0x10000000, false},
        {"event names", eventCount, 0x7FFFFFFF, false},
    };
    CActRes act(m_sprite);
    // The unpatched bytes must load first; otherwise the failures below could have another cause
    // than the changed count.
    ASSERT_TRUE(Read(act, good));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.what << " " << c.value);
        std::vector<uint8_t> bytes = good;
        // Overwrites the count in place, low byte first: 0x10000000 becomes 00 00 00 10. The
        // action count is only two bytes wide, and writing four would spoil what follows it.
        for (int i = 0; i < (c.u16 ? 2 : 4); ++i) bytes[c.offset + size_t(i)] = uint8_t(c.value >> (8 * i));
        g_shown.clear();
        EXPECT_FALSE(Read(act, bytes, "sprite\\big.act"));
        ExpectIllegal("sprite\\big.act");
    }
}

TEST_F(ActTest, AMotionHoldsAtMostAThousandLayers) {
    for (size_t count : {size_t(1000), size_t(1001)}) {
        ActData data = Sample(0x100);
        // Only the second motion grows, so the maximum of 1000 has to be found across motions and
        // not taken from the first.
        data.actions[0][1].layers.resize(count);
        g_shown.clear();
        CActRes act(m_sprite);
        const bool loaded = Read(act, sprites::WriteAct(data));
        EXPECT_EQ(loaded, count == 1000) << count;
        EXPECT_EQ(act.GetMaxLayerCount(), loaded ? 1000u : 0u);
        if (!loaded) ExpectIllegal("sprite\\hero.act");
    }
}

// Adds real files: the global file manager is pointed at a temporary folder for each test and
// cleared again afterwards.
class ActFileTest : public ActTest {
protected:
    void SetUp() override {
        // Runs first so that the error handler is already saved if the folder check below stops
        // SetUp; TearDown still runs then and restores it.
        ActTest::SetUp();
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
    }
    void TearDown() override {
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
        ActTest::TearDown();
    }
    // Destroyed only after TearDown, so the file manager has let go of the folder by then.
    TempDir m_dir;
};

TEST_F(ActFileTest, MissingFileNamesIt) {
    CActRes act(m_sprite);
    EXPECT_FALSE(act.Load("sprite\\none.act"));
    // One message with the path inside it, unlike the two separate ones for an illegal format.
    EXPECT_EQ(g_shown, std::vector<std::string>{"Cannot find File : sprite\\none.act"});
}

TEST_F(ActFileTest, LoadsThroughTheResourceManagerWithItsSprite) {
    m_sprite.images[{0, 2}] = {21, 21, false, false};
    // Version 0x204 is the newest that holds no image size, so the load has to ask the sprite.
    ActData data = Sample(0x204);
    data.actions[0][0].layers[0].imageIndex = 2;
    data.actions[0][0].layers[0].imageKind = 0;
    data.actions[0][0].layers[0].scaleX = 1.0f;
    data.actions[0][0].layers[0].scaleY = 1.0f;
    data.actions[0][0].layers[0].x = 10;
    const std::vector<uint8_t> bytes = sprites::WriteAct(data);
    // The manager finds this as sprite\npc\guard.act: the data folder is left out of the name, and
    // backslashes match the slashes on disk.
    ASSERT_TRUE(m_dir.Write("data/sprite/npc/guard.act", std::string(bytes.begin(), bytes.end())));

    // Serves only as a pattern: the manager loads into another object, which shares the same
    // sprite source, and this one stays empty. Declared before mgr, it also outlives it.
    CActRes prototype(m_sprite);
    CResMgr mgr;
    ASSERT_EQ(mgr.RegisterType("act", "sprite\\", &prototype), 0);
    auto* act = dynamic_cast<CActRes*>(mgr.Get("npc\\guard.act"));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->GetFileName(), "guard.act");
    // Width 21 at scale 1: 10 - 11 = -1, which shows that the size came from the sprite.
    EXPECT_EQ(act->GetMotion(0, 0).layers[0].x, -1);
    ASSERT_EQ(m_sprite.asked.size(), 1u);
    // The type's folder is part of the name asked for, though Get was given only the part after
    // it.
    EXPECT_EQ(m_sprite.asked[0], "sprite\\npc\\guard.spr");
    EXPECT_EQ(prototype.GetActionCount(), 0u);
}

} // namespace
