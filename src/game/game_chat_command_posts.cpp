// Chat commands that post another mode message, play an emotion or send a
// packet of their own.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "game/game_chat_text.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "session/session.h"

namespace {

// What a posted message carries as its first argument.
enum class Arg { Value, Text, Number, NegNumber };

// ProcessChatCommand tries the three handlers here in turn, messages first, then emotions, then
// packets, and the first to return true ends the search. A command that needs one message with one
// argument is a row of kPosts; the others have a case of their own. True means the id is known,
// even when the typed text led to nothing being sent. Text travels as a borrowed pointer inside an
// integer argument.
struct PostRow {
    int command, message;
    Arg arg;
    int value;
};

// The table is searched before the switch in PostCommandMessage, so a row hides a case with the
// same id. Command 90 sends message 7 with 2; rows other than Arg::Value ignore the last column.
constexpr PostRow kPosts[] = {
    {1, 7, Arg::Value, 0}, {87, 7, Arg::Value, 1}, {90, 7, Arg::Value, 2}, {91, 7, Arg::Value, 3},
    {102, 7, Arg::Value, 4}, {103, 7, Arg::Value, 5}, {4, 14, Arg::Value, 0}, {5, 15, Arg::Value, 0},
    {6, 32, Arg::Value, 0}, {24, 48, Arg::Value, 0}, {26, 58, Arg::Text, 0}, {27, 61, Arg::Value, 0},
    {28, 62, Arg::Text, 0}, {43, 75, Arg::Value, 0}, {48, 91, Arg::Text, 0}, {55, 112, Arg::Text, 0},
    {56, 106, Arg::Text, 0}, {61, 142, Arg::Value, 0}, {62, 142, Arg::Value, 1}, {88, 144, Arg::Value, 64},
    {93, 155, Arg::Number, 0}, {94, 155, Arg::NegNumber, 0}, {95, 156, Arg::Text, 0}, {96, 157, Arg::Text, 0},
    {97, 158, Arg::Text, 0}, {98, 159, Arg::Text, 0}, {101, 162, Arg::Text, 0}, {142, 178, Arg::Text, 0},
    {143, 179, Arg::Text, 0}, {145, 284, Arg::Value, 0}, {146, 284, Arg::Value, 1}, {151, 284, Arg::Value, 2},
    {160, 284, Arg::Value, 3}, {162, 190, Arg::Value, 0}, {183, 59, Arg::Text, 0}, {195, 262, Arg::Text, 0},
    {199, 266, Arg::Text, 0}, {210, 283, Arg::Text, 0}, {215, 287, Arg::Value, 0},
};

// Emotion commands: a run of command ids and the emotion of its first.
struct EmotionRun {
    int first, last, emotion;
};
// Both ends of a run belong to it, and the runs must not overlap, since the first match wins.
// Command 82 lies in 80 to 85 and gives 28 + 82 - 80 = 30.
constexpr EmotionRun kEmotions[] = {
    {29, 41, 0}, {79, 79, 14}, {66, 78, 15}, {80, 85, 28}, {122, 133, 36}, {153, 158, 52},
    {170, 170, 65}, {174, 179, 68}, {186, 192, 74},
};
constexpr int kDice = 159, kFirstDiceFace = 58, kDiceFaces = 6;

// The pointer is good only while the string lives. A temporary made from a literal lasts until the
// end of the statement with the SendMsg call.
intptr_t TextArg(const std::string& text) { return reinterpret_cast<intptr_t>(text.c_str()); }

} // namespace

bool CGameMode::PostCommandMessage(int id, const std::string (&args)[3]) {
    const auto row = std::find_if(std::begin(kPosts), std::end(kPosts), [id](const PostRow& r) { return r.command == id; });
    if (row != std::end(kPosts)) {
        const int number = SaturatingAtoi(args[0].c_str());
        // The number is widened before the minus sign, so that with a 64-bit intptr_t even the
        // lowest int can be negated. With "5" typed, command 93 sends 5 and command 94 sends -5.
        const intptr_t a1 = row->arg == Arg::Text ? TextArg(args[0]) : row->arg == Arg::Number ? number
                          : row->arg == Arg::NegNumber ? -intptr_t(number) : row->value;
        SendMsg(row->message, a1);
        return true;
    }
    switch (id) {
    case 25:
        // The name must match exactly, case included. The loop ends right after the send, and an
        // unknown name sends nothing.
        for (const auto& [actorId, name] : m_actorNameCache)
            if (name == args[0]) {
                SendMsg(mode_msg::kTradeRequest, actorId);
                break;
            }
        return true;
    case 44: {
        std::string word = args[0];
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 127 can be in a plain char.
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (word == "on" || word == "off") SendMsg(85, word == "on" ? 1 : 0);
        return true;
    }
    case 49:
        SendMsg(mode_msg::kMapMove, TextArg(args[0]), SaturatingAtoi(args[1].c_str()), SaturatingAtoi(args[2].c_str()));
        return true;
    case 57: case 213:
        // The group chat sender reads the stored line and takes no text argument, so the typed
        // text has to be stored before the message goes out.
        m_chat.SetChatMsg(args[0]);
        SendMsg(id == 57 ? kMsgGuildChat : kMsgClanChat);
        return true;
    case 63:
        SendMsg(143, SaturatingAtoi(args[0].c_str()), SaturatingAtoi(args[1].c_str()), SaturatingAtoi(args[2].c_str()));
        return true;
    case 184: SendMsg(mode_msg::kEquipDisplay, g_session.m_equipOpenToOthers ? 0 : 1); return true;
    case 148:
        for (int i = 0; i < 32; ++i) SendMsg(mode_msg::kTextCommand, TextArg("LEVEL"));
        return true;
    case 149:
        for (int i = 0; i < 5; ++i) {
            SendMsg(mode_msg::kTextCommand, TextArg("SPPOINT"));
            SendMsg(mode_msg::kTextCommand, TextArg("JOBLEVEL"));
        }
        return true;
    default: return false;
    }
}

bool CGameMode::PostEmotionCommand(int id) {
    if (id == kDice) {
        // The remainder is 0 to 5, so the emotion is 58 to 63, a range that no run of kEmotions
        // reaches.
        SendMsg(mode_msg::kEmotion, kFirstDiceFace + std::rand() % kDiceFaces);
        return true;
    }
    for (const EmotionRun& run : kEmotions)
        if (id >= run.first && id <= run.last) {
            SendMsg(mode_msg::kEmotion, run.emotion + id - run.first);
            return true;
        }
    return false;
}

bool CGameMode::SendCommandPacket(int id, const std::string (&args)[3]) {
    switch (id) {
    case 15: SendChatPacket(game::FixedPacket(0x00D3, {})); return true;
    case 16: case 17:
        m_whisperSettingPending = 1;
        if (id == 17) g_session.ClearIgnoredWhisperNames();
        SendChatPacket(game::FixedPacket(0x00D0, {{1, id == 17 ? 1u : 0u}}));
        return true;
    case 18: case 19: SendWhisperBlock(args[0], id == 19); return true;
    case 181: case 182: SendChatPacket(game::FixedPacket(0x02C8, {{1, id == 182 ? 1u : 0u}})); return true;
    default: return false;
    }
}
