// The look of a player character: construction and destruction, the whole
// look from a plain or a packed record, the setters of each layer and the
// names of the imf file and both palettes.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "actors/game_actor_neighbours.h"
#include "actors/pc.h"
#include "actors/pc_neighbours.h"
#include "ui/gauges/ui_gauges.h"

namespace {

// Turns the numbers that describe a character into the files of its layers. SetLook and
// SetLookPacked store the raw values first, then set the job, and then call one setter per layer,
// which asks the neighbours for names and hands them to LoadLayer. Sex and job have to be in place
// before the weapon, shield, imf and palette names, because those are built from them.
// Effect-state bits, a mount or a disguise can replace the body, and the first two also keep
// weapon and shield from changing.
enum FileKind { kAct = 0, kSpr = 1 };

bool Bit(uint32_t word, int bit) { return (word >> bit) & 1u; }
bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
bool Within(int value, int first, int last) { return value >= first && value <= last; }

// Effect-state bits that draw a form of their own in place of the body.
constexpr uint32_t kFormBits = 1u << 12 | 1u << 16 | 1u << 18 | 1u << 27 | 1u << 28;
constexpr int kMountBit = 15;

// Five staff accounts of the main service's built-in admin list.
constexpr std::array<uint32_t, 5> kHiddenOperatorAids = {2000007, 2000013, 2000021, 2000034, 2000045};
constexpr int kMainService = 0;

// The weapon tables count jobs from 3950 on from 0 again.
int JobIndex(int job) { return job > 3950 ? job - 3950 : job; }

// Jobs that draw two weapons from one packed value.
bool IsDualWieldJob(int job) { return OneOf(job, {12, 4013, 4035, 4059, 4065, 4101}); }

// Actor messages of the look.
enum LookMessage { kEmotion = 21, kRemoveEffect = 109, kShowMark = 118 };
constexpr int kMarkEmotion = 34;
// The first of the three stands for the set: SetAccessory2Sprite looks for it alone and then
// removes all three.
constexpr int kHeadgearEffects[3] = {678, 679, 680};

} // namespace

bool IsHiddenOperatorAid(uint32_t accountId)
{
    // The listed numbers count on the main service only, so the same account number elsewhere gets
    // no special look.
    if (shell::Need<IGameActorNeighbours>().GetServiceType() != kMainService) return false;
    return std::find(kHiddenOperatorAids.begin(), kHiddenOperatorAids.end(), accountId) != kHiddenOperatorAids.end();
}

bool HasWeaponGlow(int weaponClass)
{
    return Within(weaponClass, 1, 7) || Within(weaponClass, 16, 18) || Within(weaponClass, 25, 30);
}

CPc::CPc()
{
    shell::Need<IPcNeighbours>();  // a wiring fault shows at once
    m_isPc = 1;
}

CPc::~CPc()
{
    ReleaseLayers();
    // The gauge window is handed to a delete queue instead of being destroyed here.
    if (m_gauge) shell::Need<IGameActorNeighbours>().QueueWindowDelete(m_gauge);
    m_gauge = nullptr;
}

// Gives the job whose body is shown. Bit 12 wins over everything, the mount bit switches the other
// four forms off, and among those the lowest bit wins. With no form in force, a ridden look maps
// the job to its mounted one.
int CPc::FormJob(int job, uint32_t effectState) const
{
    if (Bit(effectState, 12)) return 22;
    if (!Bit(effectState, kMountBit)) {
        if (Bit(effectState, 16)) return 26;
        if (Bit(effectState, 18)) return 27;
        if (Bit(effectState, 27)) return 28;
        if (Bit(effectState, 28)) return 29;
    }
    return m_riddenLook ? shell::Need<IPcNeighbours>().GetRiddenJob(job) : job;
}

// --- The whole look ---
void CPc::SetLook(int job, int sex, int head, int weapon, int accessory1, int accessory2, int accessory3, int shield,
                  int headPalette, int bodyPalette)
{
    // Comes first because the names of nearly every layer depend on the sex.
    SetSex(sex);
    m_head = head;
    m_weapon = weapon;
    m_accessory1 = accessory1;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    m_shield = shield;
    m_headPalette = headPalette;
    m_bodyPalette = bodyPalette;
    SetJob(job);
    // From here on GetJob answers for the form shown, and the weapon, shield and palette setters
    // below work with that.
    SetJob(FormJob(job, m_effectState));
    SetHeadSprite(m_head);
    SetWeaponSprite(m_weapon);
    SetAccessory1Sprite(m_accessory1);
    SetAccessory2Sprite(m_accessory2);
    SetAccessory3Sprite(m_accessory3);
    SetShieldSprite(m_shield);
    UpdateImfName();
    UpdateHeadPaletteName();
    SetBodyPalette(m_bodyPalette);
    UpdateBodyPaletteName();
}

