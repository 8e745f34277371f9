/*
 * Builds each list of pending ids on first call and returns that same object from then on.
 */
#include "windows/social/chat/chat_window_pending.h"

PendingRoutes& PendingChatWindowCommands() {
    static PendingRoutes pending("chat window command", PendingRoutes::Format::Decimal, {156, 165, 321, 337});
    return pending;
}

PendingRoutes& PendingChatWindowMessages() {
    static PendingRoutes pending("chat window message", PendingRoutes::Format::Decimal, {116, 117, 118});
    return pending;
}
