// Opening, finding and closing the top-level windows by id.
#include "game/mode_messages.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/snap_mgr.h"

#include "platform/core/log.h"
#include "session/session.h"

#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_ids.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "shell/ui_messages.h"

#include <algorithm>
#include <iterator>
#include <string>

using window_ids::SlotKind;
using window_ids::WindowIdInfo;

namespace {

// The ids whose dedicated slot FindWindowById reads.
constexpr int kFoundBySlot[] = {1,   3,   13,  27,  28,  30,  33,  34,  37,  60,  61,  63,  88,  103,
                                113, 114, 120, 125, 126, 134, 135, 196, 203, 204, 205, 254, 268, 270};
// Closing these closes the window but keeps the id among the recent ones.
constexpr int kClosedButRemembered[] = {79, 80, 81, 85, 90, 107, 111, 146, 147, 148, 149, 150, 151, 152};
// Their layout is saved before they are queued.
constexpr int kSavedOnClose[] = {60, 61, 62, 63, 64, 65, 66, 130, 131, 212, 254};

constexpr int kGuildLastTab = 66;
// The storage window's category boxes, one per category window from 146 on.
constexpr int kStorageFirstCategoryBox = 126, kStorageCategories = 7;
constexpr int kMsgLayout = 34, kMsgChatRoomLayout = 53, kChatRoomId = 28, kMsgCommand = 6;
constexpr int kMapPropertyMerchant = 40;
constexpr int kReplayShowsMessenger = 5;
constexpr int kErrorColor = 0xFF;

template <size_t N>
bool Contains(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

} // namespace

bool UIWindowMgr::HasSlot(int id) const {
    const WindowIdInfo* info = window_ids::Find(id);
    return info && info->slot != SlotKind::None;
}

UIWindow* UIWindowMgr::SlotOf(int id) const { return id >= 0 && id < kSlotCount ? m_slots[id] : nullptr; }

void UIWindowMgr::SetSlot(int id, UIWindow* window) {
    if (HasSlot(id)) m_slots[id] = window;
}

bool UIWindowMgr::IsReplayPlaying() const { return Neighbours() && Neighbours()->IsReplayPlaying(); }

void UIWindowMgr::SendModeMsg(int message, intptr_t a) {
    if (Neighbours()) Neighbours()->SendModeMsg(message, a);
}

// --- Recent ids ---

bool UIWindowMgr::IsTransientWindowId(int id) const {
    if (id == 145) {
        UIWindow* window = FindWindowById(145);
        return !(window && window->m_show);
    }
    return window_ids::IsTransient(id);
}

void UIWindowMgr::RecordRecentWindowId(int id) {
    if (IsTransientWindowId(id)) return;
    m_recentWindowIds.remove(id);
    m_recentWindowIds.push_front(id);
}

void UIWindowMgr::ForgetRecentWindowId(int id) { m_recentWindowIds.remove(id); }

void UIWindowMgr::BringIdToFront(int windowId) {
    m_recentWindowIds.remove(windowId);
    m_recentWindowIds.push_front(windowId);
}

void UIWindowMgr::SaveClosedWindowRect(int id) {
    if (UIWindow* window = FindWindowById(id))
        m_closedWindowRects[id] = {window->m_x, window->m_y, window->m_w, window->m_h};
}

// --- Finding ---

UIWindow* UIWindowMgr::FindWindowById(int id) const {
    if (id == UIWindow::kNoId && IsReplayPlaying()) return m_lastMessageBox;
    if (Contains(kFoundBySlot, id)) return m_slots[id];
    auto it = m_windowMap.find(id);
    return it == m_windowMap.end() ? nullptr : it->second;
}

// --- Opening ---

UIWindow* UIWindowMgr::OpenWindowById(int id) {
    // The messenger starts afresh: its grouped view (69) goes first.
    if (id == 34 && !RefusedToOpen(id)) CloseWindowById(window_ids::kPartyWnd);
    RecordRecentWindowId(id);
    if (id < 0 || id > window_ids::kMaxOpenId) return nullptr;
    // The party settings in their two ids are one window: either id finds
    // the one that is open.
    if (id == window_ids::kPartySettingWnd || id == window_ids::kPartyNameWnd)
        if (UIWindow* open = SlotOf(id == window_ids::kPartySettingWnd ? window_ids::kPartyNameWnd
                                                                        : window_ids::kPartySettingWnd))
            return open;
    if (RefusedToOpen(id)) return nullptr;
    // A replay opens the navigation window again where it was opened; every
    // other window comes back through the packets and commands that opened
    // it (and a window shown again, then hidden, would stay shown).
    const bool recordsOpen = id == window_ids::kNavigationWnd && !FindWindowById(id);

    UIWindow* window = nullptr;
    if (id == 59) {
        window = OpenGuildWindow();
    } else if (id == 69) {
        if (UIWindow* messenger = OpenWindowById(window_ids::kMessengerGroupWnd))
            messenger->SendMsg(nullptr, kMsgCommand, 178, m_layout.messengerGroup.radio ? 2 : 1);
        return nullptr;
    } else if (window_ids::IsBasicWindow(id)) {
        window = OpenBasicWindow(id);
    } else if (id == 199 || id == 200) {
        window = OpenPinWindow(id);
    } else {
        window = OpenTableWindow(id);
    }
    if (!window) return nullptr;
    OpenCompanions(id);
    if (id == 204) return window;  // the quest display keeps only its slot
    window->m_id = id;
    m_windowMap[id] = window;
    if (recordsOpen) RecordWindowOpen(id);
    if (id == 1) DeliverPendingChatLines(window);  // the chat lines that waited for it
    if (id == window_ids::kSeekPartyWnd) SetBookingStatusOpen(true);
    if (id == window_ids::kMemorialDunWnd) g_session.m_memorialOpen = g_session.m_memorialFlag = 1;
    if (id == 0) ReopenSavedWindows(window);
    return window;
}

bool UIWindowMgr::RefusedToOpen(int id) {
    auto refuse = [&](int message) {
        DispatchUiMessage(ui_msg::kShowChat, 0, 0);
        DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(message)), kErrorColor);
        return true;
    };
    switch (id) {
    case 34: return !ReplayAllows(kReplayShowsMessenger);
    case 88: return !HasCompanion(Companion::Pet);
    case 113: return !HasCompanion(Companion::Homunculus);
    case 125: return !HasCompanion(Companion::Mercenary);
    case 40:
        if (!Neighbours() || !Neighbours()->CurrentMapProperty(kMapPropertyMerchant)) return refuse(2380);
        if (FindWindowById(window_ids::kMailListWnd) || FindWindowById(window_ids::kMailViewWnd)) return refuse(1174);
        return false;
    case 117:
    case 118: return FindWindowById(window_ids::kCartWnd) ? refuse(1173) : false;
    case 50: return Neighbours() && Neighbours()->ServiceType() == 15;
    case window_ids::kMemorialDunWnd: return g_session.m_memorialName.empty();  // no dungeon to show
    default: return false;
    }
}

