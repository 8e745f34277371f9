/*
 * Takes the game mode into a map. OnInit builds the world and view, shows one loading frame, loads
 * the map and then has ResetForMap put the mode's per-map state back to its starting values,
 * reopen the windows and report the map as loaded. The world's file name, stored early in
 * m_worldName, selects the minimap picture, music, background colour, fog, weather and sky
 * effects. What must outlast a map change, such as open windows and the recording state, is read
 * back from the session and the replay recorder.
 */
#include "game/game_mode.h"

#include <algorithm>
#include <cstring>

#include "game/map_tables.h"
#include "game/route_finder.h"
#include "game/social_requests.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "world/camera/view.h"
#include "world/world.h"

namespace {

constexpr uint16_t kMapLoaded = 0x007D, kSlotTableRequest = 0x08C9;
constexpr int kStatusLookKind2 = 0;  // the session keeps kinds 2, 1 and 0 in this order
constexpr uint32_t kGuardMs = 2000;
constexpr int kUiRedraw = 4;
constexpr int kMileageStateMsg = 34;
constexpr int kReplayRecordStart = 3, kReplayRecording = 2;
constexpr int kUiRecordingGoesOn = 123;
constexpr int kReplayPaused = 8, kReplayRunning = 7;
constexpr int kNoTower = -1;

// The minimap picture of a world name: its folder and the name without ".rsw".
std::string MinimapName(const std::string& worldName) {
    // Cuts the four characters of ".rsw": "xmas.rsw" gives "xmas". A name shorter than four
    // characters gives an empty stem instead of an underflowing length.
    const std::string stem = worldName.size() >= 4 ? worldName.substr(0, worldName.size() - 4) : std::string();
    // "유저인터페이스\map\" in the data's code page, as the texture cache names it.
    return "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\map\\" + stem + ".bmp";
}

} // namespace

void CGameMode::OnInit(const char* worldName) {
    InstallActorServices();  // message effects and world objects
    m_chatHistoryCount = 0;
    std::string& ownName = m_actorNameCache[g_session.m_aid];
    // Only an empty cache entry is filled, so a name already known for the user's own id is kept.
    if (ownName.empty()) ownName = g_session.GetPlayerName();
    m_minimapMarkX = m_minimapMarkY = -1;
    m_minimapMarkShown = m_copyNameOn = 0;
    RestoreStatusTimerChunk();
    g_session.m_statusLookIds[kStatusLookKind2] = -1;

    m_world = m_map.MakeWorld(*this);
    m_view = m_map.MakeView(*m_world, m_viewNeighbours);
    ShowWorldToSession(true);
    // A null name becomes an empty one, and strncpy fills the rest of the copied range with zeros,
    // so nothing of the previous map's name remains. The lines below that choose things by map
    // read this copy.
    std::strncpy(m_worldName, worldName ? worldName : "", sizeof m_worldName - 1);
    m_minimapName = MinimapName(m_worldName);
    m_frame.ClearScreen(0);
    g_session.m_weight = 0;
    g_session.m_maxWeight = 0;

    // The one frame the player sees while the map loads.
    m_windows.RemoveWallpaper();
    m_windows.CloseAllButPersistent();
    m_windows.OpenWindow(window_ids::kLoadingWnd);
    m_windows.SendMsgToAll(kUiRedraw);
    m_frame.DrawWindows();
    // Presented before Load is called, since no further frame is drawn in this method while the
    // map loads.
    m_frame.Present(*this);

    m_map.ResetCamera(*m_view);
    m_map.Load(*m_world);
    SetupCameraForMap();  // requests, scheduler and camera
    CreateMousePointer();  // message effects and world objects
    m_client.PlayMapMusic(game::ToInstanceMapName(m_worldName));
    m_backgroundColour = game::MapBackgroundColour(m_worldName);
    shell::Need<IReplayRecorder>().ResetFrameCounters();
    ApplyMapFog(g_session.m_isFog != 0);  // requests, scheduler and camera
    // Sends the map-loaded request, so it has to come after Load has returned.
    ResetForMap();

    // The ignored names live in the session and are sent again on each pass through here, after
    // the map-loaded request.
    for (const std::string& name : g_session.GetIgnoredWhisperNames()) SendWhisperBlock(name, false);
    m_frame.ResetFrameTimer();
    m_singleAttack = 0;
    m_timeFontStart = 0;
    m_adminLogLines = 0;
    m_floodStrikeCount = 0;
    std::fill(std::begin(m_headTurnTimes), std::end(m_headTurnTimes), 0u);
    const bool slotsEmpty = std::all_of(std::begin(g_session.m_slotTable), std::end(g_session.m_slotTable),
                                        [](int32_t slot) { return slot == 0; });
    // One entry that is not 0 is enough to show that the table is already there, and it is not
    // requested again.
    if (slotsEmpty) SendEmptyRequest(kSlotTableRequest);
    RestorePlaybackChunks();
    game::SocialRequests(m_packets, m_emblemRequests, m_lastChatJoinTime).AskForGuildData();
    ApplyUpsideDownView();
}

