// The map's fog from the fog table, or none.
#include <cstdlib>

#include "game/game_camera.h"
#include "game/game_mode.h"
#include "session/session.h"

namespace game {

uint32_t ParseFogColour(const std::string& text) {
    uint32_t colour = 0;
    int shift = 0;
    // Reads from the last character back and stops before the first two, which are taken as a
    // prefix unchecked: "0x1A2B" gives 0x1A2B, and a text of two characters or fewer gives 0.
    for (size_t i = text.size(); i > 2; --i, shift += 4) {
        const char ch = text[i - 1];
        uint32_t digit = 0;
        if (ch >= '0' && ch <= '9') digit = uint32_t(ch - '0');
        else if (ch >= 'a' && ch <= 'f') digit = uint32_t(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F') digit = uint32_t(ch - 'A' + 10);
        // A character that is no hex digit counts as 0 but still takes its place. Digits beyond
        // the eighth are ignored, as shifting a 32-bit value by 32 or more is undefined.
        if (shift < 32) colour |= digit << shift;
    }
    return colour;
}

} // namespace game

void CGameMode::ApplyMapFog(bool on) {
    // A null row means either that fog is off or that the table has no row for this map; both
    // clear the fog.
    const TEXT_TABLE_ROW* row = on ? game::FindMapRow(g_session.m_fogTable, m_worldName) : nullptr;
    if (!row) {
        m_client.SetFog(std::nullopt);
        return;
    }
    game::FogSetting fog;
    // The row needs at least four words; atof turns one that is no number into 0.
    fog.nearFraction = float(std::atof(row->m_words[0].c_str()));
    fog.farFraction = float(std::atof(row->m_words[1].c_str()));
    fog.colour = game::ParseFogColour(row->m_words[2]);
    fog.density = float(std::atof(row->m_words[3].c_str()));
    m_client.SetFog(fog);
}