UIWindow* UIWindowMgr::OpenGuildWindow() {
    // A damaged record (another screen, a tab past the last) is reset first,
    // so no id past the last tab is ever asked for.
    GUILDWNDINFO& record = m_layout.guild;
    if (!record.IsValid(m_screenWidth, m_screenHeight)) record.SetDefault(m_screenWidth, m_screenHeight);
    const int tab = record.curTab;
    if (tab < 0 || tab > kGuildLastTab - window_ids::kGuildInfoPageWnd) return nullptr;
    return OpenWindowById(window_ids::kGuildInfoPageWnd + tab);
}

UIWindow* UIWindowMgr::OpenTableWindow(int id) {
    const WindowIdInfo* info = window_ids::Find(id);
    if (!info) return nullptr;
    const bool newEveryCall = info->flags & window_ids::kNewEveryCall;
    UIWindow* existing = nullptr;
    if (!newEveryCall) {
        if (info->flags & window_ids::kLookupFirst)
            existing = FindWindowById(id);
        else if (info->slot != SlotKind::None)
            existing = SlotOf(id);
    }
    if (existing && (id == 99 || id == 230)) {
        // These start afresh: the old window goes.
        if (id == 230) CloseWindowById(window_ids::kVendorPurchaseMsgWnd);
        else QueueWindowDelete(existing);
        SetSlot(id, nullptr);
        existing = nullptr;
    }
    if (existing) {
        if (info->flags & window_ids::kNullWhenPresent) return nullptr;
        existing->SetShow(true);
        // Opened again, it comes up over the others (the chat window only
        // by the player's own hand).
        if (id != 1) BringToTop(existing);
        return existing;
    }
    return CreateTableWindow(id);
}

