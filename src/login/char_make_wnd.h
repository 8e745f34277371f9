#pragma once
// The character creation window (id 4, 150 x 286, centred): the new
// character's name, hair style and hair colour, with a turning figure. It
// hands the name and parameters to the login mode, which sends the request.
#include <cstdint>
#include <string>

#include "login/char_preview.h"
#include "login/char_window_neighbours.h"
#include "login/character_info.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapEditCtrl;
class UIScrollBar;

class UIMakeCharWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMakeCharWnd;
    static constexpr int kMaxName = 24;
    static constexpr int kHairStyles = 23, kHairColours = 9, kDirections = 8;

    explicit UIMakeCharWnd(login::ICharWindowNeighbours& neighbours);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // The figure lies over the window and lasts one frame: redrawn every frame.
    void OnProcess() override { Invalidate(); }
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The name rules of a press on OK (the name is the edit's text).
    void MakeCharacter();
    // A name the window refuses without a word: the maker's name in either
    // script, or "[gm" starting at one of the first three characters.
    static bool IsReservedName(const std::string& name);

    CHARACTER_INFO m_template{};
    CHAR_PREVIEW_INFO m_preview;
    int m_direction = 0;
    UIBitmapEditCtrl* m_name = nullptr;
    UIScrollBar* m_styleBar = nullptr;
    UIScrollBar* m_colourBar = nullptr;

private:
    void Rebuild();
    int Scroll(UIWindow* bar, int message, intptr_t a);
    void SendNameAndParams();
    void ShowBox(int textId);

    login::ICharWindowNeighbours& m_n;
    CharFigureAnchor m_anchor;
};
