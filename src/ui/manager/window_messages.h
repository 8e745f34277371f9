#pragma once
// The window messages many windows answer alike: the numbers of a window's
// SendMsg that the session, the packet handlers and other windows send to a
// window found by its id (window_id.h). A window's other messages are its
// own: its header names them. This list only names the numbers, so it needs
// nothing and the session may include it too.
namespace window_msg {

enum WindowMessage : int {
    kReread = 23,   // reads again what it lists from the session: items, skills, members, quests, slots
    kRefresh = 60,  // reads again the values it shows
};

} // namespace window_msg
