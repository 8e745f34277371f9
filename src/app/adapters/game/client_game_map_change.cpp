// The windows a map change reaches: the wait window and the modal box.
#include "app/adapters/game/client_game_neighbours.h"
#include "login/wait_wnd.h"
#include "ui/manager/ui_window_mgr.h"

void ClientGameWindows::ShowWaitWindow(const std::string& text) {
    if (auto* wait = dynamic_cast<UIWaitWnd*>(m_mgr.OpenWindowById(UIWaitWnd::kWindowId))) wait->SetMessage(text.c_str());
}

void ClientGameWindows::EndModalBox(int result) { m_mgr.m_modalResult = result; }
