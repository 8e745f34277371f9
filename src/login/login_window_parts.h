#pragma once
// Small pieces the login windows share: their folders, the button sound, and
// the mode messages and deletions they ask of the window services.
#include <cstdint>

#include "login/login_messages.h"
#include "login/login_neighbours.h"  // box kinds and answers
#include "ui/manager/ui_message_box.h"  // AddPictureButton
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

class UIWindow;

namespace login {

// Folders below the interface folder (AddPictureButton adds that one).
#define QV_LOGIN_SUBFOLDER "login_interface\\"
#define QV_BASIC_SUBFOLDER "basic_interface\\"

// "버튼소리.wav" in the client's code page.
inline constexpr char kButtonSound[] = "\xb9\xf6\xc6\xb0\xbc\xd2\xb8\xae.wav";

inline constexpr int kModeQuit = login_msg::kQuit;
// The Yes/No question before the program ends.
inline constexpr int kExitQuestion = 17;

inline void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

inline void QueueDelete(UIWindow* window) {
    if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(window);
}

} // namespace login
