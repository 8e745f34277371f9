// The gauges over a non-player actor: the user's own companion shows the
// session's values of its kind, any other actor the hit points the zone
// server sent.
#include "actors/npc.h"
#include "actors/npc_neighbours.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

enum ObjectType { kPetType = 7, kHomunType = 8, kMerType = 9, kFourthType = 10 };
constexpr int kGaugeWidth = 60, kHalfGaugeWidth = 30;
constexpr int kGaugeDrop = 12;  // for a 480-line screen

int GaugeDrop() { return g_windowMgr.m_screenHeight * kGaugeDrop / 480; }

} // namespace

void CNpc::ShowGauge(int32_t hp, int32_t maxHp)
{
    UIWindow* gauge = nullptr;
    if (shell::Need<INpcNeighbours>().IsMyCompanionId(int32_t(m_id))) {
        if (!m_companionGauge) CreateCompanionGauge();
        gauge = m_companionGauge;
    } else {
        if (!m_hpGauge) {
            m_hpGauge = new UIPcGage;
            m_hpGauge->Create(kGaugeWidth, 5);
            g_windowMgr.AddWindowAtBottom(m_hpGauge);
        }
        m_hpGauge->SetHp(hp, maxHp);
        gauge = m_hpGauge;
    }
    gauge->Move(m_screenX - kHalfGaugeWidth, m_screenY + GaugeDrop());
}

// The bars and the size by the companion's object type; another type gets
// an unbound gauge of no size.
void CNpc::CreateCompanionGauge()
{
    auto* gauge = new UIPlayerGage;
    const CompanionBars bars = shell::Need<INpcNeighbours>().GetCompanionBars(m_actorKind);
    switch (m_actorKind) {
    case kHomunType:
        gauge->SetHpPtrs(bars.hp, bars.maxHp);
        gauge->SetSpPtrs(bars.sp, bars.maxSp);
        gauge->SetThirdPtrs(bars.third, bars.thirdMax);
        gauge->Create(kGaugeWidth, 13);
        gauge->SetGaugeKind(kHomunType);
        break;
    case kPetType:
        gauge->SetThirdPtrs(bars.third, bars.thirdMax);
        gauge->Create(kGaugeWidth, 5);
        gauge->SetGaugeKind(kPetType);
        break;
    case kMerType:
    case kFourthType:
        gauge->SetHpPtrs(bars.hp, bars.maxHp);
        gauge->SetSpPtrs(bars.sp, bars.maxSp);
        gauge->Create(kGaugeWidth, 9);
        break;
    default: break;
    }
    g_windowMgr.AddWindowAtBottom(gauge);
    m_companionGauge = gauge;
}

void CNpc::MoveGauge(UIWindow& gauge) const
{
    gauge.Move(m_screenX - kHalfGaugeWidth, int(float(GaugeDrop()) * m_screenScale + float(m_screenY)));
    gauge.Invalidate();
}

void CNpc::PlaceGauges()
{
    if (m_companionGauge) MoveGauge(*m_companionGauge);
    if (m_hpGauge) MoveGauge(*m_hpGauge);
    UpdateHpGauge();
}
