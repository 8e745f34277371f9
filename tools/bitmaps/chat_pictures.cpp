#include "bitmaps/control_pictures.h"

// The chat window's pictures: the input bar's strip and grip, the whisper
// list button and the small buttons of the title strip; a chat room title's
// icons. The title strip's
// buttons are as small as the tree view's icons, whose "_b" pictures of
// "battle_option" and "wnd_mini" they share.
namespace bitmaps {

void AddChatWindowPictures(std::vector<ControlPicture>& out) {
    constexpr int kBarWidth = 600, kBarHeight = 24;  // the input bar under the history
    constexpr int kGrip = 6;                         // the input bar's corner grip
    constexpr int kListButtonWidth = 11, kListButtonHeight = 16;
    constexpr int kTitleButton = 9;
    out.push_back({"basic_interface\\dialog_bg.bmp", kBarWidth, kBarHeight, 0x3A3F4A});
    out.push_back({"basic_interface\\dialog_mid.bmp", kGrip, kGrip, 0x8E8E8E});
    for (int state = 0; state < 3; ++state)
        out.push_back({"basic_interface\\dialog_btn" + std::to_string(state) + ".bmp", kListButtonWidth,
                       kListButtonHeight, 0x5A6E8C + uint32_t(state) * 0x101010});
    struct Button {
        const char* name;
        uint32_t colour;
        bool hasPressed;  // false: the "_b" picture is the tree view's
    } buttons[] = {
        {"battle_option", 0x4C7AB0, false},
        {"battle_option2", 0xB07A4C, true},
        {"wnd_mini", 0x4CB07A, false},
        {"stickoff", 0x9A4CB0, true},
        {"stickon", 0x4CA0B0, true},  // a separate chat window's button back into the chat window
    };
    // The chat mode and window lock marks at the title strip's right.
    constexpr int kMark = 12;
    out.push_back({"basic_interface\\chatmode_on.bmp", kMark, kMark, 0x58B05A});
    out.push_back({"basic_interface\\chatmode_off.bmp", kMark, kMark, 0x6A6A6A});
    out.push_back({"basic_interface\\unlock_dragwnd.bmp", kMark, kMark, 0xC8A040});
    out.push_back({"basic_interface\\lock_dragwnd.bmp", kMark, kMark, 0x8C6A2A});
    // The icons of a chat room's title over its owner: open to all, or
    // behind a password.
    constexpr int kRoomIcon = 24;
    out.push_back({"chat_open.bmp", kRoomIcon, kRoomIcon, 0x4C8AB0});
    out.push_back({"chat_close.bmp", kRoomIcon, kRoomIcon, 0x8C6A2A});
    for (const Button& button : buttons) {
        const std::string base = std::string("basic_interface\\") + button.name;
        out.push_back({base + ".bmp", kTitleButton, kTitleButton, button.colour});
        out.push_back({base + "_a.bmp", kTitleButton, kTitleButton, button.colour + 0x202020});
        if (button.hasPressed) out.push_back({base + "_b.bmp", kTitleButton, kTitleButton, button.colour - 0x202020});
    }
}

} // namespace bitmaps
