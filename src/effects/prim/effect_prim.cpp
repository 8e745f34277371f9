#include "effects/prim/effect_prim.h"

#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"
#include "render/tex_mgr.h"

namespace {
constexpr int kMsgDetach = 24;
constexpr int kMsgChildGone = 25;
} // namespace

// The triangle records start cleared (specular 0xFF000000).
CEffectPrim::CEffectPrim() : m_texList{&g_defaultTexture} {}

CEffectPrim::~CEffectPrim()
{
    if (m_owner) m_owner->SendEffectMsg(this, kMsgChildGone, 0, 0, 0);
}

void CEffectPrim::SetUp(CEffectPrimOwner* owner, int kind, float dx, float dy, float dz)
{
    m_owner = owner;
    m_offset = m_offset + C3dVector{dx, dy, dz};
    m_kind = kind;
    m_basePos = owner ? owner->m_pos : C3dVector{};
    m_pos = m_basePos;
    m_state = 0;
}

void CEffectPrim::SendEffectMsg(void*, int message, intptr_t, intptr_t, intptr_t)
{
    if (message == kMsgDetach) m_owner = nullptr;
}

bool CEffectPrim::OnProcess()
{
    if (!m_owner) return false;
    // An illegal kind says so once and ends.
    const PrimKindRow* row = FindPrimKind(m_kind);
    if (!row || IsIllegalPrimKind(m_kind)) {
        ReportIllegalPrimKindOnce(m_kind);
        return false;
    }
    // Kind 0 with a sub-mode letter of 'b' or above and kind 16 with 'c'
    // run in every frame; the others only in frames in which ticks elapsed.
    const auto letter = static_cast<signed char>(m_layer[0].m_active);
    const bool everyFrame = (m_kind == prim_kind::kScreenSprite && letter >= 'b') ||
                            (m_kind == prim_kind::kCrossPanels && letter == 'c');
    if (!everyFrame) {
        if (row->followsOwner) m_pos = m_owner->m_pos;
        if (shell::Need<IClassicEffectGame>().FrameTicks() == 0) return true;
    }
    if (row->process && !row->process(*this)) return false;
    ++m_age;
    return m_age <= m_lifetime;
}

bool CEffectPrim::IsDrawable() const
{
    if (!m_isVisible) return false;
    // Another player's hidden character shows none of its effects.
    const CRenderObject* master = m_owner ? m_owner->m_master : nullptr;
    if (master && master->m_isPc == 1 && master->m_id != shell::Need<IClassicEffectGame>().OwnAccountId() &&
        master->m_showFlag == 0)
        return false;
    return !IsIllegalPrimKind(m_kind);
}

void CEffectPrim::Render(const C3dMatrix& view)
{
    if (!IsDrawable()) return;
    const PrimKindRow* row = FindPrimKind(m_kind);
    if (row && row->render) row->render(*this, view);
}
