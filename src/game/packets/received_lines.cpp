/*
 * Makes the notice and broadcast balloons on first use and fills them, and passes chat lines to
 * the log when saving is on. The balloons and their time stamps live in the context's
 * ModePacketState, so callers share one of each. Text is set before the move, because centring
 * reads the balloon's width. NoticeBalloon alone leaves the time stamp to its caller.
 */
#include "game/packets/received_lines.h"

#include <algorithm>

#include "game/game_name_services.h"
#include "game/packet_context.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "ui/balloon/ui_balloon_text.h"

namespace game {

namespace {
constexpr int kAnnounceWrapBytes = 72, kNoticeBalloonY = 51;
// The packet's font height is held to what a screen can show: a huge one
// would make the balloon's surface huge.
constexpr int kDefaultFontHeight = 12, kMaxFontHeight = 64;
} // namespace

void LogReceivedChat(PacketContext& context, const std::string& text) {
    if (g_session.m_chatAutoSave) context.mode.WriteAdminChatLog(text);
}

UITransBalloonText* NoticeBalloon(PacketContext& context) {
    ModePacketState& state = context.state;
    // A failed attempt leaves the pointer null, so the next call tries again.
    if (!state.m_noticeBalloon) state.m_noticeBalloon = context.names.MakeTransBalloon(8, 8);
    return static_cast<UITransBalloonText*>(state.m_noticeBalloon);
}

void ShowNoticeBalloon(PacketContext& context, const std::string& text, int fontHeight, uint32_t colour) {
    // Stamped before the null check, so the time changes even when no balloon can be made.
    context.state.m_noticeBalloonTime = context.clock.NowMs();
    UITransBalloonText* balloon = NoticeBalloon(context);
    if (!balloon) return;
    balloon->SetText(text.c_str(), kAnnounceWrapBytes);
    // A height of 0 becomes 12, 20 stays 20 and 500 is held to 64.
    balloon->SetFontHeight(fontHeight > 0 ? std::min(fontHeight, kMaxFontHeight) : kDefaultFontHeight);
    balloon->Move((context.names.ScreenWidth() - 640) / 2 - balloon->m_w / 2 + 320, kNoticeBalloonY);
    balloon->m_textColor = colour;
}

UITransBalloonText* BroadcastBalloon(PacketContext& context) {
    ModePacketState& state = context.state;
    state.m_broadcastBalloonTime = context.clock.NowMs();
    if (!state.m_broadcastBalloon) state.m_broadcastBalloon = context.names.MakeTransBalloon(8, 8);
    return state.m_broadcastBalloon;
}

int TopBalloonX(PacketContext& context, const UIWindow& balloon) {
    // On a screen 1024 wide, a balloon of 200 gets 192 - 100 + 320 = 412, which puts its middle at
    // 512.
    return (context.names.ScreenWidth() - 640) / 2 - balloon.m_w / 2 + 320;
}

void SetTopBalloonText(PacketContext& context, UITransBalloonText& balloon, const std::string& text, uint32_t colour) {
    balloon.SetText(text.c_str(), kAnnounceWrapBytes);
    balloon.Move(TopBalloonX(context, balloon), kNoticeBalloonY);
    balloon.m_textColor = colour;
    balloon.m_shadowColor = 0;
}

} // namespace game
