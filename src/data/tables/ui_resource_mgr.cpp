/*
 * Builds file names by joining fixed folder words, converted once to the data's code page, with
 * words looked up in the session's tables. The public name builders reduce or correct their ids
 * first, then fetch the words, then join them with the extension. An empty string means there is
 * nothing to load, for instance no headgear, no shield or no robe word. The class keeps no state
 * of its own here; the session services must be present when a name is asked for.
 */
#include "data/tables/ui_resource_mgr.h"

#include <optional>

#include "data/lua/lua_bridge.h"
#include "data/tables/data_words.h"
#include "data/tables/table_neighbours.h"

namespace {

constexpr int kBattleHeadgear = 185;
constexpr int kLastBattleHead = 27;

// The fixed parts of the names. Folder words end in a backslash, so a builder appends the next
// part directly.
struct Words {
    std::string body = ToDataCodePage("인간족\\몸통\\");
    std::string head = ToDataCodePage("인간족\\머리통\\");
    std::string accessory = ToDataCodePage("악세사리\\");
    std::string battle = ToDataCodePage("_배틀온라인");
    std::string hair = ToDataCodePage("머리\\머리");
    std::string bodyPalette = ToDataCodePage("몸\\");
    std::string shield = ToDataCodePage("방패\\");
    std::string robe = ToDataCodePage("sprite\\로브\\");
    std::string human = ToDataCodePage("인간족\\");
    std::string glow[2] = {ToDataCodePage("_검광"), ToDataCodePage("_발광")};
};

const Words& W()
{
    // Built on the first call, so the conversion to the code page does not run during static
    // initialisation.
    static const Words words;
    return words;
}

// Only 0 gives the action extension; any other kind gives the sprite one.
const char* Extension(int kind) { return kind == 0 ? "act" : "spr"; }

// A word of the session's tables.
template <class... A>
std::string Ask(std::string (ISessionWords::*lookUp)(A...), A... args)
{
    // The argument types are deduced from both the member pointer and the call, so they must match
    // exactly, and a const member function would not fit the pointer type.
    return (shell::Need<ISessionWords>().*lookUp)(args...);
}

std::string HeadWord(int sex, int head) { return Ask(&ISessionWords::HeadWord, sex, head); }

}  // namespace

std::string CUIResourceMgr::GetJobWord(int jobIndex) const { return Ask(&ISessionWords::JobSprWord, jobIndex); }
std::string CUIResourceMgr::GetSexWord(int sex) const { return Ask(&ISessionWords::SexWord, sex); }
std::string CUIResourceMgr::GetAccessoryWord(int id) const { return Ask(&ISessionWords::AccessoryWord, id); }
std::string CUIResourceMgr::GetShieldWord(int cls) const { return Ask(&ISessionWords::ShieldWord, cls); }
std::string CUIResourceMgr::GetWeaponWord(int cls) const { return Ask(&ISessionWords::WeaponWord, cls); }
std::string CUIResourceMgr::GetImfJobWord(int jobIndex) const { return Ask(&ISessionWords::ImfJobWord, jobIndex); }

std::string CUIResourceMgr::GetRobeWord(int robe) const
{
    CLuaBridge* lua = shell::Need<ISessionLua>().LuaBridge();
    std::optional<std::string> word;
    // The order matters: the bridge is tested for null before it is used, and the call is made
    // only when it is open. A call that succeeds without giving a string still leaves word empty
    // and ends here.
    if (!lua || !lua->IsOpen() || !lua->CallByName("ReqRobSprName", "d>s", robe, &word) || !word)
        return {};
    return *word;
}

std::string CUIResourceMgr::GetBodyName(int kind, int job, int sex) const
{
    const std::string sexWord = GetSexWord(sex);
    // The sex word appears twice, as folder and as suffix. Job 4001 is looked up as 4001 - 3950 =
    // 51, while job 3950 stays as it is.
    return W().body + sexWord + "\\" + GetJobWord(JobTableIndex(job)) + "_" + sexWord + "." +
           Extension(kind);
}

std::string CUIResourceMgr::GetHeadName(int kind, int sex, int& head) const
{
    // Done before the word lookup, so the name and the caller's variable agree on the same head:
    // 30 or -1 both give head 13.
    if (head < 0 || head > 29)
        head = 13;
    // Folds any non-zero sex to 1 for both lookups below; the other builders pass the number on as
    // given.
    if (sex != 0)
        sex = 1;
    const std::string sexWord = GetSexWord(sex);
    return W().head + sexWord + "\\" + HeadWord(sex, head) + "_" + sexWord + "." + Extension(kind);
}

// Headgear 185 is the special case: its name ends in the battle word plus the word of the head, so
// it depends on the head number, which must be 0 to 27. For other headgear the head is ignored.
std::string CUIResourceMgr::GetAccessoryName(int kind, int sex, const int& head,
                                             int headgearId) const
{
    if (headgearId == 0)
        return {};
    if (headgearId == kBattleHeadgear && (head < 0 || head > kLastBattleHead))
        return {};
    const std::string sexWord = GetSexWord(sex);
    const std::string word = GetAccessoryWord(headgearId);
    // Tested for headgear 185 too, although its own word is then not part of the name.
    if (word.empty())
        return {};
    const std::string tail = headgearId == kBattleHeadgear ? W().battle + HeadWord(sex, head) : word;
    return W().accessory + sexWord + "\\" + sexWord + tail + "." + Extension(kind);
}

