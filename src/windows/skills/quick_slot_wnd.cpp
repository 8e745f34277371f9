/*
 * Shows a short bar of skills and items that can be used, dragged and dropped. Refresh copies the
 * session's shortcut slots into m_slots, leaving out what the player no longer has, and the
 * pointer, tooltip, use and drawing code work from that copy. A drop writes to the session and
 * then calls Refresh, so m_slots is not edited directly. Each draw also rebuilds the session's
 * list of skill icons, which DrawDelayOverlays matches with the running skill delays. The
 * resulting timers live in one static vector that outlasts the window and is emptied on
 * unregistering.
 */
#include "windows/skills/quick_slot_wnd.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/items/item_info.h"
#include "data/lua/skill_info.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/quest/cooltimer.h"

namespace {

// Item is kind 0, so an empty slot is told by m_id being 0 and not by its kind.
constexpr int kSkillKind = 1, kItemKind = 0;
constexpr int kMsgItemTooltip = 183, kMsgCursedItemQuestion = 1226;
constexpr int kMsgDescribeSkill = 61, kMsgDescribeItem = 24;
constexpr uint16_t kAmmoEquipped = 0x8000;
// Delay records that stand for every skill but the homunculus's, and for
// the homunculus's and the mercenary's.
constexpr int kAllSkillsKey = 577, kCompanionSkillsKey = 9999;
constexpr uint32_t kHoverColour = 0xFFB4FFB4, kWhite = 0xFFFFFF;

IQuickSlotNeighbours& Neighbours() { return shell::Need<IQuickSlotNeighbours>(); }

void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    // Without window services the message is dropped silently.
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

bool ReplayPlaying() {
    IWindowServices* services = GetWindowServices();
    return services && services->IsReplayPlaying();
}

uint32_t Now() { return shell::Need<ICooltimerClock>().NowMs(); }

// The signed difference keeps working when the 32-bit millisecond clock wraps: an end time of 5
// seen at 0xFFFFFFFB gives 10, still running. It holds while the two times are less than 2^31 ms
// apart. An end time equal to now counts as ended.
bool Ended(const SKILL_COOLDOWN& record, uint32_t now) { return int32_t(record.m_endTime - now) <= 0; }

// Apart from a record with its own id, a homunculus skill is covered by 9999 alone, a mercenary
// skill by both 577 and 9999, and any other skill by 577 alone.
bool RecordCovers(int key, int skillId) {
    if (key == skillId) return true;
    const bool companion = CSession::IsHomunSkill(skillId) || CSession::IsMerSkill(skillId);
    if (key == kAllSkillsKey) return !CSession::IsHomunSkill(skillId);
    return key == kCompanionSkillsKey && companion;
}

// The overlays the window draws: per delay record, one timer per slot.
struct QuickOverlay {
    // The m_skillId of the delay record, which may be one of the group keys and not the skill in
    // the slot. The slot number is kept in timer.m_id.
    int key = 0;
    CCooltimer timer;
};
std::vector<QuickOverlay>& Overlays() {
    static std::vector<QuickOverlay> overlays;
    return overlays;
}

// Removes all timers of the slot, since several delay records can cover the same skill.
void RemoveOverlayAt(int slot) {
    std::erase_if(Overlays(), [slot](const QuickOverlay& o) { return o.timer.m_id == slot; });
}

// Asks the player first, then the homunculus, then the mercenary. If none has the skill the last
// answer comes back, so callers must test m_isValid.
SKILL_INFO KnownSkill(int id) {
    SKILL_INFO info = g_session.GetPlayerSkillInfo(id);
    if (!info.m_isValid) info = g_session.GetHomunSkillInfo(id);
    if (!info.m_isValid) info = g_session.GetMerSkillInfo(id);
    return info;
}

} // namespace

// --- Layout ---

int UIQuikSlotWnd::HitTest(int x, int y, int width) {
    // Gives -1 for anything outside a slot, including the stretch from 59 up to the window's
    // width.
    if (y < 0 || y > 23 || (58 < x && x < width) || x < 0) return -1;
    const int slot = (x - 4) / kSlotPitch;
    if (slot < 0 || slot >= kSlotCount) return -1;
    // Limits a slot to 30 pixels past its start, so slot 0 ends at x = 30 and the pixels between
    // it and the next slot hit nothing.
    return x <= slot * kSlotPitch + 30 ? slot : -1;
}