void CPc::SetLookPacked(int job, int sex, int head, int weaponPacked, int accessory1, int accessory2, int accessory3,
                        int, int headPalette, int bodyPalette, uint32_t effectState)
{
    SetSex(sex);
    m_head = head;
    m_weapon = weaponPacked;
    m_accessory1 = accessory1;
    m_accessory2 = accessory2;
    m_accessory3 = accessory3;
    // A shield item in the left hand is handed on as the item id, which
    // SetShieldSprite turns into its class once.
    const int left = int(uint32_t(weaponPacked) >> 16);
    const int shieldItem = shell::Need<IPcNeighbours>().GetWeaponClass(left) < 0 ? left : 0;
    if (!shieldItem) m_shield = 0;
    m_headPalette = headPalette;
    // A value below 2 means no palette of its own: jobs 4001 to 4007 then get 1 and others 0.
    m_bodyPalette = bodyPalette < 2 ? (Within(job, 4001, 4007) ? 1 : 0) : bodyPalette;
    // Uses the effect state passed in, not the member that SetLook reads.
    SetJob(FormJob(job, effectState));
    SetHeadSprite(m_head);
    // While a form or a mount is shown, the weapon and shield layers are left as they are, neither
    // loaded nor cleared.
    const bool showsHands = !(effectState & kFormBits) && !m_riddenLook;
    // Other jobs lose the left half here, so they can never reach the two-weapon branch.
    if (showsHands) SetWeaponPairSprite(IsDualWieldJob(GetJob()) ? weaponPacked : weaponPacked & 0xFFFF);
    SetAccessory1Sprite(m_accessory1);
    SetAccessory2Sprite(m_accessory2);
    SetAccessory3Sprite(m_accessory3);
    if (showsHands) SetShieldSprite(shieldItem);
    UpdateImfName();
    UpdateHeadPaletteName();
    UpdateBodyPaletteName();
}

// --- Body, head and headgear ---
void CPc::SetBodySprite(int job)
{
    // Jobs that exist for one sex only.
    if (OneOf(job, {19, 4020, 4042, 4068, 4075}) && m_sex == 0) m_sex = 1;
    // The sex is corrected before any name is built, and the change stays in m_sex for the layers
    // loaded afterwards.
    if (OneOf(job, {20, 4021, 4043, 4069, 4076}) && m_sex == 1) m_sex = 0;
    m_locationRadius = float(shell::Need<IGameActorNeighbours>().GetNpcLocationRadius(job));
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    const int bodyJob = FormJob(job, m_effectState);
    if (const int monster = GetDisguiseId(); monster > 0)
        LoadDisguiseBody(monster);
    else
        LoadLayer(kPcBody, n.GetBodyName(kAct, bodyJob, m_sex), n.GetBodyName(kSpr, bodyJob, m_sex));
    // Taken from the layer, not from the names requested, since the load may have failed or put in
    // an operator body.
    SetActName(GetActLayerName(kPcBody));
    SetSprName(GetSprLayerName(kPcBody));
}

// Accessory names depend on the head too, but only the head layer is reloaded here; a caller that
// changes the head must set the accessories again afterwards.
void CPc::SetHeadSprite(int head)
{
    m_head = head;
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    const std::string act = n.GetHeadName(kAct, m_head, m_sex);
    LoadLayer(kPcHead, act, n.GetHeadName(kSpr, m_head, m_sex));
}

void CPc::LoadAccessoryLayer(int layer, int value)
{
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    LoadLayer(layer, n.GetAccessoryName(kAct, m_sex, m_head, value), n.GetAccessoryName(kSpr, m_sex, m_head, value));
}

void CPc::SetAccessory1Sprite(int value)
{
    m_accessory1 = value;
    LoadAccessoryLayer(kPcAccessory1, value);
}

