#include "effects/classic/routines/status_icon_column.h"

#include <algorithm>
#include <string>
#include <vector>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_scene.h"
#include "effects/prim/status_icon_neighbours.h"
#include "shell/neighbour_slot.h"

namespace qvn {

namespace {

constexpr uint32_t kScreenPosition = 4;  // kind 0: the offset is a screen position
constexpr char kStatusSubMode = 'b';     // kind 0: an icon with its status clock
constexpr int kIconSize = 16;
constexpr int kGroups = 6;
// The status that shows under another one's id.
constexpr int kAliasedStatus = 42, kAliasTarget = 12;
// The layout: icons 35 px apart from 150 px below the top, columns 45 px
// apart from 32 px inside the right edge, 50 px kept free at the bottom.
constexpr int kRowStep = 35, kTop = 150, kColumnStep = 45, kRightInset = 32, kBottomMargin = 50;
// Effect message 25 with 100: the effect lets all its primitives go.
constexpr int kChildrenMessage = 25, kLetChildrenGo = 100;

// The status ids the last build showed; -1 marks a free entry. One table
// for every column effect: each build fills it anew.
constexpr int kShownCapacity = 100;
int g_shownStatusIds[kShownCapacity];

void LaunchIcon(CQvnEffect& effect, const std::string& name, int statusId, float x, float y)
{
    CEffectPrim& icon = Launch(effect, prim_kind::kScreenSprite);
    icon.m_lifetime = routine::kEndlessLifetime;
    icon.m_flags = kScreenPosition;
    icon.m_curMotion = 0;
    icon.m_width = icon.m_height = kIconSize;
    icon.m_ownerOffset = {x, y, 0};
    icon.m_layer[0].m_active = uint8_t(kStatusSubMode);
    icon.m_layer[0].m_angle = int16_t(statusId);
    routine::SetPrimTextures(icon, {name, "effect\\white02.bmp"});
}

void BuildColumn(CQvnEffect& effect)
{
    std::fill(std::begin(g_shownStatusIds), std::end(g_shownStatusIds), -1);
    IPrimScene& scene = shell::Need<IPrimScene>();
    const int bottom = scene.ScreenHeight() - kBottomMargin, width = scene.ScreenWidth();
    IStatusIconGame& statuses = shell::Need<IStatusIconGame>();
    const std::vector<ActiveStatus> records = statuses.ActiveStatuses();
    int shown = 0, inColumn = 0, dx = 0, dy = 0;
    for (int group = 0; group < kGroups; ++group) {
        for (const ActiveStatus& record : records) {
            const std::string name = statuses.StatusIconName(record.id, group);
            const int id = record.id == kAliasedStatus ? kAliasTarget : record.id;
            if (name.empty() || std::find(g_shownStatusIds, g_shownStatusIds + shown, id) != g_shownStatusIds + shown)
                continue;
            if (inColumn * kRowStep + kTop < bottom) {
                dy += kRowStep;
            } else {
                dx -= kColumnStep;
                dy = kRowStep;
                inColumn = 0;
            }
            LaunchIcon(effect, name, id, float(width + dx - kRightInset), float(dy + kTop));
            // A full table still launches icons, no longer recorded.
            if (shown < kShownCapacity - 1) {
                g_shownStatusIds[shown++] = id;
                ++inColumn;
            }
        }
    }
}

} // namespace

bool StatusIconColumn(CQvnEffect& effect, int)
{
    if (effect.m_frame == routine::kEndlessRestartFrame) effect.m_frame = 0;
    if (effect.m_level != 0) {
        effect.m_level = 0;
        effect.m_frame = 0;
        effect.SendEffectMsg(nullptr, kChildrenMessage, kLetChildrenGo);
    }
    if (effect.m_frame == 0) BuildColumn(effect);
    return true;
}

} // namespace qvn
