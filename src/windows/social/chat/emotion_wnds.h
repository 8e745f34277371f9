#pragma once
// Two windows that help typing in chat: the chat macro window (window 86),
// where the ten Alt-number lines are edited and saved (in the session and
// in the settings file), and the emotion list (window 87), which shows the
// emotions as small animated pictures on pages of 30. A click on one
// writes its chat text into the chat line (or into the focused macro line
// while the macro window is open); a double click performs it. The list of
// emotions and their texts come from the data scripts.
#include <array>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class CLuaBridge;
class UIBitmapButton;
class UIEditCtrl2;
class UISpriteButton;
class UIStaticText;
class UITextButton;
class UIWindowMgr;

namespace chat_macros {

constexpr int kCount = 10;
// The longest macro kept: what the start-up reader takes back, within the
// chat line's length.
constexpr size_t kMostBytes = 49;
// The settings key of the macros ("0" .. "9").
std::string SettingsKey();
// The text as it is stored: cut to kMostBytes, never inside a two-byte
// character.
std::string Stored(const std::string& text);

} // namespace chat_macros

namespace emotion_list {

constexpr int kPerPage = 30, kCell = 47, kLeft = 11, kTop = 28, kButtonSize = 40;
// The number of pages for `count` emotions (0 for none).
int PageCount(int count);
// The cell under a point of a window `width` wide on 1-based page `page`
// of `count` emotions: its index on the page, or -1.
int CellAt(int x, int y, int width, int page, int count);

} // namespace emotion_list

class UIEmotionWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kEmotionWnd;
    static constexpr int kMsgLayout = 34, kCmdClose = 164, kCmdView = 246;
    static constexpr int kListWnd = window_ids::kEmotionListWnd;

    explicit UIEmotionWnd(UIWindowMgr& manager);

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The line with the keyboard focus, or -1.
    int FocusedLine() const;
    void SaveMacros();

    std::array<UIStaticText*, chat_macros::kCount> m_keyLabels{};
    std::array<UIEditCtrl2*, chat_macros::kCount> m_macroEdits{};
    EMOTIONWNDINFO* m_layoutInfo = nullptr;
    UIBitmapButton* m_viewButton = nullptr;

private:
    UIWindowMgr& m_mgr;
};

class UIEmotionListWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kEmotionListWnd;
    static constexpr int kMsgLayout = 34, kCmdClose = 164, kCmdEmotion = 246, kCmdPrev = 279, kCmdNext = 280;
    static constexpr int kMacroWnd = window_ids::kEmotionWnd, kChatWnd = window_ids::kChatWnd;

    UIEmotionListWnd(UIWindowMgr& manager, CLuaBridge& lua);

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_lastHover = -1;
    int m_hoverIndex = -1;
    EMOTIONLISTWNDINFO* m_layoutInfo = nullptr;
    int m_emotionCount = 0;
    int m_perPage = emotion_list::kPerPage;
    std::vector<UISpriteButton*> m_buttons;
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    int m_page = 1;
    int m_pageCount = 0;

private:
    void LayOutPage();
    std::string PageText() const;
    // The emotion index under a point of the window, or -1.
    int EmotionAt(int x, int y) const;

    UIWindowMgr& m_mgr;
    CLuaBridge& m_lua;
};

// Registers windows 86 and 87 with the window manager's registry.
void RegisterEmotionWindows(UIWindowMgr& manager, CLuaBridge& lua);
void UnregisterEmotionWindows();
