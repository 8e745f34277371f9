/*
 * Connects the data tables and the Lua bridge to the running client through interface slots. Small
 * adapters pass each request on to the message boxes, the current mode, the word filter or the
 * sound manager. InstallClientDataNeighbours fills the data slots and then has
 * InstallClientTableNeighbours fill those of the game tables; the uninstall function sets the
 * slots to null.
 */
#include "app/data_neighbours.h"

#include "data/lua/message_table_text.h"
#include "effects/effect_tool_data.h"
#include "navigation/move_map_service_info.h"
#include "platform/window/process_backend.h"
#include "session/session.h"
#include "app/adapters/data/client_game_mode_data.h"
#include "app/adapters/data/client_table_windows.h"
#include "shell/error_msg_box.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/sound/sound_mgr.h"
#include "text/word_filter.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/social/party/seek_party_list_wnd.h"
#include "windows/quest/entry_queue_list.h"

void DesktopDialogs::MessageBox(const std::string& caption, const std::string& text)
{
    // The backend takes the text before the caption, the reverse of this method's order.
    platform::ShowProcessMessageBox(text, caption, platform::MessageBoxButtons::Ok,
                                    platform::MessageBoxIcon::None, /*owned=*/false);
}

void DesktopDialogs::ErrorBox(const std::string& text) { ErrorMsgBox(text); }

void CurrentModeRequests::SendModeMessage(int msg, intptr_t a, intptr_t b, intptr_t c, intptr_t d)
{
    // With no current mode the message is dropped, not kept for a later one.
    if (g_modeMgr.m_curMode)
        g_modeMgr.m_curMode->SendMsg(msg, a, b, c, d);
}

std::string FilterWordMask::MaskBadWords(const std::string& text)
{
    // The filter masks in place, so it works on a copy and the caller's text stays as it was.
    std::string masked = text;
    if (g_badWordFilter.HasBadWord(masked.c_str()))
        g_badWordFilter.MaskBadWords(masked);
    return masked;
}

void SoundMgrWaves::PlayWave(const std::string& name, float x, float y, float z, float maxDistance,
                             float minDistance, float volume)
{
    // Both distances are cut to whole numbers toward zero: 250.9 is passed on as 250.
    if (g_soundMgr)
        g_soundMgr->PlayWave(name.c_str(), x, y, z, int(maxDistance), int(minDistance), volume);
}

void InstallClientTableNeighbours()
{
    // Static, because the slots are given addresses that must stay valid after this function
    // returns.
    static FilterWordMask wordMask;
    static ClientTableWindows windows;
    static SeekPartyListLink seekPartyList(g_windowMgr);  // window 169 as the booking manager asks it
    static SoundMgrWaves wavePlayer;
    // One session object fills three slots, each under a different interface.
    shell::Install<ISessionWords>(&g_session);
    shell::Install<ISessionLua>(&g_session);
    shell::Install<IGuildSession>(&g_session);
    shell::Install<IWordMask>(&wordMask);
    shell::Install<ITableWindows>(&windows);
    shell::Install<ISeekPartyListWindow>(&seekPartyList);
    shell::Install<IWavePlayer>(&wavePlayer);
}

void InstallClientDataNeighbours()
{
    static DesktopDialogs dialogs;
    static MessageTableText text;
    static CurrentModeRequests modeRequests;
    static ClientGameModeData gameMode;
    static EffectMgrParams effectParams;  // the effect-tool setters reach the tool effects
    InstallDataNeighbours(
        {dialogs, text, modeRequests, gameMode, g_session, effectParams, EntryQueueList(),
         CDidezMoveMapServiceInfo::Instance()});
    InstallClientTableNeighbours();
}

void UninstallClientDataNeighbours()
{
    // Each interface has its own slot, so each is emptied by name; an interface added to the
    // install functions needs its line here too.
    shell::Install<IDataDialogs>(nullptr);
    shell::Install<IDataText>(nullptr);
    shell::Install<IModeRequests>(nullptr);
    shell::Install<IGameModeData>(nullptr);
    shell::Install<ISkillLists>(nullptr);
    shell::Install<IEffectParams>(nullptr);
    shell::Install<IEntryQueue>(nullptr);
    shell::Install<IMoveMapServiceLists>(nullptr);
    shell::Install<ISessionWords>(nullptr);
    shell::Install<ISessionLua>(nullptr);
    shell::Install<IGuildSession>(nullptr);
    shell::Install<IWordMask>(nullptr);
    shell::Install<ITableWindows>(nullptr);
    shell::Install<ISeekPartyListWindow>(nullptr);
    shell::Install<IWavePlayer>(nullptr);
}
