// A player character's look: which file each of the eight layers holds for
// a plain and a packed look (sex-locked jobs, effect-state forms, weapons
// with and without glow, shields, dual wielding, operator accounts), and
// that every layer lock is given back.
#include "game_actor_fixture.h"
#include "actors/pc_copies.h"
#include "pc_fixture.h"

namespace {

// "*" in an expected layer list: not looked at.
constexpr const char* kAny = "*";

// Shared setup for the look tests: each test gets fresh fakes, gives a character a look, and
// compares the names its eight layers then hold. The expected names follow the fake's own scheme,
// so a wrong job, sex or class shows up directly in the text.
class PcLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Items 2105 and 2106 lie in the fake's shield range, so GetWeaponClass answers -1 for
        // them while GetItemClass answers 1 and 3, the numbers that end the shield file names. An
        // item not listed here has class 0.
        m_pc.itemClasses = {{1101, 2}, {1201, 2}, {1301, 2}, {1599, 2}, {2105, 1}, {2106, 3}};
    }
    // The list must have eight entries, in the order body, head, three accessories, weapon, weapon
    // glow, shield; it is indexed without a check of its size. An empty entry means the layer must
    // hold no file.
    static void ExpectLayers(const CPc& pc, const std::vector<std::string>& expected)
    {
        const std::vector<std::string> names = pc.GetActLayerNames();
        ASSERT_EQ(names.size(), 8u);
        for (size_t layer = 0; layer < 8; ++layer) {
            if (expected[layer] == kAny) continue;
            // Names without an extension are the fake's, which adds ".act".
            const std::string& stem = expected[layer];
            // A stem with a dot is taken as a whole name, which lets the operator test expect
            // ".Act" with its capital; "body\1_1" becomes "body\1_1.act".
            const std::string want = stem.empty() || stem.find('.') != std::string::npos ? stem : stem + ".act";
            EXPECT_EQ(names[layer], want) << "layer " << layer;
            // Both files of a layer come and go together.
            EXPECT_EQ(pc.GetSprLayerName(int(layer)).empty(), want.empty()) << "layer " << layer;
        }
    }
    // Every resource's lock count.
    std::map<std::string, int> Locks()
    {
        // The fake adds files on first use, so only a map taken after a look is set includes that
        // look's files.
        std::map<std::string, int> locks;
        for (const auto& [name, res] : m_res.resources) locks[name] = res->m_lockCount;
        return locks;
    }

    FakeActorNeighbours m_res;
    FakeGameActorNeighbours m_session;
    // Declared after m_res because it keeps a reference to it; members are destroyed in reverse
    // order, so this one also goes first.
    FakePcNeighbours m_pc{m_res};
};

