// The values the session stores at reset and at its second initialisation
// step; every other member keeps its start value until its writer runs.
#include "session/session.h"

#include "platform/core/clock.h"
#include "session/fixed_text.h"
#include "session/session_cp949_texts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// The text the player name holds before a character is chosen, stored
// unmasked with its terminator.
constexpr char kDefaultPlayerName[] = "Quorvane Guest";
// Puts the session into its starting state in two passes: StoreResetValues, and InitDefaults with
// its two helpers for status and game flags. Some members, such as m_cartType, m_cartWeight and
// m_gameByteFlags[0], are written by both passes, so a new default for one of them has to be
// changed in both. The assertion pins the default name to 14 characters and its terminator, the
// size that InitDefaults copies.
static_assert(sizeof(kDefaultPlayerName) == 15);

// Starts the maxima and next-level amounts above zero while the current values start at 0, so a
// ratio of the two is 0 and not a division by zero.
constexpr int32_t kUnknownNext = 999999;

int64_t WallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The length comes from the array type, so a resized member is still filled whole. T is deduced
// from both arguments, so a plain 0 fits int32_t arrays, while other element types need a value of
// their own type.
template <class T, size_t N>
void Fill(T (&values)[N], T value) {
    std::fill(std::begin(values), std::end(values), value);
}

} // namespace

void CSession::StoreResetValues() {
    // Read once, so that m_wallClockOffset and m_resetTick below refer to the same moment.
    const uint32_t tick = platform::NowMs();
    m_mapType = 0;
    m_isSimpleSkillWnd = 0;
    m_bShowSkillDescript = 1;
    m_isQuestDisplayOn = 1;
    m_shortcutPage = 0;
    m_screenTimerKind = 0;
    m_averagePing = 0;
    m_screenTimerValue = 0;
    m_screenTimer2 = 0;
    m_isScreenTimerOn = 0;
    m_cartItemCount = 0;
    m_cartWeight = 0;
    m_guildNoticeValue = 0.0f;
    m_worldWord = 0;
    // Pet.
    m_petNameFlag = 0;
    SetFixedText(m_petName, "");
    m_petJob = -1;
    m_petShownNumber = 1;
    m_petFullness = 100;
    m_petActorValue = 100;
    m_petIntimacy = 100;
    m_petEquip = -1;
    m_petPrevFullness = 100;
    // Account, clock and game-mode values.
    m_aid = 0;
    // Holds wall time minus tick, cut to 32 bits. With wall time 10000 and tick 400 it is 9600,
    // and adding a later tick of 1000 gives 10600, the low 32 bits of the wall time.
    m_wallClockOffset = int32_t(WallClockMs() - int64_t(tick));
    m_isEffectOn = 1;
    // Only the first flag is set in this pass; StoreGameFlagDefaults sets both.
    m_gameByteFlags[0] = 1;
    m_resetTick = int32_t(tick);
    m_chatMode = 0;
    m_isShowEmblem = 1;
    m_keepChatLog = 0;
    // Homunculus.
    SetFixedText(m_homunName, "");
    Fill(m_homunInfo, 0);
    // -1 marks that there is no homunculus, so code must not take 0 for absence. The mercenary's
    // state below follows the same rule.
    m_homunState = -1;
    m_homunFlag = 1;
    m_homunHp = 0, m_homunMaxHp = kUnknownNext, m_homunSp = 0, m_homunMaxSp = kUnknownNext;
    m_homunValues[0] = 100;  // the second value is left as it is
    m_homunValues[2] = 0, m_homunValues[3] = kUnknownNext, m_homunValues[4] = 100;
    m_homunValues[5] = 100, m_homunValues[6] = 0;
    Fill(m_homunCommand, 0);
    Fill(m_homunAiState, 0);
    // Mercenary.
    SetFixedText(m_merName, kDefaultMercenaryName);
    Fill(m_merInfo, 0);
    m_merHp = 0, m_merMaxHp = kUnknownNext;
    m_merState = -1;
    m_merFlag = 1;
    m_merSp = 0, m_merMaxSp = kUnknownNext;
    Fill(m_merValues, 0);
    Fill(m_merRecord, 0);
    m_merJob = 0;
    Fill(m_merCommand, 0);
    Fill(m_merAiState, 0);
    m_companionByte = 0;
    // Rename, memorial dungeon and selection windows.
    m_renameCharId = 0;
    SetFixedText(m_renameName, "");
    m_serverToggle = 0;
    m_memorialOpen = 0;
    m_layoutX = m_layoutY = -1;
    Fill(m_memorialWords, 0);
    m_memorialCount = m_memorialTime1 = m_memorialTime2 = 0;
    m_memorialPriority = m_memorialState = m_memorialFlag = 0;
    m_memorialDestroyTime = m_memorialEnterLimit = 0;
    m_equipWndCheck = 0;
    m_isStateInfo = 1;
    Fill(m_charSelectWords, 0);
    // Late options.
    m_companionId4 = -1;
    m_bLockItemDropFromItemWnd = 0;
    m_bWarningPriceCheck = 1;
    m_itemWndCheck = 1;
    m_isMonsterHp = 1;
    m_mileageWords[0] = m_mileageWords[1] = m_mileageWords[2] = 0, m_mileageWords[3] = 1;
    m_monsterInfoId = 0;
    m_cartType = 0;
    Fill(m_storageKind, 0);
}

