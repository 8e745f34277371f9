#pragma once
// The UI messages: the numbered events the packet handlers, modes and
// windows report to the window manager (UIWindowMgr::DispatchUiMessage),
// which forwards each to the windows that care. Not a window's own
// message: those go to one window through its SendMsg.
namespace ui_msg {

enum UiMessage : int {
    // A chat line: a the text, b its colour (0: white), c the channel, d
    // extra. It waits for the chat window when there is none.
    kChatLine = 1,
    kChatNotice = 2,         // a: the notice, to the chat window
    kShowChat = 3,           // shows the chat window
    kLoadingProgress = 4,    // a: the loading window's progress
    kChatRoomLine = 5,       // a: the text, b: its colour, to the chat room
    kSaveChatLog = 6,        // the chat window's log to a file
    kSaveChatRoomLog = 7,    // the chat room's log to a file
    kImeCandidatesOpen = 8,  // a, b: the IME's candidate list, opening its window
    kImeCandidatesChange = 9,
    kImeCandidatesClose = 10,
    kOpenWhisper = 14,       // a: the name, b: the mark, c: the id code; answers the window
    kCursorAction = 15,      // a: the cursor's action
    kCursorFrame = 16,       // a: the cursor's frame
    kChatLineAlt = 19,       // a chat line to the chat window's other list
};

} // namespace ui_msg
