#include "sample_tables.h"

#include <cstdio>

#include "festival_skills.h"
#include "table_writer.h"

namespace tables {

std::vector<ItemInfoRow> SampleItemRows()
{
    return {
        {7001, "Pastry", "과자", "Apple Tart", "사과파이", 0, 0,
         {"Something baked."}, {"A tart of baked apples.", "Heals a little."}},
        {7101, "Sword", "검", "Iron Sword", "철검", 3, 2,
         {"A blade of some kind."}, {"A plain iron sword.", "Class : Sword"}},
        {7401, "Card", "카드", "Ember Card", "카드", 0, 0, {}, {"Burns on hit."}},
        // Drunk by Rowan in the local world: its glow and chime play on her.
        {501, "Potion", "포션", "Meadow Tonic", "강장제", 0, 0,
         {"A small bottle."}, {"A tonic of meadow herbs.", "Restores a little health."}},
        {7102, "Staff", "oak_staff", "Oak Staff", "oak_staff", 0, 10,
         {"A long stick of wood."}, {"A staff of seasoned oak.", "Class : Staff"}},
        {7201, "Cap", "leather_cap", "Leather Cap", "leather_cap", 0, 0,
         {"Something to wear on the head."}, {"A soft cap of brown leather."}},
        // Sold by the pedlar by the mill.
        {7011, "Flask", "lantern_oil", "Lantern Oil", "lantern_oil", 0, 0,
         {"A small flask."}, {"Clear oil for lanterns.", "Burns long and bright."}},
        {7311, "Cloak", "travel_cloak", "Traveller's Cloak", "travel_cloak", 0, 0,
         {"Something to wear on the back."}, {"A cloak of waxed green wool.", "Keeps off the rain."}},
        // Sold in the cash shop's third category.
        {7601, "Charm", "lantern_charm", "Lantern Charm", "lantern_charm", 0, 0,
         {"A small trinket."}, {"A brass charm shaped like a lantern.", "Glows faintly at dusk."}},
        // Kept in the storage by the mill, and carried in the cart.
        {7301, "Ring", "iron_ring", "Iron Ring", "iron_ring", 0, 0,
         {"A small band of metal."}, {"A plain ring of iron."}},
        {7602, "Basket", "reed_basket", "Reed Basket", "reed_basket", 0, 0,
         {"Something woven."}, {"A basket of river reeds."}},
        // The Lantern Keeper's torch and the two materials it is made from.
        {994, "Stone", "ember_flint", "Ember Flint", "ember_flint", 0, 0,
         {"A small stone."}, {"A flint that throws hot sparks.", "A material for crafting."}},
        {1000, "Reed", "dry_reed", "Dry Reed", "dry_reed", 0, 0,
         {"A dry stalk."}, {"A reed dried in the sun.", "A material for crafting."}},
        {7103, "Torch", "reed_torch", "Reed Torch", "reed_torch", 0, 0,
         {"A bundle of something."}, {"A torch of bound reeds.", "Burns bright for a while."}},
        // Handed out in the local world; the book reader reads it.
        {7701, "Book", "tarnwick_almanac", "Tarnwick Almanac", "tarnwick_almanac", 0, 0,
         {"A small book."}, {"The seasons of Tarnwick, week by week.", "Read it with the book button."}},
        // Sold by the pedlar from a stock of twenty.
        {7006, "Pastry", "mill_tarts", "Mill Tarts", "mill_tarts", 0, 0,
         {"Something baked."}, {"Tarts of the mill's own flour.", "Twenty are baked each day."}},
    };
}

bool WriteSampleTables(const std::string& root)
{
    auto write = [&](const std::string& rel, const std::string& bytes) {
        if (!WriteBytes(root + "/" + rel, bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", root.c_str(), rel.c_str());
            return false;
        }
        return true;
    };

    const std::vector<ItemInfoRow> rows = SampleItemRows();
    const std::string script = WriteItemInfoScript(rows);
    const std::string chunk = CompileLuaChunk(script, "=iteminfo");
    if (chunk.empty()) {
        std::fprintf(stderr, "the item script does not compile\n");
        return false;
    }
    bool ok = write("System/iteminfo.lua", script) && write("System/iteminfo.lub", chunk);
    ok = ok && write("data/EventIdNum2ItemResNameTable.txt",
                     WriteFieldTable({{"7001", "사과파이"}, {"7101", "철검"}}));
    ok = ok && write("data/itemSlotTable.txt", WriteFieldTable({{"7101", "2"}}));
    // Two equipment values (attack, defence) of the Oak Staff and the Leather
    // Cap: the strip beside a shop's purchase window adds up what is worn.
    ok = ok && write("data/itemParamTable.txt", WriteFieldTable({{"7102", "14", "0"}, {"7201", "0", "3"}}));
    ok = ok && write("data/CardItemNameTable.txt", WriteFieldTable({{"7401"}}));
    ok = ok && write("data/CardPrefixNameTable.txt", WriteFieldTable({{"7401", "Burning"}}));
    ok = ok && write("data/Num2CardIllustNameTable.txt", WriteFieldTable({{"7401", "ember"}}));
    // The quest display table: title, a second text, picture (its name under
    // the interface's item folder, without ".bmp"), description, summary.
    ok = ok && write("data/questID2display.txt",
                     WriteFieldTable({{"7001", "Frogs of the Pond", "Lantern Keeper", "quest_frog",
                                       "The frogs of the pond grow bold after dark.", "Thin out three Pond Frogs."}}));
    ok = ok && write("data/BookItemNameTable.txt", WriteFieldTable({{"7701"}}));
    ok = ok && write("data/MetalProcessItemList.txt",
                     WriteGroupedLines({{7101, {"Iron Sword"}}, {7103, {"One Ember Flint", "One Dry Reed"}}}, false));

    std::vector<SkillRow> skillRows = {
        {1, "WK_BASICS", "Basic Skill", {0}, false},
        {5, "BL_STRIKE", "Strike", {8, 8, 8, 8, 8, 15, 15, 15, 15, 15}, true},
        {28, "MN_MEND", "Mend", {13, 16, 19, 22, 25, 28, 31, 34, 37, 40}, true},
        // The beginner's skill tree (the sample world's skill scripts).
        {40, "QV_EMBER_DART", "Ember Dart", {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, false},
        {41, "QV_HEARTH_WARD", "Hearth Ward", {12, 14, 16, 18, 20}, false},
        {42, "QV_QUICKSTEP", "Quickstep", {10, 11, 12, 13, 14}, false},
        {43, "QV_KINDLE_MASTERY", "Kindle Mastery", {0}, false},
        // The merchant's skill the local world grants with the cart: it
        // opens the set-up of a shop that sells from the cart.
        {44, "QV_MARKET_STALL", "Market Stall", {0}, false},
        // The skill that shows a monster's window: the local world teaches it
        // when Rowan says "appraise".
        {93, "QV_APPRAISE", "Appraise", {15}, false},
        // Pip's skills (the homunculus's list of the local world).
        {8001, "HM_THORN_NIP", "Thorn Nip", {10, 12, 14, 16, 18}, true},
        {8002, "HM_MOSS_MEND", "Moss Mend", {13, 16, 19, 22, 25}, false},
        {8003, "HM_BURROW_SENSE", "Burrow Sense", {0}, false},
        // The cart's new look (on oneself): it opens the cart choice.
        {154, "QV_CART_REVAMP", "Cart Revamp", {0}, false},
    };
    // The festival skills whose icons the skill-icon fireworks show at
    // random (9 to 20, 80 to 92) and the one they show fixed (2285): in no
    // tree, known by name only.
    for (const FestivalSkill& festival : FestivalSkills())
        skillRows.push_back({festival.id, festival.idName, festival.name, {0}, false});
    const std::string skills = WriteSkillInfoScript(skillRows);
    ok = ok && write("data/LuaFiles514/Lua Files/SkillInfoz/SkillInfo_F.lub",
                     CompileLuaChunk(skills, "=SkillInfo_F"));
    return ok;
}

}  // namespace tables
