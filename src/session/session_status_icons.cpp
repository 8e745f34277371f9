// Lookups the data scripts answer with a built-in fallback: status icon
// files, pet accessories and illustrations, and the emotion shortcuts.
#include <string>
#include <utility>

#include "data/lua/lua_function_check.h"
#include "platform/core/settings.h"
#include "session/session.h"
#include "session/session_cp949_texts.h"
#include "shell/registry_settings.h"
#include "text/msg_str.h"

namespace {

using Range = std::pair<int, int>;

// The longest icon file name a script may give; a longer one is no file
// the client could open and is passed over.
constexpr size_t kMaxIconNameLength = 255;

// The statuses that have an icon in each group; group 5 has none built in.
constexpr Range kGroup0[] = {{762, 765}};
constexpr Range kGroup1[] = {{8, 8}, {13, 13}, {32, 36}, {50, 53}, {90, 90}, {102, 102}, {241, 252},
                             {271, 276}, {298, 298}, {312, 313}, {401, 401}, {476, 476}, {491, 496},
                             {621, 621}, {636, 637}, {662, 664}, {721, 721}, {730, 730}};
constexpr Range kGroup2[] = {
    {0, 2},     {4, 7},     {23, 26},   {58, 59},   {62, 62},   {65, 65},   {68, 68},   {91, 92},
    {97, 97},   {104, 104}, {106, 106}, {110, 110}, {112, 112}, {114, 118}, {120, 122}, {124, 125},
    {130, 130}, {132, 132}, {135, 135}, {137, 137}, {139, 139}, {141, 141}, {143, 143}, {145, 148},
    {150, 150}, {156, 158}, {161, 161}, {169, 171}, {181, 182}, {186, 186}, {188, 188}, {191, 191},
    {197, 198}, {200, 201}, {203, 210}, {212, 236}, {239, 240}, {254, 270}, {282, 282}, {286, 286},
    {290, 297}, {299, 302}, {304, 304}, {314, 314}, {316, 316}, {318, 323}, {333, 334}, {336, 337},
    {341, 349}, {351, 352}, {354, 355}, {361, 362}, {368, 371}, {373, 375}, {377, 377}, {379, 379},
    {381, 391}, {393, 394}, {396, 399}, {402, 405}, {407, 415}, {418, 418}, {421, 421}, {423, 423},
    {425, 427}, {429, 430}, {435, 448}, {450, 454}, {461, 461}, {463, 463}, {472, 473}, {573, 573},
    {578, 579}, {583, 583}, {611, 611}, {622, 622}, {632, 635}, {638, 638}, {640, 640}, {670, 670},
    {695, 695}, {697, 700}};
constexpr Range kGroup3[] = {{3, 3},     {27, 31},   {37, 40},   {54, 57},   {93, 93},   {151, 151},
                             {357, 357}, {613, 613}, {639, 639}, {641, 641}, {647, 647}, {650, 650}};
constexpr Range kGroup4[] = {{9, 12},    {14, 22},   {41, 42},   {61, 61},   {64, 64},   {87, 87},   {289, 289},
                             {577, 577}, {580, 581}, {584, 584}, {605, 608}, {618, 618}, {658, 658},
                             {715, 717}, {720, 720}, {722, 723}};

// Both ends of a range count as inside, so a single id is written as two equal numbers: {8, 8}
// matches 8 alone. The array's length is taken from its type, so ranges can be added to a table
// without changing a count.
template <size_t N>
bool InRanges(const Range (&ranges)[N], int id)
{
    for (const Range& r : ranges)
        if (id >= r.first && id <= r.second)
            return true;
    return false;
}

// Tells whether the built-in tables know the status in that group. The same id is looked up in one
// group's table only, so status 8 is found in group 1 and not in group 2.
bool InGroup(int group, int id)
{
    switch (group) {
    case 0: return InRanges(kGroup0, id);
    case 1: return InRanges(kGroup1, id);
    case 2: return InRanges(kGroup2, id);
    case 3: return InRanges(kGroup3, id);
    case 4: return InRanges(kGroup4, id);
    // Group 5 and unknown group numbers end here, so their statuses get an icon from the script or
    // not at all.
    default: return false;
    }
}

std::string Effect(const char* stem) { return std::string("effect\\") + stem; }

// The built-in icon of a status known to its group.
std::string BuiltInIcon(int statusId, int group, bool elementalJob)
{
    // The cases test the id alone and not the group. That works because the caller has already
    // found the id in its group, and an id named here stands in one group's table only. Keep that
    // in mind before adding an id to a second group.
    switch (statusId) {
    case 762: return Effect("SWORDCLAN.TGA");
    case 763: return Effect("ARCWANDCLAN.TGA");
    case 764: return Effect("GOLDENMACECLAN.TGA");
    case 765: return Effect("CROSSBOWCLAN.TGA");
    case 241: case 271: case 491: return Effect("Str_gogi.tga");
    case 247: case 248: case 249: case 313: return Effect("gogi.tga");
    case 250: return Effect("exp.tga");
    case 251: return Effect("death.tga");
    case 252: return Effect("item.tga");
    // The ids of this block have two pictures each: jobs 4046 to 4049 get the first, other jobs
    // the second.
    case 90: return elementalJob ? Effect("i_p_FIRE.tga") : Effect(kIconFrameLauncher) + ".tga";
    case 91: return elementalJob ? Effect("i_p_WATER.tga") : Effect(kIconFrostWeapon) + ".tga";
    case 92: return elementalJob ? Effect("i_p_WIND.tga") : Effect(kIconLightningLoader) + ".tga";
    case 93: return elementalJob ? Effect("i_p_EARTH.tga") : Effect(kIconSeismicWeapon) + ".tga";
    case 17: case 64: return elementalJob ? Effect("i_p_SAINT.tga") : Effect(kIconAspersio) + ".tga";
    case 12: case 41: case 42: case 289: return Effect(kIconAgilityUp) + ".tga";
    // Other ids go on to the composed name: status 8 of group 1 gives effect\status_1_8.tga.
    default: break;
    }
    // The other statuses of the table: one icon file per status and group.
    return Effect("status_") + std::to_string(group) + "_" + std::to_string(statusId) + ".tga";
}

}  // namespace

