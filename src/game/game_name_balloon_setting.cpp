// Where the name balloon sits, kept per server: "POS" under
// "NameBaloon\<server>" of the program's settings. The server's name comes
// from the account server, so it is made one safe key component first.
#include "game/game_mode.h"
#include "files/server_key_name.h"
#include "session/session.h"

namespace {
constexpr int32_t kBelow = 0, kAbove = 1;
constexpr const char* kPosValue = "POS";

std::string NameBalloonKey() { return "NameBaloon\\" + login::SafeServerKeyName(g_session.m_serverName); }
} // namespace

void CGameMode::LoadNameBalloonPos() {
    const auto stored = m_client.ReadProgramNumber(NameBalloonKey(), kPosValue);
    if (stored) m_nameBalloonPos = *stored == uint32_t(kAbove) ? kAbove : kBelow;
}

void CGameMode::SaveNameBalloonPos() {
    m_client.WriteProgramNumber(NameBalloonKey(), kPosValue, uint32_t(m_nameBalloonPos == kAbove ? kAbove : kBelow));
}