// Starts at the "sprite" folder, which GetAccessoryName leaves out, and does not test for an empty
// word.
std::string CUIResourceMgr::GetAccessoryNameByWord(int kind, int sex, const std::string& word) const
{
    const std::string sexWord = GetSexWord(sex);
    return "sprite\\" + W().accessory + sexWord + "\\" + sexWord + word + "." + Extension(kind);
}

std::string CUIResourceMgr::GetHeadPaletteName(int head, int job, int sex, int palette) const
{
    // head is this method's own copy, so unlike GetHeadName the caller's number stays unchanged.
    shell::Need<ISessionWords>().FixHeadNumber(head, job);
    return W().hair + HeadWord(sex, head) + "_" + GetSexWord(sex) + "_" + std::to_string(palette) +
           ".pal";
}

std::string CUIResourceMgr::GetBodyPaletteName(int job, int sex, int palette) const
{
    ISessionWords& s = shell::Need<ISessionWords>();
    const int base = s.UnriddenJob(job);
    // Palettes from 2 up are kept. Below that the number is replaced by the job's range: 4001 to
    // 4007 give 1, 4008 to 4022 give 0, and other jobs go by their base job. Job 4010 with palette
    // 1 therefore ends up with 0.
    if (palette < 2) {
        if (job >= 4001 && job <= 4022)
            palette = job <= 4007 ? 1 : 0;
        else
            palette = base >= 4001 && base <= 4007 ? 1 : 0;
    }
    // The word comes from the base job even when the palette was chosen by the job as given.
    const std::string word = s.BodyPaletteJobWord(JobTableIndex(base));
    return W().bodyPalette + word + "_" + GetSexWord(sex) + "_" + std::to_string(palette) + ".pal";
}

std::string CUIResourceMgr::GetShieldName(int kind, int job, int sex, int shieldClass) const
{
    if (shieldClass == 0)
        return {};
    ISessionWords& s = shell::Need<ISessionWords>();
    // Asked with the full job id; the reduced index is used only for the path word below.
    if (!s.CanShowShield(job, shieldClass))
        return {};
    return W().shield + s.JobPathWord(JobTableIndex(job)) + "_" + GetSexWord(sex) +
           GetShieldWord(shieldClass) + "." + Extension(kind);
}

std::string CUIResourceMgr::GetRobeName(int kind, int job, int sex, int robe, bool riding) const
{
    if (robe < 1)
        return {};
    // The job has to be replaced before JobTableIndex, because the job word is looked up from the
    // result.
    if (riding)
        job = shell::Need<ISessionWords>().RiddenJob(job);
    const std::string jobWord = GetJobWord(JobTableIndex(job));
    const std::string sexWord = GetSexWord(sex);
    const std::string robeWord = GetRobeWord(robe);
    // Without this test the name would point into a folder with an empty name.
    if (robeWord.empty())
        return {};
    return W().robe + robeWord + "\\" + sexWord + "\\" + jobWord + "_" + sexWord + "." +
           Extension(kind);
}

std::string CUIResourceMgr::WeaponWordFor(int weaponClass, int itemId) const
{
    // An item id other than -1 decides the word alone, and the weapon class is then ignored.
    if (itemId == -1)
        return GetWeaponWord(weaponClass);
    return shell::Need<ISessionWords>().WeaponNameByItem(itemId);
}

// Shared by the plain and the glow names, which differ only in the suffix before the dot. The job
// index is used as given, without the reduction by 3950 that the builders taking a job id apply.
std::string CUIResourceMgr::WeaponFileName(int kind, int jobIndex, int sex, int weaponClass,
                                           int itemId, const std::string& suffix) const
{
    const std::string path = shell::Need<ISessionWords>().JobPathWord(jobIndex);
    return W().human + path + "_" + GetSexWord(sex) + WeaponWordFor(weaponClass, itemId) + suffix +
           "." + Extension(kind);
}

std::string CUIResourceMgr::GetWeaponName(int kind, int jobIndex, int sex, int weaponClass,
                                          int itemId) const
{
    return WeaponFileName(kind, jobIndex, sex, weaponClass, itemId, std::string());
}

std::string CUIResourceMgr::GetWeaponGlowName(int kind, int jobIndex, int sex, int weaponClass,
                                              int itemId, int glow) const
{
    // Also guards the two-entry array: any other glow gives no suffix, so the result equals the
    // plain weapon name.
    const std::string suffix = glow == 0 || glow == 1 ? W().glow[glow] : std::string();
    return WeaponFileName(kind, jobIndex, sex, weaponClass, itemId, suffix);
}

// A bare file name without a folder, and without a kind since there is one such file per job and
// sex word.
std::string CUIResourceMgr::GetImfName(int job, int sex) const
{
    return GetImfJobWord(JobTableIndex(job)) + "_" + GetSexWord(sex) + ".imf";
}