TEST_F(PcLookTest, PlainLookLayers)
{
    struct Case {
        const char* what;
        int job, sex, head, weapon, shield;
        uint32_t effectState;
        std::vector<std::string> layers;
        int keptHead;
    };
    // Bit 15 alone is 0x8000. The shift binds tighter than the bitwise or, so the row with bit 16
    // passes 0x18000, and the body stays that of job 1 instead of becoming 26.
    const uint32_t mount = 1u << 15;
    // The weapon column is a weapon class, while the shield column is an item number: 2105 has
    // class 1 and ends in "shield\1_1_1". The rows for jobs 19 and 20 pass the opposite sex on
    // purpose, and both body and head must follow the job.
    const Case cases[] = {
        {"full look", 1, 1, 5, 2, 2105, 0,
         {"body\\1_1", "head\\5_1", "acc\\11_1", "acc\\12_1", "acc\\13_1", "weapon\\1_1_c2", "weapon\\1_1_c2_g0",
          "shield\\1_1_1"}, 5},
        {"hair style 30 is 13", 1, 1, 30, 2, 0, 0, {kAny, "head\\13_1", kAny, kAny, kAny, kAny, kAny, ""}, 13},
        {"negative hair style is 13", 1, 0, -1, 2, 0, 0, {kAny, "head\\13_0", kAny, kAny, kAny, kAny, kAny, kAny}, 13},
        {"job 19 is drawn male", 19, 0, 5, 0, 0, 0, {"body\\19_1", "head\\5_1", "acc\\11_1", kAny, kAny, kAny, kAny, kAny}, 5},
        {"job 20 is drawn female", 20, 1, 5, 0, 0, 0, {"body\\20_0", "head\\5_0", kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 12 form", 1, 1, 5, 2, 0, 1u << 12, {"body\\22_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 16 form", 1, 1, 5, 2, 0, 1u << 16, {"body\\26_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 18 form", 1, 1, 5, 2, 0, 1u << 18, {"body\\27_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 27 form", 1, 1, 5, 2, 0, 1u << 27, {"body\\28_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 28 form", 1, 1, 5, 2, 0, 1u << 28, {"body\\29_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 15 blocks 16", 1, 1, 5, 2, 0, mount | 1u << 16, {"body\\1_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 15 blocks 18", 1, 1, 5, 2, 0, mount | 1u << 18, {"body\\1_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 15 blocks 27", 1, 1, 5, 2, 0, mount | 1u << 27, {"body\\1_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"bit 15 blocks 28", 1, 1, 5, 2, 0, mount | 1u << 28, {"body\\1_1", kAny, kAny, kAny, kAny, kAny, kAny, kAny}, 5},
        {"shield 2000 is none", 1, 1, 5, 2, 2000, 0, {kAny, kAny, kAny, kAny, kAny, kAny, kAny, ""}, 5},
        {"shield item above 2000 by its class", 1, 1, 5, 2, 2106, 0, {kAny, kAny, kAny, kAny, kAny, kAny, kAny, "shield\\1_1_3"}, 5},
        {"weapon class 0", 1, 1, 5, 0, 0, 0, {kAny, kAny, kAny, kAny, kAny, "", "", kAny}, 5},
        {"class the job does not show", 1, 1, 5, 11, 0, 0, {kAny, kAny, kAny, kAny, kAny, "", "", kAny}, 5},
        {"class without glow", 1, 1, 5, 8, 0, 0, {kAny, kAny, kAny, kAny, kAny, "weapon\\1_1_c8", "", kAny}, 5},
        {"class with glow", 1, 1, 5, 1, 0, 0, {kAny, kAny, kAny, kAny, kAny, "weapon\\1_1_c1", "weapon\\1_1_c1_g0", kAny}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPc pc;
        // Set ahead of SetLook so that the form is already known when the body file is picked.
        pc.m_effectState = c.effectState;
        pc.SetLook(c.job, c.sex, c.head, c.weapon, 11, 12, 13, c.shield, 0, 0);
        ExpectLayers(pc, c.layers);
        // The fake's GetHeadName takes the hair style by reference and turns values outside 0..29
        // into 13; this checks that the corrected number reaches the character and not just the
        // file name.
        EXPECT_EQ(pc.m_head, c.keptHead);
    }
}

TEST_F(PcLookTest, PackedLookLayers)
{
    struct Case {
        const char* what;
        int job, weaponPacked;
        std::vector<std::string> layers;
    };
    // The left hand goes in the upper 16 bits and the right hand in the lower: pack(1101, 2105) is
    // 2105 * 65536 + 1101 = 137954381. Shifting as unsigned keeps large item numbers from
    // overflowing a signed int.
    auto pack = [](int right, int left) { return int(uint32_t(left) << 16 | uint32_t(right)); };
    // Item 1599 has class 2 in the table, so its empty layers come from the item number, whereas
    // 1700 is empty because it has no class. For job 12 the order of the hands matters: 1101 with
    // 1201 gives class 2, but 1201 with 1101 gives 28.
    const Case cases[] = {
        // The shield item in the left hand is converted once: it shows.
        {"right weapon, left shield", 1, pack(1101, 2105),
         {"body\\1_1", "head\\5_1", kAny, kAny, kAny, "weapon\\1_1_c2", "weapon\\1_1_c2_g0", "shield\\1_1_1"}},
        {"nothing held", 1, 0, {kAny, kAny, kAny, kAny, kAny, "", "", ""}},
        {"item 1599 shows no weapon", 1, pack(1599, 0), {kAny, kAny, kAny, kAny, kAny, "", "", ""}},
        {"item without a class", 1, pack(1700, 0), {kAny, kAny, kAny, kAny, kAny, "", "", ""}},
        {"item's own files", 1, pack(1102, 0), {kAny, kAny, kAny, kAny, kAny, "weapon\\1_1_i1102", "weapon\\1_1_i1102_g0", ""}},
        // Dual wielding (job 12): the pair's class by the kinds of both items.
        {"D and D", 12, pack(1101, 1102), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c26", "weapon\\12_1_c26_g0", ""}},
        {"D and E", 12, pack(1101, 1201), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c2", "weapon\\12_1_c2_g0", ""}},
        {"D and F", 12, pack(1101, 1301), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c30", kAny, ""}},
        {"E and D", 12, pack(1201, 1101), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c28", kAny, ""}},
        {"E and E", 12, pack(1201, 1202), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c25", kAny, ""}},
        {"E and F", 12, pack(1201, 1301), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c29", kAny, ""}},
        {"F and D", 12, pack(1301, 1101), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c6", kAny, ""}},
        {"F and F", 12, pack(1301, 1302), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c27", kAny, ""}},
        {"empty right hand swaps", 12, pack(0, 1101), {kAny, kAny, kAny, kAny, kAny, "weapon\\12_1_c2", kAny, ""}},
    };
    // Only 1102 gets files under its own "_i" name; for other items the fake returns such a name
    // without making the file, and the class file is expected instead. In the pair of 1101 and
    // 1102 the pair's class 26 still wins.
    m_pc.itemFiles = {1102};
    // The second item of each kind needs a class too. insert adds these to the entries from SetUp
    // and leaves those as they are.
    m_pc.itemClasses.insert({{1102, 2}, {1202, 2}, {1302, 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPc pc;
        // Class 1 fills both the weapon and the glow layer, so the rows that expect them empty
        // also prove that the packed look clears what was there before.
        pc.SetLook(c.job, 1, 5, 1, 0, 0, 0, 0, 0, 0);  // a glowing weapon first
        pc.SetLookPacked(c.job, 1, 5, c.weaponPacked, 0, 0, 0, 0, 0, 0, 0);
        ExpectLayers(pc, c.layers);
        // Job 12 keeps both hands, the others the right hand.
        EXPECT_EQ(pc.GetWeapon(), c.job == 12 ? c.weaponPacked : c.weaponPacked & 0xFFFF);
    }
}

// The class drawn depends on the job as well as the class: job 6 turns 6 into 2 but leaves 5
// alone, while job 12 leaves 6 alone and turns 7 and 8 into 2. Only m_job is set, so no look or
// file is involved.
TEST_F(PcLookTest, WeaponClassByJob)
{
    const struct {
        int job, weaponClass, drawn;
    } rows[] = {
        {2, 5, 10}, {4003, 5, 10}, {2, 6, 6}, {6, 6, 2}, {4007, 7, 2}, {6, 8, 2}, {6, 5, 5},
        {12, 7, 2}, {12, 8, 2}, {12, 6, 6}, {17, 6, 1}, {4040, 6, 1}, {4108, 7, 2}, {1, 5, 5},
    };
    for (const auto& row : rows) {
        CPc pc;
        pc.m_job = row.job;
        EXPECT_EQ(pc.AdjustWeaponClassForJob(row.weaponClass), row.drawn) << row.job << " " << row.weaponClass;
    }
}

TEST_F(PcLookTest, OperatorAccountsShowTheOperatorLook)
{
    const std::string body1 = "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\\xb3\xb2\\\xbf\xee\xbf\xb5\xc0\xda_\xb3\xb2";
    const std::string sword1 = "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xee\xbf\xb5\xc0\xda\\\xbf\xee\xbf\xb5\xc0\xda_\xb3\xb2_\xb0\xcb";
    // The literal is split before the "2" because a hex escape takes in every hex digit that
    // follows; unsplit, the digit would become part of the last byte's escape.
    const std::string body2 =
        "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\\xb3\xb2\\\xbf\xee\xbf\xb5\xc0\xda" "2_\xb3\xb2";
    const std::string sword2 =
        "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xee\xbf\xb5\xc0\xda\\\xbf\xee\xbf\xb5\xc0\xda" "2_\xb3\xb2_\xb0\xcb";
    // These stems do not come from the fake's naming methods, so nothing would make their files on
    // first use.
    for (const std::string& stem : {body1, body2}) m_pc.AddLayerFiles(stem, kPcBody, ".Act", ".Spr");
    for (const std::string& stem : {sword1, sword2}) m_pc.AddLayerFiles(stem, kPcWeapon, ".Act", ".Spr");

    const struct {
        const char* what;
        uint32_t id;
        int service;
        std::string body, sword;
    } rows[] = {
        {"operator", 2000002, 0, body1, sword1},
        {"hidden operator", 2000007, 0, body2, sword2},
        {"hidden operator outside the main service", 2000007, 1, body1, sword1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The service type, the operator set and, below, the character's id must all be in place
        // before SetLook, since the look is chosen from them. The same id 2000007 gives the second
        // look under service 0 and the first under service 1.
        m_session.serviceType = row.service;
        m_pc.yellow = {row.id};
        EXPECT_EQ(IsHiddenOperatorAid(row.id), row.body == body2);
        CPc pc;
        pc.m_id = row.id;
        // Whatever the look, no weapon glow and the operator's body and sword.
        pc.SetLook(1, 1, 5, 1, 11, 0, 0, 0, 0, 0);
        ExpectLayers(pc, {row.body + ".Act", "head\\5_1", "acc\\11_1", "", "", row.sword + ".Act", "", ""});
        EXPECT_EQ(pc.GetSprLayerName(kPcBody), row.body + ".Spr");
        // Weapon class 0 leaves an ordinary character's weapon layer empty, yet the operator's
        // sword must stay.
        pc.SetLook(1, 1, 5, 0, 0, 0, 0, 0, 0, 0);
        ExpectLayers(pc, {row.body + ".Act", kAny, kAny, kAny, kAny, row.sword + ".Act", "", ""});
    }
    // The last row left the service type at 1, under which even 2000007 is not hidden, so it goes
    // back to 0 before the other ids are asked.
    m_session.serviceType = 0;
    for (uint32_t id : {2000013u, 2000021u, 2000034u, 2000045u}) EXPECT_TRUE(IsHiddenOperatorAid(id)) << id;
    EXPECT_FALSE(IsHiddenOperatorAid(2000001));
}

TEST_F(PcLookTest, PaletteNames)
{
    CPc pc;
    // The last two arguments are the hair colour and the body colour. The hair name is built from
    // head 5, job 1, sex 1 and colour 3.
    pc.SetLook(1, 1, 5, 0, 0, 0, 0, 0, 3, 4);
    EXPECT_EQ(pc.m_headPaletteName, "pal\\hair_5_1_1_3.pal");
    EXPECT_EQ(pc.m_paletteName, "pal\\body_1_1_4.pal");
    EXPECT_EQ(pc.m_imfName, "imf\\1_1.imf");
    // Colour 0 keeps the last name (the drawing then uses the sprite's own).
    pc.SetHeadPalette(0);
    EXPECT_EQ(pc.m_headPaletteName, "pal\\hair_5_1_1_3.pal");
    // A body colour below 2 is 1 for the jobs 4001..4007, else 0.
    pc.SetLook(4002, 1, 5, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(pc.m_bodyPalette, 1);
    EXPECT_EQ(pc.m_paletteName, "pal\\body_4002_1_1.pal");
    pc.SetLook(1, 1, 5, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(pc.m_bodyPalette, 0);
}

TEST_F(PcLookTest, EveryLockIsGivenBack)
{
    {
        CPc pc;
        pc.SetLook(1, 1, 5, 2, 11, 12, 13, 2105, 1, 2);
        // Each layer file is locked once; the body's twice (the layer and
        // the object's own action and sprite).
        for (const auto& [name, count] : Locks()) {
            // A prefix test that matches both "body\1_1.act" and "body\1_1.spr".
            const bool body = name.rfind("body\\1_1", 0) == 0;
            EXPECT_EQ(count, body ? 2 : 1) << name;
        }
        pc.SetLook(1, 0, 7, 8, 0, 0, 0, 0, 0, 0);
        pc.SetLookPacked(12, 1, 9, int(1201u << 16 | 1101u), 12, 0, 0, 0, 0, 0, 0);
        // Files of the earlier looks remain in the map with their locks released, so only an upper
        // bound holds for all entries here.
        for (const auto& [name, count] : Locks()) EXPECT_LE(count, 2) << name;
    }
    // The character went out of scope above, while the fake still owns the resources, so their
    // counts can be read after its destructor has run.
    for (const auto& [name, count] : Locks()) EXPECT_EQ(count, 0) << name;
}

TEST_F(PcLookTest, SpawnedImageCopiesTheLook)
{
    const float position[3] = {5, -2, 7};
    // The second argument is 3, yet the copy must end up with m_sex 1 and the files of sex 1.
    CGameActor::SpawnPcImage(1, 3, 5, position, 128);
    ASSERT_EQ(m_res.world.size(), 1u);
    auto* image = dynamic_cast<CHalluPC*>(m_res.world.front());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_sex, 1);
    EXPECT_EQ(image->GetActLayerName(kPcBody), "body\\1_1.act");
    EXPECT_EQ(image->GetActLayerName(kPcHead), "head\\5_1.act");
    EXPECT_EQ(image->m_imfName, "imf\\1_1.imf");
    EXPECT_EQ(image->m_position[0], 5);
    EXPECT_EQ(image->m_position[2], 7);
    // The last argument becomes the top byte of the colour: 128 is 0x80. With -1, as in the second
    // spawn below, the colour stays fully opaque.
    EXPECT_EQ(image->m_color, 0x80FFFFFFu);
    // Only the copy holds the files now.
    for (const auto& [name, count] : Locks()) EXPECT_LE(count, 2) << name;
    // Clearing the world must bring the copy's locks back to 0, and it empties the list so that
    // the next spawn is again the only entry.
    m_res.ClearWorld();
    for (const auto& [name, count] : Locks()) EXPECT_EQ(count, 0) << name;

    CGameActor::SpawnPcImage(1, 0, 5, position, -1);
    ASSERT_EQ(m_res.world.size(), 1u);
    EXPECT_EQ(static_cast<CPc*>(m_res.world.front())->m_color, 0xFFFFFFFFu);
    m_res.ClearWorld();
}

} // namespace