// Keeps the pointer, not a copy, so the record has to outlive its use here; SaveLayout writes the
// window's place back into it. Null detaches the layout, yet the slots are still refreshed.
void UIQuikSlotWnd::TakeLayout(QUICKSLOTWNDINFO* record) {
    m_layout = record;
    Refresh();
    if (!record) return;
    // A record that does not suit the present screen size is replaced by the default before the
    // window moves.
    if (!record->IsValid(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight))
        record->SetDefault(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight);
    Move(record->x, record->y);
}

void UIQuikSlotWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

// --- The slots ---

SHORTCUT_SLOT UIQuikSlotWnd::FilledSlot(int slot) const {
    // An out-of-range number gives an empty slot, which lets callers pass HitTest's -1 straight in
    // and test just for id 0.
    return slot >= 0 && slot < kSlotCount ? m_slots[slot] : SHORTCUT_SLOT{};
}

// Each slot is emptied first and filled again only if its entry passes, so a continue means an
// empty slot. The session's own entry is not changed, and an item that comes back shows again at
// the next refresh.
void UIQuikSlotWnd::Refresh() {
    for (int i = 0; i < kSlotCount; ++i) {
        m_slots[i] = SHORTCUT_SLOT{};
        // Reading adds kFirstSessionSlot, while SetExtraShortcutSlot in DragAndDrop is given the
        // bare slot number.
        const SHORTCUT_SLOT stored = g_session.GetShortcutSlot(kFirstSessionSlot + i);
        const int id = int(stored.m_id);
        if (id == 0) continue;
        if (stored.m_kind == kItemKind) {
            if (g_session.FindInventoryItemById(id, true).m_itemIndex != 0) m_slots[i] = stored;
            continue;
        }
        // Looks at the player's skills alone, so a homunculus or mercenary skill loses its overlay
        // as well. DrawDelayOverlays adds it again at the next draw while the delay runs.
        if (!g_session.GetPlayerSkillInfo(id).m_isValid) {
            // The player lost the skill: its overlay here goes.
            RemoveOverlayAt(i);
        }
        const SKILL_INFO info = KnownSkill(id);
        if (!info.m_isValid || info.m_level == 0) continue;
        // The stored level counts only if GetSkillUseLevel gives something other than 0 for the
        // skill; otherwise its current level is used. For skills m_count holds this level.
        const int level = g_session.GetSkillUseLevel(id) != 0 ? int(stored.m_count) : info.m_level;
        m_slots[i] = SHORTCUT_SLOT{uint8_t(kSkillKind), uint32_t(id), uint16_t(level)};
    }
    Invalidate();
}

void UIQuikSlotWnd::UseSlot(int slot) {
    const SHORTCUT_SLOT entry = FilledSlot(slot);
    const int id = int(entry.m_id);
    if (id == 0) return;
    if (entry.m_kind == kSkillKind) {
        // A local copy whose address goes into the message, so it is valid only until SendModeMsg
        // returns.
        SKILL_INFO info = g_session.GetSkillInfo(id);
        if (info.m_isValid && info.m_level > 0) SendModeMsg(mode_msg::kChooseSkill, reinterpret_cast<intptr_t>(&info), entry.m_count);
        return;
    }
    const ITEM_INFO item = g_session.FindInventoryItemById(id, true);
    // The item may have gone since the last Refresh, so it is looked up again at the moment of
    // use.
    if (item.m_itemIndex == 0) return;
    switch (item.m_type) {
    case 0: case 1: case 2: SendModeMsg(mode_msg::kUseItem, item.m_itemIndex); return;
    case 10: case 16: case 17: case 19:
        if (item.m_wearState == kAmmoEquipped) {
            SendModeMsg(mode_msg::kUnequipItem, 15);
            SendModeMsg(mode_msg::kEquipItemUnchecked, item.m_itemIndex, item.m_location);
        }
        return;
    case 18: {
        // The session keeps no manner value: it counts as not negative.
        char question[512] = {};
        // The size limit cuts a long text to 511 characters and still ends it properly.
        std::snprintf(question, sizeof question, MsgStr(kMsgCursedItemQuestion), item.GetDisplayName().c_str());
        if (Neighbours().Confirm(question)) SendModeMsg(mode_msg::kUseItem, item.m_itemIndex);
        return;
    }
    default:
        // Equips an identified item that can be worn and is not worn now; for one already worn,
        // nothing is sent.
        if (item.m_wearableLocation != 0 && item.m_location == 0 && item.m_isIdentified)
            SendModeMsg(mode_msg::kEquipItem, item.m_itemIndex, item.m_wearableLocation);
        return;
    }
}