// The windows the mode keeps went with the others: nothing may still point
// at them, or a later close would delete whatever window took their place.
void CGameMode::ForgetClosedWindows() {
    m_nameBalloon = m_targetBalloon = nullptr;
    m_aimBalloon = m_aimHintBalloon = m_stateInfoWnd = nullptr;
    m_playerGauge = nullptr;
    m_noticeBalloon = nullptr;
    m_broadcastBalloon = nullptr;
}

// The order matters: old windows are closed and their pointers forgotten before new ones open, and
// the session's lists are emptied before the server hears that the map is loaded.
void CGameMode::ResetForMap() {
    HideHelpBalloon();
    m_actorInfoCache.clear();
    m_actorInfoReqTime.clear();
    m_cellMarks.clear();
    m_pickupRequested.clear();
    m_partyMarks.clear();
    m_compassMarks.clear();
    m_menuItems.clear();
    m_skillUnitIds.clear();
    m_questMarks.clear();
    m_windows.ClearSnapList();
    m_windows.CloseAllButPersistent();
    ForgetClosedWindows();
    OpenMapEntryWindows();

    m_isLooping = 1;
    SetUpPathFinding();
    m_cursorOffsetX = m_cursorOffsetY = 0.0f;
    m_isFadeInPending = 1;

    // One reading of the clock serves all the timers below, so they start from the same moment.
    const uint32_t now = m_clock.NowMs();
    m_lastClickTime = 0;
    m_hoverTargetId = m_pickedActorId = m_attackTargetId = 0;
    m_buttonReleased = 1;
    m_whisperSettingPending = m_chatJoinPending = m_tradeAddPending = 0;
    // Set back by the whole guard time so that the first item request need not wait: at 50000 the
    // stored time is 48000, and the difference of 2000 already passes the test in
    // EndDragOverWorld. Unsigned arithmetic keeps this true just after the clock starts, when the
    // subtraction wraps.
    m_itemReqTime = m_unequipReqTime = now - kGuardMs;
    m_skillUpPending = m_tradeAddCount = m_exchangeActive = 0;
    m_lastEmblemRequestTime = m_lastRedrawTime = now;
    m_tooltipStateId = -1;
    m_mapLeavePending = 0;
    m_mapLeaveTime = now;
    m_actionLocked = m_isPlayerDead = 0;
    m_serverTickReceived = 1;
    m_tickRequestTime = m_lastEmotionTime = m_lastChatJoinTime = m_lastShopViewTime = now;
    m_emotionPending = 0;
    m_lastShoutTime = m_noticeBalloonTime = now;
    m_itemUsePending = m_itemDropPending = m_statusReqPending = 0;
    m_hoverActorId = m_npcId = m_menuTargetId = 0;
    // Unlike ResetDrag, this keeps no field of the earlier drag, so the price, type, name and
    // by-name flag go as well.
    m_dragInfo = DRAG_INFO{};
    m_skillUseMode = m_skillUseId = 0;
    m_illustPos = -1;
    m_illustName.clear();
    m_lastChatLine.clear();
    m_sameChatCount = 0;
    m_serverTickCount = 0;
    m_nameBalloonPos = 0;
    LoadNameBalloonPos();
    m_itemMoveReady = 1;
    m_statRaiseQueue.fill(0);
    SendMsg(kMsgToggleGauge);
    GreetFirstEntry();

    // Emptied before the map-loaded request goes out, so nothing that arrives in answer to it is
    // wiped here.
    g_session.ClearEquipment();
    g_session.m_storageList.clear();
    g_session.m_cartList.clear();
    // A pending command names a target or a cell of the map just left, so neither companion may
    // carry one over.
    g_session.ClearHomunCommand();
    g_session.ClearMerCommand();
    ShowTipsOnce();

    SendEmptyRequest(kMapLoaded);
    SendTickRequest(true);  // requests, scheduler and camera
    m_client.ForgetWeatherEffect();
    m_client.ApplyMapWeather(m_worldName);
    StartMapEffects();
}

