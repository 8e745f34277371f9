#pragma once
// The guild's member tab (tab 1, window 61): five rows at a time of the
// members with a head portrait for those online, name, position, job,
// level, self-introduction, share of the guild experience and experience
// given. The master picks positions per row (sent together with OK); a
// right-click offers member information, expelling, a party invitation and
// leaving. The tab works on its own copy of the member list, so every row,
// pick and menu entry is checked against that copy.
#include <map>
#include <string>
#include <vector>

#include "data/tables/guild_info.h"
#include "windows/social/guild/guild_wnd.h"

class UIBitmapButton;
class UIScrollBar;
class UIStaticText;

namespace guild_members {

constexpr int kRows = 5, kRowHeight = 35, kFirstRowTop = 81, kLabelTop = 63;
// The pick list's height for n positions: 16 a row, at most 80.
int PickListHeight(int positions);
// The job text of a member: the job's name, or for services 5, 6 and 12 the
// message text that names that job (by sex) when there is one.
std::string JobText(int job, int sex, int serviceType);

} // namespace guild_members

class UIGuildMemberManageWnd final : public UIGuildWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildMemberPageWnd;
    static constexpr int kCmdOk = 147, kCmdPick = 236;
    static constexpr int kMsgPicked = 39;
    // The menu's commands.
    static constexpr int kMenuInvite = 5, kMenuExpel = 16, kMenuLeave = 17, kMenuInfo = 18;
    // The mode messages the tab posts.
    static constexpr int kModeSendPositions = 103, kModeMemberInfo = 109, kModePartyInvite = 59;

    explicit UIGuildMemberManageWnd(UIWindowMgr& manager);

    int GetTabIndex() override { return 1; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The entries of the pop-up menu for the selected member (none when no
    // member is selected).
    std::vector<UIMenuItem> MenuEntries() const;
    const std::vector<GUILD_MEMBER_INFO>& Members() const { return m_members; }
    const std::map<int32_t, GUILD_MEMBER_POSITION>& PendingPositions() const { return m_pendingPositions; }
    int Selected() const { return m_list.selected; }
    UIBitmapButton* OkButton() const { return m_okButton; }
    UIBitmapButton* PickButton(int row) const { return row >= 0 && row < guild_members::kRows ? m_pickButtons[row] : nullptr; }

private:
    struct RowLabels {
        UIStaticText* name = nullptr;
        UIStaticText* position = nullptr;
        UIStaticText* job = nullptr;
        UIStaticText* memo = nullptr;
    };

    void CopyMembers();
    void Refresh();
    void SendPositions();
    void OpenPickList(UIWindow* sender);
    void TakePick(int positionId);
    void PlaceOkButton();
    void RunMenuCommand(int index);
    bool IsMaster() const;
    // The selected member, or null when the selection is outside the copy.
    const GUILD_MEMBER_INFO* SelectedMember() const;
    GUILD_MEMBER_INFO* SelectedMember();
    void Select(int entry);
    void DrawPortrait(const GUILD_MEMBER_INFO& member, int x, int y);

    guild_tabs::ListState m_list;
    std::vector<GUILD_MEMBER_INFO> m_members;
    std::map<int32_t, GUILD_MEMBER_POSITION> m_pendingPositions;
    std::vector<UIMenuItem> m_menuItems;
    RowLabels m_rows[guild_members::kRows];
    UIBitmapButton* m_pickButtons[guild_members::kRows] = {};
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    int32_t m_expelTarget[3] = {};
    int m_menuX = 0, m_menuY = 0;
};
