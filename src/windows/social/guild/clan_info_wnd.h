#pragma once
// The clan window (window 254): the player's clan as the clan packets left
// it, with its name, number, master, members on line, map, emblem and
// illustration and two short lists of other clans. It reads the clan
// manager afresh at every drawing and sends nothing. Its base draws the
// common frame (a tab strip under the title bar and the body) and keeps the
// layout record.
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class CBitmapRes;
class CClanInfoMgr;
class UIStaticText;
class UIWindowMgr;

class UIClanWnd : public UIFrameWnd {
public:
    static constexpr int kMsgLayout = 34, kMsgRefresh = window_msg::kRefresh;

    explicit UIClanWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void OnDraw() override;
    void SaveLayout() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    CLANWNDINFO* m_layoutRecord = nullptr;
    UIStaticText* m_tabText = nullptr;

protected:
    UIWindowMgr& m_mgr;
};

namespace clan_window {

// The pictures of an emblem number: the emblem ("clan_emblem01" when that
// of the number is missing) and the illustration (the fallback picture
// when that of the number is missing).
std::string EmblemPath(int emblemId);
std::string IllustrationPath(int emblemId);
// The map's name as shown: a ".gat" ending reads ".rsw" first (names of
// more than four characters), then the session's display name.
std::string MapName(const std::string& mapFile);
// The names of the relations of a kind (0 the first list, 1 the second)
// as drawn: the first three, in the manager's order.
std::vector<std::string> ShownRelations(const CClanInfoMgr& clan, int kind);

} // namespace clan_window

class UIClanInfoManageWnd final : public UIClanWnd {
public:
    static constexpr int kWindowId = window_ids::kClanWnd;
    static constexpr int kClose = 164;
    static constexpr size_t kMostRelationsShown = 3;

    explicit UIClanInfoManageWnd(UIWindowMgr& mgr);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The emblem's picture path, empty while none is loaded.
    std::string m_emblem;

private:
    void LoadEmblem();
};

// Registers window 254 with the window manager, and takes it off again.
void RegisterClanInfoWnd(UIWindowMgr& mgr);
void UnregisterClanInfoWnd();