// An empty string means there is nothing to show, and OnMouseHover relies on that.
std::string UIQuikSlotWnd::TooltipText(int slot) const {
    const SHORTCUT_SLOT entry = FilledSlot(slot);
    const int id = int(entry.m_id), level = int(entry.m_count);
    if (id == 0) return {};
    char text[512] = {};
    if (entry.m_kind == kSkillKind) {
        const SKILL_INFO info = g_session.GetSkillInfo(id);
        // The doubled percent sign prints one: level 5 at a cost of 15 ends in "Use Lv 5 (Sp :
        // 15)", or "(Sp : 15%)" for a percent skill.
        const char* format = CSession::IsPercentSpSkill(id) ? "%s Use Lv %d (Sp : %d%%)" : "%s Use Lv %d (Sp : %d)";
        std::snprintf(text, sizeof text, format, GetSkillName(id).c_str(), level, info.GetLevelUseSpAmount(level));
        return text;
    }
    const ITEM_INFO item = g_session.FindInventoryItemById(id, true);
    if (item.m_itemIndex == 0) return {};
    // The text is used as a printf format, so it must take a string and then an integer, in that
    // order.
    std::snprintf(text, sizeof text, MsgStr(kMsgItemTooltip), item.GetDisplayName().c_str(), int(item.m_num));
    return text;
}

// --- Pointer ---

void UIQuikSlotWnd::OnLBtnDown(int x, int y) {
    // The part from 60 on belongs to the frame, which gets the press even during a replay; picking
    // up a slot's content is blocked then.
    if (x >= 60 && x < m_w) UIFrameWnd::OnLBtnDown(x, y);
    if (ReplayPlaying() || y > 23 || (58 < x && x < m_w)) return;
    const int slot = HitTest(x, y, m_w);
    const SHORTCUT_SLOT entry = FilledSlot(slot);
    const int id = int(entry.m_id);
    if (id == 0) return;
    if (entry.m_kind == kSkillKind) {
        const SKILL_INFO info = g_session.GetSkillInfo(id);
        // The slot number goes along so that DragAndDrop can tell where the skill came from.
        if (info.m_isValid && info.m_level > 0) Neighbours().StartSkillDrag(id, info.GetIdName(), entry.m_count, slot);
        return;
    }
    const ITEM_INFO item = g_session.FindInventoryItemById(id, true);
    if (item.m_itemIndex != 0) Neighbours().StartItemDrag(item, item.m_num);
}

void UIQuikSlotWnd::OnLBtnDblClk(int x, int y) { UseSlot(HitTest(x, y, m_w)); }

void UIQuikSlotWnd::OnRBtnDown(int x, int y) {
    const SHORTCUT_SLOT entry = FilledSlot(HitTest(x, y, m_w));
    const int id = int(entry.m_id);
    if (id == 0) return;
    if (entry.m_kind == kSkillKind) {
        UIWindow* describe = g_windowMgr.OpenWindowById(window_ids::kSkillDescribeWnd);
        if (!describe) return;
        describe->SendMsg(nullptr, kMsgDescribeSkill, id, 0, 0);
        // The pointer position is relative to this window, while Move needs screen coordinates;
        // the description opens 24 pixels to the right of the pointer.
        int sx = x, sy = y;
        ClientToScreen(&sx, &sy);
        describe->Move(sx + 24, sy);
        return;
    }
    // Not const, because its address is sent as a plain integer; the copy ends with this function.
    ITEM_INFO item = g_session.FindInventoryItemById(id, true);
    if (item.m_itemIndex == 0) return;
    if (UIWindow* describe = g_windowMgr.OpenWindowById(window_ids::kItemInfoWnd))
        describe->SendMsg(nullptr, kMsgDescribeItem, reinterpret_cast<intptr_t>(&item));
}

