/*
 * Tells the window registry how to build each guild window and takes those entries out again.
 * RegisterGuildWindows stores one small constructor function under each window id, and the
 * manager's windows are then made by id. UnregisterGuildWindows walks kIds, so that table and the
 * registrations have to name the same ids. UIGuildWnd::SwitchTab also asks the registry whether a
 * tab can be built before it closes the open one.
 */
#include "windows/social/guild/guild_windows.h"

#include "ui/manager/ui_window_registry.h"
#include "windows/social/guild/create_guild_wnd.h"
#include "windows/social/guild/guild_ban_reason_wnd.h"
#include "windows/social/guild/guild_helper_wnd.h"
#include "windows/social/guild/guild_member_wnd.h"
#include "windows/social/guild/guild_tip_wnd.h"
#include "windows/social/guild/guild_banished_wnd.h"
#include "windows/social/guild/guild_notice_wnd.h"
#include "windows/social/guild/guild_position_wnd.h"
#include "windows/social/guild/guild_total_info_wnd.h"
#include "windows/social/guild/guild_info_wnd.h"
#include "windows/social/guild/guild_skill_wnd.h"

namespace {

// Each id registered below has its place here. An id missing from this table would stay registered
// after UnregisterGuildWindows, with a constructor that still points to the manager.
constexpr int kIds[] = {window_ids::kGuildMemberPageWnd, window_ids::kGuildLeaveReasonWnd,
                        window_ids::kGuildBanReasonWnd,  window_ids::kGuildHelperWnd,
                        window_ids::kCreateGuildWnd,     window_ids::kGuildTipWnd,
                        window_ids::kCreateGuild2Wnd,    window_ids::kGuildPositionPageWnd,
                        window_ids::kGuildBanishedPageWnd, window_ids::kGuildNoticePageWnd,
                        window_ids::kGuildTotalInfoPageWnd,
                        window_ids::kGuildInfoPageWnd,     window_ids::kGuildSkillPageWnd};

} // namespace

void RegisterGuildWindows(UIWindowMgr& manager) {
    // The constructors outlive this call, so they capture this pointer by value. The manager has
    // to live until they are unregistered.
    UIWindowMgr* mgr = &manager;
    // The constructor receives the id being opened; it is ignored wherever a class serves a single
    // id.
    RegisterWindowConstructor(window_ids::kGuildMemberPageWnd,
                              [mgr](int) -> UIWindow* { return new UIGuildMemberManageWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildLeaveReasonWnd,
                              [mgr](int) -> UIWindow* { return new UIGuildLeaveReasonDescWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildBanReasonWnd,
                              [mgr](int) -> UIWindow* { return new UIGuildBanReasonDescWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildHelperWnd, [mgr](int) -> UIWindow* { return new UIGuildHelperWnd(*mgr); });
    // One class serves both ids, so the id passed in at opening picks the mode: kCreateGuild2Wnd
    // gives true, kCreateGuildWnd false.
    for (int id : {window_ids::kCreateGuildWnd, window_ids::kCreateGuild2Wnd})
        RegisterWindowConstructor(id, [mgr](int made) -> UIWindow* {
            return new UICreateGuildWnd(*mgr, made == window_ids::kCreateGuild2Wnd);
        });
    RegisterWindowConstructor(window_ids::kGuildTipWnd, [mgr](int) -> UIWindow* { return new UIGuildTipWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildPositionPageWnd,
                              [mgr](int) -> UIWindow* { return new UIGuildPositionManageWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildBanishedPageWnd,
                              [mgr](int) -> UIWindow* { return new UIGuildBanishedMemberWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildNoticePageWnd, [mgr](int) -> UIWindow* { return new UIGuildNoticeWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildTotalInfoPageWnd,
                              [mgr](int) -> UIWindow* { return new UIGuildTotalInfoWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildInfoPageWnd,
                              [mgr](int) -> UIWindow* { return new UIGuildInfoManageWnd(*mgr); });
    RegisterWindowConstructor(window_ids::kGuildSkillPageWnd, [mgr](int) -> UIWindow* { return new UIGuildSkillWnd(*mgr); });
}

void UnregisterGuildWindows() {
    // After this, HasWindowConstructor should find no guild tab, and SwitchTab would leave the
    // open tab in place.
    for (int id : kIds) UnregisterWindowConstructor(id);
}
