/*
 * Creates the menu bar's picture buttons, lays them out in rows and turns their command messages
 * into opening and closing windows. A button press arrives through SendMsg, passes the replay gate
 * and is then dispatched by control id; most ids toggle one window, while recording, battle,
 * navigation and bank have their own rules. The bar paints nothing itself: DrawButtonsToScreen
 * puts the button surfaces on the screen, tinted with the shared m_buttonColor. Layout and drawing
 * both ask whether the battle icon is shown, so the two must treat that button alike.
 */
#include "windows/hud/buttons_of_basic_wnd.h"

#include <string>

#include "platform/core/clock.h"
#include "render/dc_bitmap.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/hud/menu_bar_neighbours.h"

namespace {

using Permission = IMenuBarNeighbours::ReplayPermission;

constexpr uint32_t kFadeStartAlpha = 128;
constexpr int kHoverNotice = 234;  // what UIButton sends the bar while the mouse moves over a button

constexpr int kRecorderIdle = 1;
constexpr int kCloseButtonId = 164;

IMenuBarNeighbours& Neighbours() { return shell::Need<IMenuBarNeighbours>(); }

// Uses the window services' clock when one is installed, otherwise the platform clock.
uint32_t Now() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : platform::NowMs();
}

// Starts a window's fade from half transparent now.
void StartFade(UIWindow& window) {
    window.m_alpha = kFadeStartAlpha;
    window.m_fadeStart = Now();
}

} // namespace

void UIButtonsOfBasicWnd::OnCreate(int, int) {
    struct Made {
        const char* icon;
        int id;
        UIMenuButton** slot;
    };
    // Each row ties a picture name and control id to the member that keeps the button, so one loop
    // can create them all. A new button needs a row here and a place in both order arrays, or it
    // is neither laid out nor drawn.
    const Made buttons[] = {
        {"equip", kEquip, &m_mainButtons[0]},     {"skill", kSkill, &m_mainButtons[1]},
        {"item", kItem, &m_mainButtons[2]},       {"map", kMap, &m_mainButtons[3]},
        {"party", kParty, &m_mainButtons[4]},     {"guild", kGuild, &m_mainButtons[5]},
        {"quest", kQuest, &m_mainButtons[6]},     {"option", kOption, &m_mainButtons[7]},
        {"booking", kBooking, &m_bookingButton},  {"rec", kRec, &m_recButton},
        {"battle", kBattle, &m_battleButton},     {"navigation", kNavigation, &m_navigationButton},
        {"bank", kBank, &m_bankButton},           {"status", kStatus, &m_statusButton},
    };
    for (const Made& made : buttons) {
        const std::string base = std::string(QV_UI_FOLDER) + "QO_menu_icon\\" + made.icon;
        auto* button = new UIMenuButton;
        button->SetBitmapName((base + "_1.bmp").c_str(), UIBitmapButton::kNormal);
        button->SetBitmapName((base + "_2.bmp").c_str(), UIBitmapButton::kHover);
        button->SetBitmapName((base + "_3.bmp").c_str(), UIBitmapButton::kPressed);
        // The button takes its size from its bitmap, so the pictures have to be named before
        // Create.
        button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
        StartFade(*button);
        button->m_id = made.id;
        AddChild(button);
        *made.slot = button;
    }
    // Runs after the loop because the layout reads the member pointers and skips those still null.
    ArrangeButtons();
    StartFade(*this);
}

void UIButtonsOfBasicWnd::ArrangeButtons() {
    // This is the order on screen, which differs from the creation order and from the
    // m_mainButtons indexes.
    UIMenuButton* const order[] = {m_statusButton,   m_mainButtons[0], m_mainButtons[1],    m_mainButtons[2],
                                   m_bookingButton,  m_mainButtons[4], m_mainButtons[5],    m_battleButton,
                                   m_mainButtons[6], m_mainButtons[3], m_navigationButton, m_mainButtons[7],
                                   m_bankButton,     m_recButton};
    const bool battleShown = Neighbours().ShowBattleFieldIcon();
    int x = 0, y = 0;
    for (UIMenuButton* button : order) {
        if (!button) continue;
        // A hidden battle button is parked outside the bar and leaves x and y alone, so the next
        // button takes its place without a gap.
        if (button == m_battleButton && !battleShown) {
            button->Move(-100, -100);
            continue;
        }
        button->Move(x, y);
        const int w = button->m_w, h = button->m_h;
        x += w;
        // Wraps when another button as wide as this one would not fit, which relies on equal
        // widths. In a bar 100 wide with buttons 30 wide, x reaches 90 after the third; 90 + 30
        // exceeds 100, so the fourth starts a new row.
        if (x + w > m_w) {
            x = 0;
            y += h;
        }
        // The height only grows here; a later layout that needs less room keeps the larger height.
        if (y + h > m_h) Resize(m_w, y + h);
    }
}

void UIButtonsOfBasicWnd::ToggleWindow(int windowId) {
    if (!Neighbours().CloseWindowById(windowId)) Neighbours().OpenWindowById(windowId);
}

void UIButtonsOfBasicWnd::DrawButtonsToScreen() {
    // The bar's own origin in screen coordinates; button positions are relative to it.
    int sx = 0, sy = 0;
    ClientToScreen(&sx, &sy);
    const bool battleShown = Neighbours().ShowBattleFieldIcon();
    UIMenuButton* const order[] = {m_mainButtons[0], m_mainButtons[1], m_mainButtons[2], m_mainButtons[3],
                                   m_mainButtons[4], m_mainButtons[5], m_mainButtons[6], m_mainButtons[7],
                                   m_bookingButton,  m_recButton,      m_battleButton,   m_navigationButton,
                                   m_bankButton,     m_statusButton};
    for (UIMenuButton* button : order) {
        if (!button || (button == m_battleButton && !battleShown)) continue;
        if (CDCBitmap* surface = button->GetSurface())
            surface->DrawToScreen(sx + button->m_x, sy + button->m_y, button->m_w, button->m_h, m_buttonColor);
    }
}