void CGameMode::OpenMapEntryWindows() {
    m_windows.RemoveWallpaper();
    m_windows.OpenWindow(window_ids::kBasicInfoWnd);
    m_windows.OpenWindow(window_ids::kQuestDisplayWnd);
    // The comparison is exact, with case and extension; on this one map the cash shop button stays
    // away.
    if (std::strcmp(m_worldName, "new_event.rsw") != 0) m_windows.OpenWindow(window_ids::kCashShopButtonWnd);
    if (g_session.m_openWnd137OnEntry) m_windows.OpenWindow(window_ids::kMemorialDunWnd);
    if (!shell::Need<IReplayRecorder>().IsPlaying()) m_windows.OpenWindow(window_ids::kQuickSlotWnd);
    if (g_session.m_mapInfo.m_isWindowOpen) m_windows.OpenWindow(window_ids::kSeekPartyWnd);
    if (g_session.m_isStoreSearchOpen) m_windows.OpenWindow(window_ids::kStoreSearchWnd);
    // The mileage badge comes back with the session's copy of its state
    // (shown, points, elapsed seconds, picture).
    if (const int32_t* mileage = g_session.m_mileageWords; mileage[0]) {
        // The window has to exist before it can be sent its state, so it is opened first.
        m_windows.OpenWindow(window_ids::kMileageWnd);
        m_windows.SendWindowMsg(window_ids::kMileageWnd, kMileageStateMsg, 1, mileage[1], mileage[2], mileage[3]);
    }
}

void CGameMode::StartMapEffects() {
    const std::string name = m_worldName;
    const bool effectsOn = m_client.IsWeatherEffectOn();
    if (name == "xmas_fild01.rsw" || name == "xmas.rsw") {
        if (effectsOn) m_client.StartSnow();
        else m_client.StopSnow();
    }
    if (effectsOn) {
        for (int kind : game::MapSkyKinds(name)) m_client.StartSky(kind);
        // A map has at most one tower kind, and -1 stands for none; the sky kinds above come as a
        // list that may start several effects.
        if (const int tower = game::MapTowerKind(name); tower != kNoTower) m_client.StartSky(tower);
        const int service = m_client.ServiceType();
        if ((service == 8 || service == 9) && name == "trisel.rsw") m_client.StartFireworks();
    }
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.IsPlaying()) {
        m_windows.OpenWindow(window_ids::kReplayControlWnd);
        // A playback that was paused when the map changed runs on: its control window is told
        // first, then the state goes from 8 to 7.
        if (replay.GetState() == kReplayPaused) {
            m_windows.SendWindowMsg(window_ids::kReplayControlWnd, 35);
            replay.SetState(kReplayRunning);
        }
    } else if (replay.GetState() == kReplayRecordStart) {
        // A recording that goes on over a map change: its window comes back.
        replay.SetState(kReplayRecording);
        m_windows.OpenWindow(window_ids::kReplayRecControlWnd);
        m_windows.SendWindowMsg(window_ids::kReplayRecControlWnd, kUiRecordingGoesOn);
    }
    // Runs whether or not a replay is playing or being recorded.
    shell::Need<game::IRouteFinder>().ResumeGuidance();
}
