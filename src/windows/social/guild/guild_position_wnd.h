#pragma once
// The guild's position tab (tab 2, window 62): eleven rows at a time of the
// positions with rank, name, the invite, expel and storage rights and the
// share of experience paid to the guild. The master edits every field (name
// and share in fields, rights in check boxes); the changes of one position
// gather into one record, all sent together with OK. Everybody else sees
// the same table read-only. The tab works on its own copy of the list.
#include <map>
#include <vector>

#include "data/tables/guild_info.h"
#include "windows/social/guild/guild_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrlVarId;
class UIScrollBar;
class UIStaticText;

namespace guild_positions {

constexpr int kRows = 11, kRowHeight = 19, kFirstRowTop = 65;
constexpr int kNameBytes = 30, kShareBytes = 2;
// A position name is cut to this many bytes before it goes out (the
// packet's field holds one more for its closing zero).
constexpr int kNameFieldBytes = 23;

} // namespace guild_positions

class UIGuildPositionManageWnd final : public UIGuildWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildPositionPageWnd;
    static constexpr int kCmdOk = 147, kCmdFlag = 176, kCmdName = 238, kCmdShare = 239;
    static constexpr int kModeSendPositions = 104;

    explicit UIGuildPositionManageWnd(UIWindowMgr& manager);

    int GetTabIndex() override { return 2; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    // Every redraw takes the keyboard focus, so a field being typed in
    // hands over its text first.
    void Invalidate() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    const std::vector<GUILD_POSITION_INFO>& Positions() const { return m_positions; }
    const std::map<int32_t, GUILD_POSITION_INFO>& Pending() const { return m_pending; }
    int ScrollPos() const { return m_list.scrollPos; }
    int Selected() const { return m_list.selected; }
    UIBitmapButton* OkButton() const { return m_okButton; }
    // Row r's controls (null for the other kind of player).
    UIEditCtrlVarId* NameEdit(int r) const { return r >= 0 && r < guild_positions::kRows ? m_nameEdits[r] : nullptr; }
    UIEditCtrlVarId* ShareEdit(int r) const { return r >= 0 && r < guild_positions::kRows ? m_shareEdits[r] : nullptr; }
    UICheckBox* FlagBox(int column, int r) const {
        return column >= 0 && column < 3 && r >= 0 && r < guild_positions::kRows ? m_flags[column][r] : nullptr;
    }
    UIStaticText* NameLabel(int r) const { return r >= 0 && r < guild_positions::kRows ? m_nameLabels[r] : nullptr; }

private:
    void CopyPositions();
    void Refresh();
    void SendChanges();
    void TakeChange(UIWindow* sender, int id, int state);
    void PlaceOkButton();
    void Select(int entry);
    bool IsMaster() const;

    guild_tabs::ListState m_list;
    std::vector<GUILD_POSITION_INFO> m_positions;
    std::map<int32_t, GUILD_POSITION_INFO> m_pending;
    UICheckBox* m_flags[3][guild_positions::kRows] = {};
    UIEditCtrlVarId* m_nameEdits[guild_positions::kRows] = {};
    UIEditCtrlVarId* m_shareEdits[guild_positions::kRows] = {};
    UIStaticText* m_nameLabels[guild_positions::kRows] = {};
    UIStaticText* m_shareLabels[guild_positions::kRows] = {};
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_okButton = nullptr;
};