// Only keeps the sum and returns it. The colour does not change here; it is set separately through
// SetButtonColor.
int UIButtonsOfBasicWnd::ChangeHoveredButtonCount(int delta) {
    m_hoverCount += delta;
    return m_hoverCount;
}

// Messages other than these two are dropped and do not reach the base class.
intptr_t UIButtonsOfBasicWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgCommand) Click(static_cast<int>(a));
    else if (message == kMsgArrange) ArrangeButtons();
    return 0;
}

// During playback the basic windows must be allowed at all; then the
// equipment, item, skill, party and status buttons need their own
// permission, map and quest pass, and every other button does nothing.
bool UIButtonsOfBasicWnd::PassesReplayGate(int controlId) {
    IMenuBarNeighbours& neighbours = Neighbours();
    // Outside playback every id passes. The hover notice passes even during playback and then
    // falls into Click's default case, which does nothing.
    if (controlId == kHoverNotice || !neighbours.IsReplayPlaying()) return true;
    if (!neighbours.ReplayAllows(Permission::BasicWindows)) return false;
    switch (controlId) {
    case kEquip: return neighbours.ReplayAllows(Permission::Equipment);
    case kItem: return neighbours.ReplayAllows(Permission::Items);
    case kSkill: return neighbours.ReplayAllows(Permission::Skills);
    case kParty: return neighbours.ReplayAllows(Permission::Party);
    case kStatus: return neighbours.ReplayAllows(Permission::Status);
    case kMap:
    case kQuest: return true;
    default: return false;
    }
}

void UIButtonsOfBasicWnd::Click(int controlId) {
    // The gate comes before any dispatch, so a refused button has no effect at all.
    if (!PassesReplayGate(controlId)) return;
    IMenuBarNeighbours& neighbours = Neighbours();
    switch (controlId) {
    case kEquip: ToggleWindow(window_ids::kEquipWnd); break;
    case kSkill: ToggleWindow(window_ids::kSkillTreeWnd); break;
    case kItem: ToggleWindow(window_ids::kInventoryWnd); break;
    case kMap: ToggleWindow(window_ids::kWorldMapWnd); break;
    case kParty: ToggleWindow(window_ids::kPartyWnd); break;
    // A guild id of 1 or more opens the guild window, while 0 or below opens the helper. The id is
    // read on each click, so if it changes while one of the two is open, the next click toggles
    // the other.
    case kGuild: ToggleWindow(neighbours.GuildId() >= 1 ? window_ids::kGuildWnd : window_ids::kGuildHelperWnd); break;
    case kQuest: ToggleWindow(window_ids::kNewQuestWnd); break;
    case kOption: ToggleWindow(window_ids::kEscOptionWnd); break;
    case kBooking: ToggleWindow(window_ids::kBookingListWnd); break;
    case kStatus: ToggleWindow(window_ids::kStatusWnd); break;
    case kRec:
        // Only the idle state toggles the control window; in any other state the user gets the
        // message box instead.
        if (neighbours.ReplayRecorderState() == kRecorderIdle)
            ToggleWindow(window_ids::kReplayRecControlWnd);
        else  // "메시지" in the client code page
            neighbours.ErrorMsg("REC End please", "\xB8\xDE\xBD\xC3\xC1\xF6", 280, 120);
        break;
    case kBattle:
        // While an entry request is on standby, the click repeats that request and leaves the
        // window as it is.
        if (neighbours.EntryQueueStandby()) neighbours.ResendEntryQueueRequest();
        else ToggleWindow(window_ids::kEntryQueueWnd);
        break;
    case kNavigation:
        // An open navigation window is sent its own close-button command rather than being closed
        // by id, so its own message handler deals with the closing.
        if (UIWindow* navigation = neighbours.FindWindowById(window_ids::kNavigationWnd))
            navigation->SendMsg(this, kMsgCommand, kCloseButtonId);
        else
            neighbours.OpenWindowById(window_ids::kNavigationWnd);
        break;
    case kBank: {
        const uint32_t aid = neighbours.AccountId();
        // Two bytes of packet id, then four of account id, low byte first: 0x09AB goes out as AB
        // 09, and an account id of 0x01020304 as 04 03 02 01.
        uint8_t packet[6] = {static_cast<uint8_t>(kBankPacket), static_cast<uint8_t>(kBankPacket >> 8),
                             static_cast<uint8_t>(aid),         static_cast<uint8_t>(aid >> 8),
                             static_cast<uint8_t>(aid >> 16),   static_cast<uint8_t>(aid >> 24)};
        const int length = neighbours.PacketSize(kBankPacket);
        // The packet is sent only if the size table also gives 6 bytes for this id; with any other
        // length the click sends nothing.
        if (length == static_cast<int>(sizeof packet)) neighbours.SendPacket(packet, length);
        break;
    }
    default: break;  // the hover notice and ids the bar does not know
    }
}

void RegisterButtonsOfBasicWnd() {
    RegisterWindowConstructor(UIButtonsOfBasicWnd::kWindowId, [](int) -> UIWindow* { return new UIButtonsOfBasicWnd; });
}
