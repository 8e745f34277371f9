#pragma once
// The guild's notice tab (tab 5, window 65): the notice's subject and nine
// lines of body in fields. The master sends a new notice once both the
// subject and a body line have been handed over (Enter or leaving the
// field); everybody can type, nobody else sends.
#include <string>

#include "windows/social/guild/guild_wnd.h"

class UIBitmapButton;
class UIEditCtrlVarId;

namespace guild_notice {

constexpr int kBodyLines = 9, kSubjectBytes = 60, kLineBytes = 120;
// The body as it goes out: every line that is not empty, each followed by
// one blank.
std::string JoinBody(const std::vector<std::string>& lines);

} // namespace guild_notice

class UIGuildNoticeWnd final : public UIGuildWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildNoticePageWnd;
    static constexpr int kCmdSend = 240, kCmdSubject = 244, kCmdBody = 245;
    static constexpr int kModeSendNotice = 118;

    explicit UIGuildNoticeWnd(UIWindowMgr& manager);

    int GetTabIndex() override { return 5; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrlVarId* SubjectEdit() const { return m_subjectEdit; }
    UIEditCtrlVarId* BodyEdit(int i) const { return i >= 0 && i < guild_notice::kBodyLines ? m_bodyEdits[i] : nullptr; }
    UIBitmapButton* SendButton() const { return m_sendButton; }

private:
    void Send();
    void PlaceSendButton();

    UIEditCtrlVarId* m_subjectEdit = nullptr;
    UIEditCtrlVarId* m_bodyEdits[guild_notice::kBodyLines] = {};
    UIBitmapButton* m_sendButton = nullptr;
    bool m_subjectTouched = false, m_bodyTouched = false;
};
