#pragma once
// The main menu bar (window 182): fourteen picture buttons under the basic
// information window, each toggling one of the main game windows. The bar
// has no frame of its own: the window manager puts only its buttons on the
// screen, half transparent while the mouse is away from them.
#include <array>
#include <cstdint>

#include "ui/controls/ui_menu_button.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIButtonsOfBasicWnd final : public UIFrameWnd, public IMenuButtonBar {
public:
    static constexpr int kWindowId = window_ids::kMenuBarWnd;
    static constexpr int kMsgArrange = 60;
    static constexpr uint32_t kTranslucent = 0x90FFFFFF, kOpaque = 0xFFFFFFFF;
    // The buttons' control ids.
    static constexpr int kEquip = 158, kSkill = 159, kItem = 157, kMap = 182, kParty = 162, kGuild = 336,
                         kQuest = 324, kOption = 156, kBooking = 342, kRec = 362, kBattle = 339,
                         kNavigation = 393, kBank = 424, kStatus = 155;
    static constexpr int kBankPacket = 0x09AB;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Lays the buttons out in rows across the bar, growing it downwards
    // when they do not fit; the battle button only while its option is on.
    void ArrangeButtons();
    // Closes the window of that id, or opens it when none was closed.
    void ToggleWindow(int windowId);
    // Puts every shown button's surface on the screen in the bar's colour.
    void DrawButtonsToScreen();

    // --- The hovered-button count the menu buttons keep ---
    int ChangeHoveredButtonCount(int delta) override;
    void SetButtonColor(uint32_t argb) override { m_buttonColor = argb; }

    uint32_t m_buttonColor = kTranslucent;
    std::array<UIMenuButton*, 8> m_mainButtons{};  // equip, skill, item, map, party, guild, quest, option
    UIMenuButton* m_bookingButton = nullptr;
    UIMenuButton* m_recButton = nullptr;
    UIMenuButton* m_battleButton = nullptr;
    UIMenuButton* m_navigationButton = nullptr;
    UIMenuButton* m_bankButton = nullptr;
    UIMenuButton* m_statusButton = nullptr;
    int m_hoverCount = 0;

private:
    void Click(int controlId);
    bool PassesReplayGate(int controlId);
};

// Registers window 182's constructor with the window manager.
void RegisterButtonsOfBasicWnd();
