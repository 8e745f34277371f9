#pragma once
// Placeholder for the session object until the session subsystem is built:
// only what start-up, the window and the mouse read of it. Options are
// not loaded from or saved to the option files yet; every option reads as
// its default.
#include <cstdint>
#include <string>
#include <vector>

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

    // --- Job names -------------------------------------------------------
    // The name stored for `job` in the job-name table (the model file of a
    // skinned monster, for instance); empty for a job outside the table.
    // The session's own data fills the table; until then tests do.
    const std::string& GetJobName(int job) const;
    void SetJobName(int job, const std::string& name);
    std::vector<std::string> m_jobNames;
    // ---------------------------------------------------------------------
    // --- Fonts, screenshots and overlays (cursor, fades, tooltip) ---
    ~CSession();  // releases the embedded fonts
    // Seeds the random generator, loads the options and, for service type 0,
    // the nine embedded fonts (a missing one ends the process).
    void StartUp(int serviceType);
    std::string ReplaceUnderscores(const std::string& text) const;
    // 1 on a battleground map; no world is loaded yet, so never.
    int IsBattlegroundMap() const { return 0; }
    // 1 while a distortion of the upside-down kind runs.
    int IsViewUpsideDown() const;
    uint32_t m_accountId = 0;    // 0 before log-in
    std::string m_serverName;    // the server chosen at log-in
    // --- end of fonts, screenshots and overlays ---

    // --- Item descriptions (start-up's first call) ---
    // Creates the item description manager and loads "System/iteminfo.lub"
    // in the restricted table-script state. A failed load has shown its own
    // box (caption "CItemInfoMgr"); then "ItemInfo file Init" (caption
    // "Error") follows and start-up goes on with what was added.
    void CreateItemInfoMgr();
    // --- end of item descriptions ---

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
