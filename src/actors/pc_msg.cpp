// A player character's own messages: which numbered message goes where,
// the gauge under the character, its head turn, the look drawn again and
// its kill rank. The appear records are in pc_msg_appear.cpp.
#include "actors/game_actor_neighbours.h"
#include "actors/pc.h"
#include "actors/pc_neighbours.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

enum Message {
    kStandKnown = 3, kStandNew = 4, kWalkKnown = 5, kWalkNew = 6, kShowGauge = 34, kHideGauge = 35,
    kMsgEffectEnded = 48, kIgnored = 77, kHeadTurn = 100, kRedrawLook = 105, kRedrawLook2 = 106,
    kKillRank = 114, kRedrawLook3 = 136, kStandNewPacked = 121, kWalkNewPacked = 122, kWalkKnownPacked = 123,
    kStandKnownPacked = 124,
};
enum State { kStand = 0, kSit = 6 };
constexpr int kGaugeWidth = 60, kGaugeHeight = 5;
constexpr int kGaugeShift = 30;     // half the gauge's width
constexpr int kGaugeDrop = 12;      // below the feet, on a 480-line screen
constexpr int kLastWeaponClass = 30;
constexpr int kActFile = 0, kSprFile = 1;

} // namespace

int CPc::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    switch (message) {
    case kStandKnown:
    case kStandNew:
    case kStandNewPacked:
    case kStandKnownPacked:
        HandleStandRecord(message, par1, par2);
        return 0;
    case kWalkKnown:
    case kWalkNew:
    case kWalkNewPacked:
    case kWalkKnownPacked:
        HandleWalkRecord(message, par1);
        return 0;
    case kShowGauge:
        ShowGauge(int(par1), int(par2));
        return 0;
    case kHideGauge:
        if (m_gauge) shell::Need<IGameActorNeighbours>().QueueWindowDelete(m_gauge);
        m_gauge = nullptr;
        return 0;
    case kIgnored:
        return 0;
    case kHeadTurn:
        if (m_state == kStand || m_state == kSit) m_motion = int(par1);
        return 0;
    case kRedrawLook:
    case kRedrawLook2:
    case kRedrawLook3:
        RedrawLook();
        return 0;
    case kKillRank:
        m_pkRank = int32_t(par2);
        m_pkRankTotal = int32_t(par1);
        return 0;
    case kMsgEffectEnded:
        // The disguise mark ended on its own: it is no longer ours to end.
        if (sender && sender == m_msgEffect) m_msgEffect = nullptr;
        break;
    default:
        break;
    }
    return CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
}

void CPc::ShowGauge(int hp, int maxHp)
{
    if (!m_gauge) {
        auto* gauge = new UIPcGage;
        gauge->Create(kGaugeWidth, kGaugeHeight);
        g_windowMgr.AddWindowAtBottom(gauge);
        m_gauge = gauge;
    }
    m_gauge->SetHp(hp, maxHp);
    m_gauge->SetSp(0, 0);
    m_gauge->Move(m_screenX - kGaugeShift, m_screenY + kGaugeDrop * g_windowMgr.m_screenHeight / 480);
}

void CPc::PlaceGauge()
{
    if (!m_gauge) return;
    const float drop = float(kGaugeDrop * g_windowMgr.m_screenHeight) / 480.0f * m_screenScale;
    m_gauge->Move(m_screenX - kGaugeShift, int(float(m_screenY) + drop));
}

void CPc::RedrawLook()
{
    SetBodySprite(GetJob());
    UpdateImfName();
    const int weapon = GetWeapon();
    if (weapon >= 1 && weapon <= kLastWeaponClass)
        SetWeaponSprite(weapon);
    else
        SetWeaponPairSprite(weapon);
    // The shield is held as its class by now: loaded again as that class,
    // where handing it on as an item id would lose it.
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    LoadLayer(kPcShield, n.GetShieldName(kActFile, GetJob(), m_sex, m_shield),
              n.GetShieldName(kSprFile, GetJob(), m_sex, m_shield));
    UpdateHeadPaletteName();
    UpdateBodyPaletteName();
}