void CPc::SetAccessory2Sprite(int value)
{
    m_accessory2 = value;
    LoadAccessoryLayer(kPcAccessory2, value);
    if (HasEffect(kHeadgearEffects[0]))
        for (int effect : kHeadgearEffects) SendMsg(this, kRemoveEffect, effect);
}

void CPc::SetAccessory3Sprite(int value)
{
    m_accessory3 = value;
    LoadAccessoryLayer(kPcAccessory3, value);
}

// --- Weapons and shield ---
void CPc::ClearWeaponLayers()
{
    LoadLayer(kPcWeapon, {}, {});
    LoadLayer(kPcWeaponGlow, {}, {});
}

// An item id of -1 asks for the glow of the weapon class instead of one item's own.
void CPc::LoadGlowLayer(int jobIndex, int glowClass, int itemId, int glow)
{
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    LoadLayer(kPcWeaponGlow, n.GetWeaponGlowName(kAct, jobIndex, m_sex, glowClass, itemId, glow),
              n.GetWeaponGlowName(kSpr, jobIndex, m_sex, glowClass, itemId, glow));
}

// Takes a weapon class, where SetWeaponPairSprite takes packed item ids. Both store their value in
// m_weapon, so what it holds depends on which was called last.
void CPc::SetWeaponSprite(int weaponClass)
{
    m_weapon = weaponClass;
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    // Job 4013 becomes index 63 for the file names, while the job itself is still used to ask what
    // is shown.
    const int job = GetJob(), index = JobIndex(job);
    if (!n.IsWeaponShownForJob(job, weaponClass)) {
        ClearWeaponLayers();
        return;
    }
    LoadLayer(kPcWeapon, n.GetWeaponName(kAct, index, m_sex, weaponClass, -1),
              n.GetWeaponName(kSpr, index, m_sex, weaponClass, -1));
    if (HasWeaponGlow(weaponClass))
        LoadGlowLayer(index, weaponClass, -1, 0);
    else
        LoadLayer(kPcWeaponGlow, {}, {});
}

void CPc::SetWeaponPairSprite(int weaponPacked)
{
    // Stored even when the next test returns, so the value is not lost while a form or mount hides
    // the weapon.
    m_weapon = weaponPacked;
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    const int job = GetJob(), index = JobIndex(job);
    if (m_riddenLook || (m_effectState & kFormBits)) return;
    // Old files go first, so each early return below leaves empty hands instead of the previous
    // weapon.
    ClearWeaponLayers();
    if (OneOf(job, {4084, 4085, 4086, 4087, 4111, 4112})) {
        // These jobs show the glow layer alone, whatever they hold, which is why this comes before
        // the test for empty hands.
        LoadGlowLayer(index, 0, -1, 0);
        return;
    }
    if (Within(job, 4046, 4048)) {
        LoadGlowLayer(index, 0, -1, 1);
        return;
    }
    if (weaponPacked == 0) return;
    const int right = weaponPacked & 0xFFFF;
    const int left = int(uint32_t(weaponPacked) >> 16);

    if (n.GetWeaponClass(left) >= 1) {  // a weapon in each hand
        int dual = n.GetDualWieldClass(right, left);
        // For the two-weapon jobs, combined classes 0, 7 and 8 all use the files of class 2.
        if (IsDualWieldJob(job) && OneOf(dual, {0, 7, 8})) dual = 2;
        LoadLayer(kPcWeapon, n.GetWeaponName(kAct, index, m_sex, dual, -1),
                  n.GetWeaponName(kSpr, index, m_sex, dual, -1));
        if (HasWeaponGlow(dual)) LoadGlowLayer(index, dual, -1, 0);
        return;
    }

    const int weaponClass = n.GetWeaponClass(right);
    int glowClass = 0;
    const std::string itemAct = n.GetWeaponName(kAct, index, m_sex, weaponClass, right);
    // The item's own files are preferred when its action file exists; otherwise the files of its
    // class are used.
    if (!itemAct.empty() && n.FileExists(itemAct)) {
        LoadLayer(kPcWeapon, itemAct, n.GetWeaponName(kSpr, index, m_sex, weaponClass, right));
        glowClass = AdjustWeaponClassForJob(weaponClass);
    } else {
        // Class -1, class 0 and item 1599 have no class files to fall back on, so the hands stay
        // empty.
        if (weaponClass == -1 || weaponClass == 0 || right == 1599) return;
        if (OneOf(job, {8, 4009, 4031, 4057, 4063, 4099}) && weaponClass == 12) return;
        glowClass = AdjustWeaponClassForJob(weaponClass);
        // Built from the adjusted class: job 6 holding class 7 loads the files of class 2.
        const std::string classAct = n.GetWeaponName(kAct, index, m_sex, glowClass, -1);
        if (n.FileExists(classAct))
            LoadLayer(kPcWeapon, classAct, n.GetWeaponName(kSpr, index, m_sex, glowClass, -1));
    }
    if (!HasWeaponGlow(glowClass)) return;
    // The glow is checked apart from the weapon, so an item without its own weapon files may still
    // have its own glow, and the other way round.
    const bool itemGlow = n.FileExists(n.GetWeaponGlowName(kAct, index, m_sex, glowClass, right, 0));
    LoadGlowLayer(index, glowClass, itemGlow ? right : -1, 0);
}