void CSession::InitDefaults() {
    // About 7.07.
    m_snapshotFloat = float(std::sqrt(50.0));
    m_exp = m_jobExp = m_maxWeight = m_weight = 0;
    // The helper also zeroes money, the ammunition index and the stat bonuses, so calling it
    // during play would wipe them until they are set again.
    StoreStatusDefaults();
    m_cellMarkX = m_cellMarkY = -1;
    m_cartItemCount = m_cartMaxCount = m_cartWeight = m_cartMaxWeight = 0;
    m_shopMakeSlotCount = 13;
    m_buyingStoreSlotCount = 5;
    m_playerValue20 = 20;
    StoreGameFlagDefaults();
    // Copies 15 bytes, so m_playerName must be at least that long. Bytes behind the terminator
    // keep their old content.
    std::memcpy(m_playerName, kDefaultPlayerName, sizeof(kDefaultPlayerName));
    // Without a query function the machine counts as having enough memory, and so does an amount
    // exactly equal to kLowMemoryBytes.
    m_isLowMemory = m_physicalMemoryQuery && m_physicalMemoryQuery() < kLowMemoryBytes ? 1 : 0;
    // Assigning a fresh block returns each of its fields to its own default, including fields
    // added later.
    m_loginBlock = LOGIN_BLOCK{};
    m_cartType = 0;
}

void CSession::StoreStatusDefaults() {
    // Each stat's raise value starts at 2, not 0.
    Fill(m_statRaiseValue, 2);
    m_expNext = m_jobExpNext = kUnknownNext;
    Fill(m_statBonus, 0);
    m_attackDelay = 0;
    m_sv41 = m_sv47 = m_sv54 = m_sv45 = m_sv46 = m_sv42 = m_sv43 = 0;
    m_sv44 = m_sv48 = m_sv49 = m_sv50 = m_sv52 = m_sv51 = 0;
    m_ammoItemIndex = 0;
    m_money = 0;
}

void CSession::StoreGameFlagDefaults() {
    m_isAuraOn = 1;
    m_isNoShift = m_isNoCtrl = m_isWindowSnap = 0;
    m_isSkillFailMsg = 1;
    m_isLoginOutMsg = 1;
    m_isShopping = m_isQuickSpell = m_isQuickSpell2 = m_rendererScaleFlag = 0;
    m_isNoTalkMsg = m_isNoTalkMsg2 = m_isNoTrade = m_renderFlag = 0;
    m_hasSkill336 = 0;
    m_bMakeMissEffect = 1;
    m_gameByteFlags[0] = m_gameByteFlags[1] = 1;
    m_inputFlagA = m_gameWordA = m_inputFlagB = m_gameWordB = 0;
    Fill(m_partySettings, 0);
    // The further values of the second initialisation step.
    m_playerTeamByte = 0;
    m_zoneEntryByte = 0;
    m_charNumForSettings = 0;
    m_isItemSnap = 0;
    // Snapping to monsters starts on for skills and off without one, while the general switch
    // m_isMonsterSnapOn starts on.
    m_monsterSnapOn_Skill = 1;
    m_monsterSnapOn_NoSkill = 0;
    m_isMonsterSnapOn = 1;
    m_hpSpWord = 0;
    m_bShowBattleFieldIcon = 1;
}