UIWindow* UIWindowMgr::MakeWindow(int id) {
    UIWindow* window = ConstructWindow(id);
    if (!window) m_pendingWindows.Reach(id);
    return window;
}

UIWindow* UIWindowMgr::CreateTableWindow(int id) {
    const WindowIdInfo& info = *window_ids::Find(id);
    UIWindow* window = MakeWindow(id);
    if (!window) return nullptr;
    SetSlot(id, window);
    int width = info.width, height = info.height;
    if (info.flags & window_ids::kScreenSized) {
        width = m_screenWidth;
        height = m_screenHeight;
    }
    if (id == 1) height = m_chatHeight;
    // In a party the settings window also holds the first option's group.
    if (id == window_ids::kPartySettingWnd && Owners().session && Owners().session->PartyHasMembers()) height = 245;
    if (id == 51 && g_languageKind == 2) {  // candidates listed downwards
        width = 120;
        height = 212;
    }
    window->Create(width, height);
    int x = 0, y = 0;
    window_ids::DefaultPlace(info, m_screenWidth, m_screenHeight, width, height, &x, &y);
    if (id == 1) {
        x = m_chatX;
        y = m_chatY;
    }
    if (id == 85) y -= 60;  // the key-stroke window stands above the input line
    if (id == window_ids::kGraffitiTextWnd) y -= 60;  // the graffiti text box as well
    // The memorial dungeon window comes back where it last stood.
    if (id == window_ids::kMemorialDunWnd && g_memorialDunWndX >= 0 && g_memorialDunWndY >= 0) {
        x = g_memorialDunWndX;
        y = g_memorialDunWndY;
    }
    window->Move(x, y);
    if (info.flags & window_ids::kAtBottom) {
        AddWindowAtBottom(window);
        SortDrawListByLayer();
    } else {
        AddWindow(window);
    }
    if (info.layoutEntry) {
        // The chat room window takes its record with its own message.
        const LayoutRecordRef record = m_layout.Find(info.layoutEntry);
        window->SendMsg(nullptr, id == kChatRoomId ? kMsgChatRoomLayout : kMsgLayout,
                        reinterpret_cast<intptr_t>(record.record));
        if ((info.flags & window_ids::kShowFlag) && record.show) *record.show = 1;
    } else if (info.flags & window_ids::kLayoutNoRecord) {
        window->SendMsg(nullptr, kMsgLayout, 0);
    } else if (id == 204) {
        window->SendMsg(nullptr, kMsgLayout, reinterpret_cast<intptr_t>(this));
    } else if (id >= window_ids::kItemStoreSub1Wnd && id <= window_ids::kItemStoreSub7Wnd) {
        // The storage's category windows keep one record each.
        window->SendMsg(nullptr, kMsgLayout,
                        reinterpret_cast<intptr_t>(&m_layout.itemStoreSub[id - window_ids::kItemStoreSub1Wnd]));
    }
    // The basic information window anchors the HUD's snap group; the
    // inventory, equipment, status and shortcut windows join it.
    if (auto* frame = dynamic_cast<UIFrameWnd*>(window)) {
        if (id == 0) g_snapMgr.RegisterAnchor(frame);
        else if (id == 8 || id == 10 || id == 11 || id == 36) g_snapMgr.Register(frame);
    }
    if (info.flags & window_ids::kCreatedHidden)
        window->SetShow(false);
    else if (!(info.flags & window_ids::kNoSetShow))
        window->SetShow(true);
    if (id == 140) {
        BringToTop(window);
        if (UIWindow* navigation = FindWindowById(window_ids::kNavigationWnd)) BringToTop(navigation);
    }
    KeepOnScreen(window);
    return window;
}

