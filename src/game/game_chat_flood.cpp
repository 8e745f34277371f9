// The flood control of normal speech: a history of the last eleven lines
// finds bursts and near-identical lines, and the client asks the server for
// a chat ban of its own player when the user floods. The line is sent in
// every case.
#include <algorithm>
#include <vector>

#include "actors/player.h"
#include "game/game_chat_text.h"
#include "game/game_mode.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

constexpr size_t kSimilarMinBytes = 7, kBufferBytes = 247, kFastLineBytes = 20;
constexpr uint32_t kBurstMs = 10000, kFastMs = 30000, kSimilarMs = 30000, kStrikeSpanMs = 90000;
constexpr int kStrikesBeforeBan = 3, kSimilarPerStrike = 3, kLastSlot = 10;
constexpr uint32_t kFastColour = 0x6E96FF, kRed = 0xFF;
constexpr int kChantTexts[] = {790, 791, 792, 793};
constexpr int kChantRefusedText = 2015;
constexpr int kDeadState = 3;

// The line and the four near-identical forms a flooder types: its last two
// bytes or last byte once more, or one or two bytes fewer.
std::vector<std::string> SimilarForms(const std::string& line) {
    std::vector<std::string> forms;
    if (line.size() < kSimilarMinBytes) return forms;
    const size_t n = line.size();
    for (std::string form : {line + line.substr(n - 2), line + line.substr(n - 1), line.substr(0, n - 1),
                             line.substr(0, n - 2)})
        if (form.size() < kBufferBytes) forms.push_back(std::move(form));
    forms.push_back(line);
    return forms;
}

} // namespace

void CGameMode::CheckChatFlood(const std::string& line) {
    const uint32_t now = m_clock.NowMs();
    const std::vector<std::string> forms = SimilarForms(line);
    AddToChatHistory(line, now);
    const bool full = !m_chatHistory[kLastSlot].empty();
    const int newest = full ? kLastSlot : m_chatHistoryCount - 1;

    int similar = 0;
    for (int i = 0; i <= newest; ++i) {
        if (i == kLastSlot) {
            const uint32_t since = now - m_chatHistoryTime[0];
            const bool allLong = std::all_of(m_chatHistory.begin(), m_chatHistory.begin() + kLastSlot,
                                             [](const std::string& s) { return s.size() >= kFastLineBytes; });
            if (since < kBurstMs && since != 0) {
                RequestSelfChatBan();
                m_floodStrikeCount = 0;
                break;
            }
            if (since < kFastMs && since != 0 && allLong) {
                m_chat.ChatUiMessage(ui_msg::kChatLine, "TOO FAST CHATTING!", kFastColour, 0);
                RequestSelfChatBan();
                m_floodStrikeCount = 0;
            }
            CheckGuardianChant();
        }
        const std::string& slot = m_chatHistory[size_t(i)];
        if (forms.empty() || std::find(forms.begin(), forms.end(), slot) == forms.end()) continue;
        if (now - m_chatHistoryTime[size_t(i)] >= kSimilarMs || now == m_chatHistoryTime[0]) continue;
        if (++similar < kSimilarPerStrike) continue;
        RecordFloodStrike(now);
        break;
    }
}

// Slots 0 to 10 fill in turn; once all eleven hold a line, each new line
// moves the others down by one and takes slot 10.
void CGameMode::AddToChatHistory(const std::string& line, uint32_t now) {
    if (!m_chatHistory[kLastSlot].empty()) {
        std::move(m_chatHistory.begin() + 1, m_chatHistory.end(), m_chatHistory.begin());
        std::move(m_chatHistoryTime.begin() + 1, m_chatHistoryTime.end(), m_chatHistoryTime.begin());
        m_chatHistory[kLastSlot] = line;
        m_chatHistoryTime[kLastSlot] = now;
        return;
    }
    const int slot = m_chatHistoryCount;
    m_chatHistory[size_t(slot)] = line;
    m_chatHistoryTime[size_t(slot)] = now;
    m_chatHistoryCount = std::min(m_chatHistoryCount + 1, kLastSlot);
}

// Three strikes within 90 seconds ask for the ban.
void CGameMode::RecordFloodStrike(uint32_t now) {
    if (m_floodStrikeCount == kStrikesBeforeBan) {
        m_floodStrikeTime[0] = m_floodStrikeTime[1];
        m_floodStrikeTime[1] = m_floodStrikeTime[2];
        m_floodStrikeCount = 2;
    }
    m_floodStrikeTime[size_t(m_floodStrikeCount)] = now;
    if (m_floodStrikeCount >= 2 && m_floodStrikeTime[2] - m_floodStrikeTime[0] < kStrikeSpanMs) {
        RequestSelfChatBan();
        m_floodStrikeCount = 0;
    } else if (m_floodStrikeCount < kStrikesBeforeBan) {
        ++m_floodStrikeCount;
    }
}

// A Talve novice who said the guardian's three lines asks for the guardian,
// unless the level already passed it.
void CGameMode::CheckGuardianChant() {
    const int job = g_session.GetDisplayJob();
    if (!IsAnyTalveNoviceJob(job)) return;
    const std::string t1 = m_client.MsgStr(kChantTexts[0]);
    const std::string t2 = m_client.MsgStr(kChantTexts[1]) + " " + g_session.GetPlayerName() + m_client.MsgStr(kChantTexts[2]);
    const std::string t3 = m_client.MsgStr(kChantTexts[3]);
    if (m_chatHistory[7] != t1 || m_chatHistory[8] != t2 || m_chatHistory[9] != t3) return;
    if (m_world && m_world->m_player && m_world->m_player->m_state == kDeadState) return;
    const int level = g_session.m_level;
    if ((CSession::IsTalveNoviceJob(job) && level >= 99) || (CSession::IsExpandedTalveNoviceJob(job) && level >= 160)) {
        ShowChatLine(m_client.MsgStr(kChantRefusedText), kRed, false);
        return;
    }
    SendChatPacket(game::FixedPacket(0x01ED, {}));
}