// Asks the script first and the built-in tables second. An empty result means that neither has an
// icon for the status.
std::string CSession::GetStatusIconFileName(int statusId, int group)
{
    if (m_luaBridge.IsOpen() && HasLuaFunction(m_luaBridge, "GetEFSTImgFileName")) {
        std::string name;
        // A failed call, an empty name or one over the length limit does not end the lookup: it
        // goes on to the built-in tables.
        if (m_luaBridge.CallByName("GetEFSTImgFileName", "dd>s", statusId, group, &name) && !name.empty() &&
            name.size() <= kMaxIconNameLength)
            return name;
    }
    // This check must come before BuiltInIcon, which would compose a file name for any number it
    // is given.
    if (!InGroup(group, statusId))
        return std::string();
    const int job = GetDisplayJob();
    return BuiltInIcon(statusId, group, job >= 4046 && job <= 4049);
}

bool CSession::IsPetAccessory(int itemId)
{
    if (!m_luaBridge.IsOpen() || !HasLuaFunction(m_luaBridge, "IsPetAccessory"))
        return false;
    // Starts as false and counts only when the call succeeds, so a script error reads as "not an
    // accessory".
    bool answer = false;
    return m_luaBridge.CallByName("IsPetAccessory", "d>b", itemId, &answer) && answer;
}

std::string CSession::GetPetIllustName(int petId)
{
    std::string name;
    // The placeholder picture is returned when the bridge is closed, the function is absent or the
    // call fails. A successful call's name is returned as it is, even when empty.
    if (m_luaBridge.IsOpen() && HasLuaFunction(m_luaBridge, "GetPetIllustName_V3") &&
        m_luaBridge.CallByName("GetPetIllustName_V3", "db>s", petId, true, &name))
        return name;
    return "UserInterface\\illust\\PET_NOIMAGE.bmp";
}

// Fills the ten places in two passes: first the default texts, then the texts the user has stored
// over them.
void CSession::LoadEmotionShortcuts()
{
    // The numbers skip 548, so place 4 takes message 549 and a place cannot be computed as 544
    // plus its index.
    static constexpr int kMessages[10] = {544, 545, 546, 547, 549, 550, 551, 552, 553, 554};
    // The slash words older clients stored in each place.
    static const char* const kOldTexts[10] = {"/!", "/?", kEmotionOldJoy, kEmotionOldHeart, kEmotionOldSweat,
                                              kEmotionOldAha, kEmotionOldFret, kEmotionOldAngry, kEmotionOldCoin,
                                              "/..."};
    // The defaults go in before the settings are looked at, because the return below leaves them
    // as the final values when the key does not exist.
    for (int i = 0; i < 10; ++i)
        m_emotionTable[i] = MsgStr(kMessages[i]);

    const std::string key = std::string(kLocalMachineRoot) + "\\" + kDefaultProductRegKey + "\\ShortCutList";
    const platform::SettingsStore& settings = platform::ProcessSettings();
    if (!settings.KeyExists(key))
        return;
    // The stored values are named by their place, "0" to "9".
    for (int i = 0; i < 10; ++i) {
        std::optional<std::string> text = settings.GetString(key, std::to_string(i));
        // A missing or empty value keeps the default set above.
        if (!text || text->empty())
            continue;
        if (text->size() > 49)
            text->resize(49);  // at most 50 bytes with the terminator
        // An old word is replaced only in its own place: "/!" in place 0 becomes message 544,
        // while "/!" in place 1 is kept as the user's text.
        m_emotionTable[i] = *text == kOldTexts[i] ? std::string(MsgStr(kMessages[i])) : *text;
    }
}
