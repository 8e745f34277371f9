#pragma once
// The list window (id 2) the login uses for every choice from a list: the
// connection, the sub-connection, the server and the map. OK sends the
// chosen row to the login mode with the mode message it was given and
// remembers the row under the settings name it was given. A choice outside
// the list sends nothing.
#include <string>

#include "login/login_options.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIServerListBox;
class UIButton;

namespace login {

class ILoginWindowClient;

class UISelectServerWnd : public UIFrameWnd {
public:
    static constexpr int kId = window_ids::kSelectServerWnd;
    static constexpr int kOk = 147, kCancel = 148, kExit = 184, kReplay = 363;
    // UI messages: the mode message and remembered name (80), select the
    // remembered row (40), move the exit button in (89).
    static constexpr int kMsgSetChoice = 80, kMsgSelectRemembered = 40, kMsgPlaceExit = 89;

    explicit UISelectServerWnd(ILoginWindowClient& client);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // A row and its hover text.
    void AddItem(const std::string& item, const std::string& balloon);
    // The selected row, -1 when none is.
    int SelectedRow() const;

    UIServerListBox* m_list = nullptr;
    UIButton* m_exitButton = nullptr;
    int m_choiceMsg = 0;
    std::string m_choiceName;
    int m_remembered = 0;

private:
    void Ok();
    ILoginWindowClient& m_client;
    CLoginOptions m_options;
};

} // namespace login