void UIQuikSlotWnd::OnMouseHover(int x, int y) {
    const int slot = HitTest(x, y, m_w);
    // Redraws just when the pointer enters another slot or leaves them, not on every movement. The
    // balloon below is asked for each time.
    if (slot != m_hoverSlot) {
        m_hoverSlot = slot;
        Invalidate();
    }
    const std::string text = TooltipText(slot);
    IWindowServices* services = GetWindowServices();
    if (text.empty() || !services) return;
    // The slot is not -1 here, since that would have given an empty text. The balloon is placed 17
    // pixels above the bar.
    int bx = slot * kSlotPitch + 4, by = -17;
    ClientToScreen(&bx, &by);
    services->ShowHelpBalloon(text.c_str(), bx, by, kWhite);
}

// --- Drops ---

void UIQuikSlotWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    QuickSlotDrag dragged;
    // Whatever becomes of the drop, even when the drag cannot be read, the function runs through
    // to kCancelDrag at its end.
    if (Neighbours().ReadDrag(drag, &dragged)) {
        const int slot = HitTest(x, y, m_w);
        // Both the kind and the range are checked, because sourceSlot is used below to change
        // overlays and session slots.
        const bool fromHere = dragged.sourceKind == kDragKind && dragged.sourceSlot >= 0 &&
                              dragged.sourceSlot < kSlotCount;
        if (dragged.skill) {
            const SKILL_INFO info = g_session.GetSkillInfo(dragged.id);
            if (slot >= 0 && info.m_isValid && info.m_level > 0) {
                g_session.SetExtraShortcutSlot(kSkillKind, uint32_t(dragged.id), dragged.level, slot);
                // The source slot's overlay follows the skill; without one the
                // target's goes.
                auto& overlays = Overlays();
                auto source = std::find_if(overlays.begin(), overlays.end(), [&](const QuickOverlay& o) {
                    return fromHere && o.timer.m_id == dragged.sourceSlot;
                });
                // A skill dropped on its own slot takes neither branch, so its running timer stays
                // as it is.
                if (source != overlays.end() && slot != dragged.sourceSlot) {
                    RemoveOverlayAt(slot);
                    // Removing the target's overlays shifts the vector and makes the earlier
                    // iterator unusable, so the source is searched again. It is still there,
                    // because its slot differs from the target.
                    source = std::find_if(overlays.begin(), overlays.end(), [&](const QuickOverlay& o) {
                        return o.timer.m_id == dragged.sourceSlot;
                    });
                    source->timer.m_id = slot;
                    source->timer.m_slotX = IconX(slot);
                } else if (source == overlays.end()) {
                    RemoveOverlayAt(slot);
                }
                Refresh();
            } else if (slot < 0 && fromHere) {
                // A skill dragged from this bar and let go off the slots is taken out: id 0
                // empties its session slot.
                RemoveOverlayAt(dragged.sourceSlot);
                g_session.SetExtraShortcutSlot(kSkillKind, 0, 0, dragged.sourceSlot);
                Refresh();
            }
        } else if (slot >= 0) {
            // For an item, dragged.id is what FindInventoryItem looks up, while the slot stores
            // the result of GetItemId, which Refresh later searches with FindInventoryItemById.
            const ITEM_INFO item = g_session.FindInventoryItem(dragged.id);
            bool allowed = false;
            switch (item.m_type) {
            case 0: case 1: case 2: case 10: case 16: case 17: case 19: allowed = true; break;
            case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15:
                allowed = item.m_wearableLocation != 0;
                break;
            default: break;
            }
            if (item.m_itemIndex != 0 && item.m_isIdentified && allowed) {
                // The count is stored as 0; the number shown comes from the inventory each time.
                g_session.SetExtraShortcutSlot(kItemKind, uint32_t(item.GetItemId()), 0, slot);
                // A skill's timer must not stay on a slot that now holds an item.
                if (!(fromHere && slot == dragged.sourceSlot)) RemoveOverlayAt(slot);
                Refresh();
            }
        }
    }
    SendModeMsg(mode_msg::kCancelDrag);
}

// --- Messages ---

