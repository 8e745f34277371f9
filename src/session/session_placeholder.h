#pragma once
// Placeholder for the session object until the session subsystem is built:
// only what start-up, the window and the mouse read of it. Options are
// not loaded from or saved to the option files yet; every option reads as
// its default.
#include <string>

#include "session/session_data_tables.h"

// The game data tables' part of the session (the Lua bridge, party
// booking, map type, guild money, word tables) is SessionDataTables.
class CSession : public SessionDataTables {
public:
    // Writes the program folder as "QvnPath" under the user's key and resets the state.
    void Init(const std::string& programFolder);
    // Seeds the random generator and loads the options.
    void StartUp();
    void LoadOptions();
    void SaveOptions() {}
    int GetOptionValue(const char* name, int defaultValue) const;

    bool m_isFullScreen = false;
    int m_width = 640, m_height = 480, m_bitsPerPixel = 16;
    bool m_isMouseExclusive = true;
    bool m_isLetterKeyShortcutOn = false;
    bool m_isLetterKeyShortcutPaused = false;
};

extern CSession g_session;

// Sets the sprite halving flags from the sprite quality option
// "SPRITEMODE": 0 halves width and height, 1 height only, any other value
// keeps sprites at full size.
void ApplySpriteMode(int spriteMode);
