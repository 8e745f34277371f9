#pragma once
// The message effects the game mode makes, set up but not yet in a world:
// each create kind has its sprite and action files, the action played and
// the behaviour kind of CMsgEffect; emotions and coloured texts are made
// the same way.
#include <cstdint>

#include "actors/msg_effect.h"

namespace game {

struct MsgEffectLook {
    MSG_EFFECT_SPRITES sprites;
    int action = 0;
    int behaviour = 0;
};

// The look of a create kind; kinds without a row of their own get the
// plain "msg" picture with action 0 and behaviour 0.
MsgEffectLook MsgEffectLookOf(int kind);
// The kind has a row of its own.
bool IsMsgEffectKind(int kind);

// A new message effect of the kind over the owner at `position`, told its
// owner and behaviour (message 22), its drawn flag, then its place and
// look (message 14).
CMsgEffect* MakeMsgEffect(int kind, const float position[3], int32_t ownerId, uint8_t drawn);
// The rising text in a colour (0xAARRGGBB).
CMsgEffect* MakeColorMsgEffect(const float position[3], uint32_t colour, int32_t ownerId);
// An emotion bubble playing `action` once.
CMsgEffect* MakeEmotionEffect(const float position[3], int action, int32_t ownerId);

} // namespace game