intptr_t UIQuikSlotWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgRefresh: Refresh(); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<QUICKSLOTWNDINFO*>(a)); return 0;
    case kMsgUseSlot: UseSlot(int(a)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- Drawing ---

void UIQuikSlotWnd::OnDraw() {
    DrawBodyBox(0, 0, QV_UI_FOLDER "basic_interface\\quickslot.bmp");
    if (m_hoverSlot >= 0) DrawBox(IconX(m_hoverSlot), kIconY, kIconSide, kIconSide, kHoverColour);
    // Rebuilt at each draw, so it lists just the skills shown now; DrawDelayOverlays reads the
    // slots from it.
    g_session.m_quickSlotSkillSlots.clear();
    IWindowServices* services = GetWindowServices();
    for (int i = 0; i < kSlotCount; ++i) {
        const SHORTCUT_SLOT entry = m_slots[i];
        const int id = int(entry.m_id);
        if (id == 0) continue;
        if (entry.m_kind == kSkillKind) {
            const SKILL_INFO info = g_session.GetSkillInfo(id);
            if (!info.m_isValid) continue;
            const std::string path = std::string(QV_UI_FOLDER "item\\") + info.GetIdName() + ".bmp";
            if (CBitmapRes* icon = services ? services->GetUIBitmap(path.c_str()) : nullptr)
                DrawBitmap(IconX(i), kIconY, icon, true);
            // Recorded even if the picture could not be loaded, so the delay still shows on the
            // slot.
            g_session.m_quickSlotSkillSlots.push_back(SKILL_SLOT{id, IconX(i), kIconY, kIconSide, kIconSide});
            if (entry.m_count != 0) {
                const std::string level = std::to_string(int(entry.m_count));
                TextOutWithOutline(kSlotPitch * i + 19, 20, level.c_str(), 0, 0, kWhite, 0, 11, false);
            }
        } else {
            const ITEM_INFO item = g_session.FindInventoryItemById(id, true);
            if (item.m_itemIndex != 0) DrawItemIconWithCount(IconX(i), kIconY, item, true, true);
        }
    }
    // Comes last, both to lie over the icons and because it needs the finished icon list.
    DrawDelayOverlays();
}

void UIQuikSlotWnd::DrawDelayOverlays() {
    // One reading serves the whole pass, so a delay cannot count as running in one step and as
    // ended in the next.
    const uint32_t now = Now();
    auto& overlays = Overlays();
    for (const SKILL_COOLDOWN& record : g_session.m_skillCooldownList) {
        if (Ended(record, now)) continue;
        for (const SKILL_SLOT& icon : g_session.m_quickSlotSkillSlots) {
            if (!RecordCovers(record.m_skillId, icon.m_skillId)) continue;
            // Turns the icon's x back into its slot number, so it has to stay in step with IconX.
            const int slot = (icon.m_x - 5) / kSlotPitch;
            const bool has = std::any_of(overlays.begin(), overlays.end(), [&](const QuickOverlay& o) {
                return o.key == record.m_skillId && o.timer.m_id == slot;
            });
            // The start is worked out backwards: an end of 10000 with a duration of 3000 gives
            // 7000. An overlay added late therefore shows the time already passed.
            if (!has)
                overlays.push_back({record.m_skillId, CCooltimer(slot, icon.m_x, icon.m_y, record.m_duration,
                                                                 record.m_endTime - record.m_duration, 0, 0)});
        }
    }
    // Overlays of records that ended or went go with them.
    std::erase_if(overlays, [now](const QuickOverlay& o) {
        // Compares the record's own key, so an overlay made for a group record lasts as long as
        // that record does.
        return std::none_of(g_session.m_skillCooldownList.begin(), g_session.m_skillCooldownList.end(),
                            [&](const SKILL_COOLDOWN& r) { return r.m_skillId == o.key && !Ended(r, now); });
    });
    CCooltimerMgr* mgr = CCooltimerMgr::GetInstance();
    if (!mgr) return;
    for (QuickOverlay& overlay : overlays) mgr->Draw(0, 0, 12, 12, overlay.timer, 0, m_x, m_y);
}

void RegisterQuickSlotWnd() {
    RegisterWindowConstructor(UIQuikSlotWnd::kWindowId, [](int) -> UIWindow* { return new UIQuikSlotWnd; });
}

void UnregisterQuickSlotWnd() {
    UnregisterWindowConstructor(UIQuikSlotWnd::kWindowId);
    // The static vector would otherwise carry old timers over to a window made after a new
    // registration.
    Overlays().clear();
}
