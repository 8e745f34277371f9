/*
 * Turns a small integer, the create kind, into a ready CMsgEffect by looking up sprite file,
 * action file, action number and behaviour number in one constant table. The kind is the row's
 * position, and a kind outside the table falls back to one plain row instead of failing. Coloured
 * texts and emotions skip the table and give their own stem, action and behaviour. All three
 * makers end in the same helper, which allocates the effect and sends it two messages in a fixed
 * order. They return a bare pointer that nothing here deletes or adds to a world.
 */
#include "game/msg_effect_kinds.h"

#include <array>
#include <string>

namespace {

// The values index kFolders, so both lists must keep the same order.
enum Folder { kRoot, kEffect, kMonster };
// "이팩트\" and "몬스터\".
constexpr const char* kFolders[] = {"", "\xc0\xcc\xc6\xd1\xc6\xae\\", "\xb8\xf3\xbd\xba\xc5\xcd\\"};

// Rows are filled by position, so a reordered field would silently change the meaning of the two
// trailing ints.
struct Row {
    Folder folder;
    const char* spr;  // file stem
    const char* act;  // file stem when it differs from the sprite's
    // The action goes out with the place message, the behaviour with the owner message.
    int action, behaviour;
};

// By create kind; 15 is the plain picture every unknown kind gets.
constexpr int kPlainKind = 15;
// The index is the kind, so inserting a row shifts every later kind. The array size must equal the
// row count: missing rows would be zero-filled, and their null sprite stem would break the string
// building. Literals are split before a digit, as in "\xb9" "1", because a hex escape would
// otherwise swallow the digit.
constexpr std::array<Row, 54> kRows = {{
    {kEffect, "mvp", nullptr, 0, 2},  // 0 mvp
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9", nullptr, 0, 3},  // 1 손수레
    {kEffect, "emotion", nullptr, 8, 4},  // 2 emotion
    {kEffect, "\xbe\xf3\xc0\xbd\xb6\xaf", nullptr, 0, 5},  // 3 얼음땡
    {kEffect, "\xbe\xf3\xc0\xbd\xb6\xaf", nullptr, 1, 6},  // 4 얼음땡
    {kEffect, "smoke", nullptr, 0, 6},  // 5 smoke
    {kEffect, "Status-curse", nullptr, 0, 7},  // 6 Status-curse
    {kEffect, "Status-sleep", nullptr, 0, 8},  // 7 Status-sleep
    {kEffect, "Status-stun", nullptr, 0, 9},  // 8 Status-stun
    {kEffect, "emotion", nullptr, 10, 10},  // 9 emotion
    {kEffect, "msg", nullptr, 1, 11},  // 10 msg
    {kEffect, "msg", nullptr, 2, 12},  // 11 msg
    {kEffect, "msg", nullptr, 2, 15},  // 12 msg
    {kEffect, "msg", nullptr, 3, 17},  // 13 msg
    {kEffect, "\xb8\xc5", nullptr, 0, 18},  // 14 매
    {kEffect, "msg", nullptr, 0, 0},  // 15 msg
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "1", nullptr, 0, 3},  // 16 손수레1
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "2", nullptr, 0, 3},  // 17 손수레2
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "3", nullptr, 0, 3},  // 18 손수레3
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "4", nullptr, 0, 3},  // 19 손수레4
    {kEffect, "msg", nullptr, 1, 24},  // 20 msg
    {kEffect, "\xc5\xbb\xb3\xeb\xbc\xd5\xbc\xf6\xb7\xb9", nullptr, 0, 3},  // 21 탈노손수레
    {kEffect, "bluemsg", "msg", 2, 25},  // 22 bluemsg / msg
    {kEffect, "\xb8\xc5" "2", nullptr, 0, 18},  // 23 매2
    {kEffect, "\xb8\xc5", "\xba\xa3\xc0\xcc\xba\xf1\xb8\xc5", 0, 18},  // 24 매 / 베이비매
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9", "\xba\xa3\xc0\xcc\xba\xf1\xbc\xd5\xbc\xf6\xb7\xb9", 0, 3},  // 25 손수레 / 베이비손수레
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "1", "\xba\xa3\xc0\xcc\xba\xf1\xbc\xd5\xbc\xf6\xb7\xb9" "1", 0, 3},  // 26 손수레1 / 베이비손수레1
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "2", "\xba\xa3\xc0\xcc\xba\xf1\xbc\xd5\xbc\xf6\xb7\xb9" "2", 0, 3},  // 27 손수레2 / 베이비손수레2
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "3", "\xba\xa3\xc0\xcc\xba\xf1\xbc\xd5\xbc\xf6\xb7\xb9" "3", 0, 3},  // 28 손수레3 / 베이비손수레3
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "4", "\xba\xa3\xc0\xcc\xba\xf1\xbc\xd5\xbc\xf6\xb7\xb9" "4", 0, 3},  // 29 손수레4 / 베이비손수레4
    {kEffect, "\xc5\xbb\xb3\xeb\xbc\xd5\xbc\xf6\xb7\xb9", "\xba\xa3\xc0\xcc\xba\xf1\xc5\xbb\xb3\xeb\xbc\xd5\xbc\xf6\xb7\xb9", 0, 3},  // 30 탈노손수레 / 베이비탈노손수레
    {kRoot, "cursors", nullptr, 10, 26},  // 31 cursors
    {kMonster, "demon_vidrak", nullptr, 0, 18},  // 32 demon_vidrak
    {kMonster, "explosion", nullptr, 0, 18},  // 33 explosion
    {kMonster, "yaro", nullptr, 0, 18},  // 34 yaro
    {kMonster, "\xbf\xf6\xb1\xd7", nullptr, 0, 27},  // 35 워그
    {kEffect, "emotion", nullptr, 80, 28},  // 36 emotion
    {kEffect, "emotion", nullptr, 81, 28},  // 37 emotion
    {kEffect, "emotion", nullptr, 82, 29},  // 38 emotion
    {kEffect, "emotion", nullptr, 83, 29},  // 39 emotion
    {kEffect, "emotion", nullptr, 84, 30},  // 40 emotion
    {kEffect, "emotion", nullptr, 85, 30},  // 41 emotion
    {kMonster, "\xbf\xf6\xb1\xd7", "\xba\xa3\xc0\xcc\xba\xf1\xbf\xf6\xb1\xd7", 0, 31},  // 42 워그 / 베이비워그
    {kEffect, "shield", nullptr, 0, 32},  // 43 shield
    {kEffect, "costumebody", nullptr, 0, 33},  // 44 costumebody
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "5", nullptr, 0, 3},  // 45 손수레5
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "5\xba\xa3\xc0\xcc\xba\xf1", nullptr, 0, 3},  // 46 손수레5베이비
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "6", nullptr, 0, 3},  // 47 손수레6
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "6\xba\xa3\xc0\xcc\xba\xf1", nullptr, 0, 3},  // 48 손수레6베이비
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "7", nullptr, 0, 3},  // 49 손수레7
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "7\xba\xa3\xc0\xcc\xba\xf1", nullptr, 0, 3},  // 50 손수레7베이비
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "8", nullptr, 0, 3},  // 51 손수레8
    {kEffect, "\xbc\xd5\xbc\xf6\xb7\xb9" "8\xba\xa3\xc0\xcc\xba\xf1", nullptr, 0, 3},  // 52 손수레8베이비
    {kEffect, "OWL", nullptr, 0, 18},  // 53 OWL
}};

