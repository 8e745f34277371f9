#pragma once
// What several packet groups do with a line received: the administrator's
// chat log while chat auto-save is on, and the notice balloon.
#include <cstdint>
#include <string>

class UITransBalloonText;
class UIWindow;

namespace game {

struct PacketContext;

// The line goes to the administrator's chat log while chat auto-save is on.
void LogReceivedChat(PacketContext& context, const std::string& text);
// The notice balloon (made when missing, stamped now) shows the text
// centred over a 640-wide middle at y = 51; a font height of 0 or less is
// the default one, a huge one is held to what a screen can show.
// The notice balloon, made when missing (null when it cannot be made).
UITransBalloonText* NoticeBalloon(PacketContext& context);
void ShowNoticeBalloon(PacketContext& context, const std::string& text, int fontHeight, uint32_t colour);

// The broadcast balloon at the top of the screen, made when missing and
// stamped now (null when it cannot be made).
UITransBalloonText* BroadcastBalloon(PacketContext& context);
// The x that centres a balloon over a 640-wide middle of the screen.
int TopBalloonX(PacketContext& context, const UIWindow& balloon);
// One colour for the whole text, at the top of the screen.
void SetTopBalloonText(PacketContext& context, UITransBalloonText& balloon, const std::string& text, uint32_t colour);

} // namespace game