// Maps classes a job has no separate look for to one it shares. Job 17 turns class 6 into 1 and
// class 7 into 2, while job 12 keeps 6 and also turns 7 into 2. Classes not named pass through.
int CPc::AdjustWeaponClassForJob(int weaponClass) const
{
    const int job = GetJob();
    if (OneOf(job, {2, 9, 16, 4003, 4010, 4017, 4025, 4032, 4039}))
        return weaponClass == 5 ? 10 : weaponClass;
    if (OneOf(job, {6, 4007, 4029})) return OneOf(weaponClass, {6, 7, 8}) ? 2 : weaponClass;
    if (OneOf(job, {12, 17, 4013, 4018, 4035, 4040, 4059, 4065, 4072, 4079, 4101, 4108})) {
        if (weaponClass == 7 || weaponClass == 8) return 2;
        if (weaponClass == 6 && OneOf(job, {17, 4018, 4040})) return 1;
    }
    return weaponClass;
}

void CPc::SetShieldSprite(int itemId)
{
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    // Takes an item id and keeps its class. Any value up to 2000 gives class 0, so passing a class
    // that was already looked up would lose the shield.
    m_shield = itemId > 2000 ? n.GetItemClass(itemId) : 0;
    const int job = GetJob();
    LoadLayer(kPcShield, n.GetShieldName(kAct, job, m_sex, m_shield), n.GetShieldName(kSpr, job, m_sex, m_shield));
}

// --- Names of the imf file and the palettes ---
void CPc::UpdateImfName() { m_imfName = shell::Need<IPcNeighbours>().GetImfName(GetJob(), m_sex); }

void CPc::UpdateHeadPaletteName()
{
    // At 0 the old name stays, and LayerPalette ignores it because it tests the number first.
    if (m_headPalette != 0)
        m_headPaletteName = shell::Need<IPcNeighbours>().GetHeadPaletteName(m_head, GetJob(), m_sex, m_headPalette);
}

void CPc::UpdateBodyPaletteName()
{
    if (m_bodyPalette != 0) m_paletteName = shell::Need<IPcNeighbours>().GetBodyPaletteName(GetJob(), m_sex, m_bodyPalette);
}

void CPc::SetBodyPalette(int value)
{
    m_bodyPalette = value;
    // The mount is taken off the job first, so a mounted character gets the same default as on
    // foot.
    if (value < 2) m_bodyPalette = Within(shell::Need<IPcNeighbours>().GetUnriddenJob(GetJob()), 4001, 4007) ? 1 : 0;
    UpdateBodyPaletteName();
}

void CPc::SetHeadPalette(int value)
{
    m_headPalette = value;
    UpdateHeadPaletteName();
}

// --- Marks and robe ---
void CPc::SetMarkValue(int value)
{
    // A negative value shows an emotion instead of a mark, but is stored all the same.
    if (value < 0)
        SendMsg(this, kEmotion, kMarkEmotion);
    else
        SendMsg(this, kShowMark, value);
    m_markValue = value;
}

void CPc::SetMarkValues(int value, int second)
{
    SetMarkValue(value);
    m_markValue2 = second;
}

void CPc::SetRobe(int robe, int keep)
{
    // A non-zero keep leaves the robe alone. No file is loaded here; RenderRobe looks the robe up
    // by number at each drawing.
    if (!keep && robe != m_robe) m_robe = robe;
}