void UIWindowMgr::KeepOnScreen(UIWindow* window) {
    // A place made for a wider or taller screen (or a window that grew as
    // it was made) is pulled in: the whole window on the screen, its top
    // left corner first when it is larger than the screen.
    int x = 0, y = 0;
    if (!window || !FitsOnScreen(*window, &x, &y)) return;
    window->Move(x, y);
    // Snapped against another window's edge it could lean out again.
    if (FitsOnScreen(*window, &x, &y)) {
        window->m_x = x;
        window->m_y = y;
        UpdateSnapRect(window);
    }
}

bool UIWindowMgr::FitsOnScreen(const UIWindow& window, int* x, int* y) const {
    *x = std::max(0, std::min(window.m_x, m_screenWidth - window.m_w));
    *y = std::max(0, std::min(window.m_y, m_screenHeight - window.m_h));
    return *x != window.m_x || *y != window.m_y;
}

void UIWindowMgr::OpenCompanions(int id) {
    switch (id) {
    case 11: CloseWindowById(window_ids::kLevelUpWnd); break;
    case 37: CloseWindowById(window_ids::kJobLevelUpWnd); break;
    case 134:
    case 205: CloseWindowById(window_ids::kNotifyQuestWnd); break;
    case 23:
        if (!FindWindowById(window_ids::kItemParamWnd)) OpenWindowById(window_ids::kItemParamWnd);
        break;
    case 41: OpenWindowById(window_ids::kVendingMirrorWnd); break;
    case 174: OpenWindowById(window_ids::kBuyingMirrorWnd); break;
    default: break;
    }
}

bool UIWindowMgr::SetWindowVisible(int id, int show) {
    auto showOrHide = [&](UIWindow* window) {
        window->SetShow(show != 0);
        if (show) BringToTop(window);
        else window->SaveLayout();
    };
    switch (id) {
    case 1: {
        if (IsReplayPlaying()) return false;
        m_chatShown = show;
        UIWindow* chat = FindWindowById(window_ids::kChatWnd);
        const bool wasShown = chat && chat->IsShow();
        if (!chat) chat = OpenWindowById(window_ids::kChatWnd);
        // Already shown, it keeps its place under the windows opened since.
        if (chat && !(show && wasShown)) showOrHide(chat);
        return true;
    }
    case 15:
        if (UIWindow* window = OpenWindowById(window_ids::kItemCountWnd)) {
            if (window->IsShow() != (show != 0)) window->SetShow(show != 0);
            if (show) BringToTop(window);
        }
        return false;
    case 36: {
        if (IsReplayPlaying()) return false;
        m_layout.shortcut.show = show;
        if (UIWindow* bar = OpenWindowById(window_ids::kShortcutBarWnd)) showOrHide(bar);
        if (UIWindow* quickSlots = OpenWindowById(window_ids::kQuickSlotWnd)) quickSlots->SetShow(show != 0);
        return true;
    }
    case 46: {
        m_skillDescribeShown = show;
        UIWindow* window = FindWindowById(window_ids::kSkillDescribeWnd);
        if (!window && show) window = OpenWindowById(window_ids::kSkillDescribeWnd);
        if (window) showOrHide(window);
        return true;
    }
    default: return false;
    }
}

