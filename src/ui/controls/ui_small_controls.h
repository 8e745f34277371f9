#pragma once
// Two small controls: a minutes-and-seconds entry of two two-digit fields,
// and a menu drawn as one picture with a highlight picture per item.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"

class UIEditCtrlVarId;

class UIShowAndEditTimeCtrl : public UIWindow {
public:
    static constexpr int kWidth = 70, kHeight = 18;
    static constexpr int kFieldId = 147;
    static constexpr int kMostPerField = 60;

    using UIWindow::Create;
    void Create();
    void SetMinutes(int value);
    void SetSeconds(int value);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // A field's entry (6 with a = 147) is rewritten as its number, at most
    // 60. Every message answers 0 and stays here.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrlVarId* m_minutesField = nullptr;
    UIEditCtrlVarId* m_secondsField = nullptr;
    int m_minutes = 0;
    int m_seconds = 0;
};

// Choosing an item tells the target window message 48 (a = the item from 0,
// b = the menu's window id) and closes the image-menu window.
class UIImgMenu : public UIWindow {
public:
    static constexpr int kMenuWndId = window_ids::kImageMenuWnd;
    static constexpr int kDefaultTargetId = 287;
    static constexpr int kMsgSetup = 34, kMsgSetTarget = 83, kMsgSetId = 102, kMsgCheck = 105, kMsgDisable = 106;
    static constexpr int kMsgChosen = 48;
    static constexpr int kMaxItems = 64;
    static constexpr int kCheckedShift = 3;

    using UIWindow::Create;
    // A menu of `count` items (at most kMaxItems) over a width x height
    // picture named base name + ".bmp".
    void Create(int width, int height, int horizontal, int count, const char* baseName);
    // The item under the point, or -1.
    int HitTestItem(int x, int y);

    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    bool IsDisabled(int index) const;

    int m_hoverItem = -1;
    int m_count = 0;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_horizontal = 0;
    std::vector<uint8_t> m_checked;
    std::vector<uint8_t> m_disabled;
    std::string m_background;
    std::string m_baseName;
    int m_targetId = kDefaultTargetId;

private:
    void Configure(int horizontal, int count, const char* baseName);
    void SetFlag(std::vector<uint8_t>& flags, intptr_t number, intptr_t flag);
};