// These are behaviour numbers, not create kinds: row 13 of the table has behaviour 17, and no row
// uses 13 or 1.
constexpr int kRisingText = 13, kPlayOnce = 1;
constexpr int kPlainAction = 0;
constexpr const char* kMsgStem = "msg";
constexpr const char* kEmotionStem = "emotion";

// Sprite and action files share one stem here; a pair with differing stems needs a table row.
MSG_EFFECT_SPRITES EffectSprites(const char* stem)
{
    const std::string name = std::string(kFolders[kEffect]) + stem;
    return {name + ".spr", name + ".act"};
}

// The position and the sprites travel as addresses cast to integers, so both must stay alive until
// the place message returns. The owner, behaviour and drawn flag are set before that message, so
// they are already in place when it is handled.
CMsgEffect* SetUp(int behaviour, const float position[3], int32_t ownerId, uint8_t drawn,
                  const MSG_EFFECT_SPRITES& sprites, int action)
{
    auto* effect = new CMsgEffect;
    effect->SendMsg(nullptr, CMsgEffect::kMsgOwner, ownerId, behaviour);
    effect->m_drawn = drawn;
    effect->SendMsg(nullptr, CMsgEffect::kMsgPlace, reinterpret_cast<intptr_t>(position),
                    reinterpret_cast<intptr_t>(&sprites), action);
    return effect;
}

} // namespace

namespace game {

// Kind 22 gives bluemsg.spr with msg.act, action 2 and behaviour 25; kinds -1 and 54 both give row
// 15.
MsgEffectLook MsgEffectLookOf(int kind)
{
    // The range is tested on the signed value before the cast, since a negative kind would become
    // a huge index.
    const Row& row = kind >= 0 && kind < int(kRows.size()) ? kRows[size_t(kind)] : kRows[kPlainKind];
    const std::string folder = kFolders[row.folder];
    const std::string act = folder + (row.act ? row.act : row.spr) + ".act";
    return {{folder + row.spr + ".spr", act}, row.action, row.behaviour};
}

// MsgEffectLookOf hides an unknown kind behind the plain look, so this is how to tell one from a
// real 15.
bool IsMsgEffectKind(int kind)
{
    return kind >= 0 && kind < int(kRows.size());
}

CMsgEffect* MakeMsgEffect(int kind, const float position[3], int32_t ownerId, uint8_t drawn)
{
    // Kept in a local so that the sprites outlive the messages SetUp sends.
    const MsgEffectLook look = MsgEffectLookOf(kind);
    return SetUp(look.behaviour, position, ownerId, drawn, look.sprites, look.action);
}

CMsgEffect* MakeColorMsgEffect(const float position[3], uint32_t colour, int32_t ownerId)
{
    CMsgEffect* effect = SetUp(kRisingText, position, ownerId, 1, EffectSprites(kMsgStem), kPlainAction);
    // Written after both messages, so this colour replaces whatever they left in the field.
    effect->m_color = colour;
    return effect;
}

// The caller picks the action, unlike the table's emotion rows, which fix both action and
// behaviour. Action 5, for example, plays action 5 of the emotion files with behaviour 1.
CMsgEffect* MakeEmotionEffect(const float position[3], int action, int32_t ownerId)
{
    return SetUp(kPlayOnce, position, ownerId, 1, EffectSprites(kEmotionStem), action);
}

} // namespace game