bool UIWindowMgr::SendDefaultButton(int id) {
    UIWindow* window = FindWindowById(id);
    if (!window) return false;
    switch (id) {
    case 41:
    case 44:
    case 174:
    case 178:
        if (!IsReplayPlaying()) window->SendMsg(nullptr, kMsgCommand, 148);
        return true;
    case 132:
    case 181:
    case 184:
    case 203: window->SendMsg(nullptr, kMsgCommand, 164); return true;
    default: return false;
    }
}

// --- Closing ---

bool UIWindowMgr::CloseWindowById(int id) {
    SaveClosedWindowRect(id);
    if (m_modalWnd) return false;
    const bool closed = window_ids::IsBasicWindow(id) ? CloseBasicWindow(id) : CloseWithExtras(id);
    m_windowMap.erase(id);
    // A category window closed here unticks its box in the storage window
    // (told once it is gone, so the storage's own close finds nothing).
    const int category = id - window_ids::kItemStoreSub1Wnd;
    if (closed && category >= 0 && category < kStorageCategories)
        if (UIWindow* storage = FindWindowById(window_ids::kStorageWnd))
            storage->SendMsg(nullptr, kMsgCommand, kStorageFirstCategoryBox + category, 0);
    if (!closed || Contains(kClosedButRemembered, id)) return false;
    ForgetRecentWindowId(id);
    return true;
}

bool UIWindowMgr::QueueAndForget(int id, bool saveLayout) {
    UIWindow* window = HasSlot(id) ? SlotOf(id) : nullptr;
    if (!window) window = FindWindowById(id);
    if (!window) return false;
    if (saveLayout) window->SaveLayout();
    QueueWindowDelete(window);
    SetSlot(id, nullptr);
    const WindowIdInfo* info = window_ids::Find(id);
    if (info && info->layoutEntry && (info->flags & window_ids::kShowFlag))
        if (int32_t* shown = m_layout.Find(info->layoutEntry).show) *shown = 0;
    return true;
}

bool UIWindowMgr::CloseWithExtras(int id) {
    switch (id) {
    case 1:
        CloseWindowById(window_ids::kComboBoxWnd);
        m_chatShown = 0;
        break;
    case 37: CloseWindowById(window_ids::kSkillDescribeWnd); break;
    case 12: CloseWindowById(window_ids::kItemInfoCompareWnd); break;  // the comparison goes with it
    case 41: CloseWindowById(window_ids::kVendingMirrorWnd); break;
    case 174: CloseWindowById(window_ids::kBuyingMirrorWnd); break;
    case 46: m_skillDescribeShown = 0; break;
    case 8:
        if (UIWindow* items = SlotOf(window_ids::kInventoryWnd); items && Owners().windows) Owners().windows->DropItemDrag(items);
        break;
    case 23:
    case 24:
    case 25: SendModeMsg(mode_msg::kShopWindowsClosed, 0); break;
    case 272: SendModeMsg(mode_msg::kPointPurchaseClosed, 0); break;
    case 59: {
        bool any = false;
        for (int tab = window_ids::kGuildInfoPageWnd; tab <= kGuildLastTab; ++tab) any = CloseWindowById(tab) || any;
        return any;
    }
    case 69:
        if (UIWindow* messenger = FindWindowById(window_ids::kMessengerGroupWnd)) messenger->SaveLayout();
        return CloseWindowById(window_ids::kMessengerGroupWnd);
    case window_ids::kMemorialDunWnd:
        // Closing it forgets the dungeon: a window opened later starts empty.
        if (SlotOf(id) && Owners().windows) Owners().windows->ResetMemorialDungeon();
        g_session.m_memorialOpen = g_session.m_memorialFlag = 0;
        return QueueAndForget(id, true);
    default: break;
    }
    const bool closed = QueueAndForget(id, Contains(kSavedOnClose, id));
    if (id == 34) {
        CloseWindowById(window_ids::kPartySettingWnd);
        CloseWindowById(window_ids::kFriendOptionWnd);
    }
    if (id == 90 && closed) SendModeMsg(mode_msg::kPetEggChoice, -1);
    if (id == window_ids::kSeekPartyWnd && closed) SetBookingStatusOpen(false);
    return closed;
}
