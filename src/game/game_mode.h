#pragma once
// The game mode: mode 1 of the mode manager, one object per stay on one
// map. It owns the map's world and camera, runs the fixed-step frame, takes
// the zone server's packets and turns mode messages into local actions and
// server requests. Its neighbours come in through GameNeighbours.
//
// game_mode.cpp: object, loop and leaving the map.
// game_entry.cpp: entering a map and the map-entry reset.
// game_frame.cpp: one frame and the queued stat raises.
// game_messages.cpp: the mode messages.
// game_pump.cpp: the packet pump; packets/: the packet handlers.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actors/actor_game_mode.h"  // message effects and world objects
#include "game/game_input_neighbours.h"  // world input
#include "game/game_chat_neighbours.h"  // chat out and back
#include "game/cmd_switch_table.h"  // the on/off chat commands' switches
#include "game/character_requests.h"  // NPC, skill, companion and character requests
#include "game/game_neighbours.h"
#include "game/game_session_world.h"
#include "game/game_support.h"
#include "game/game_view_neighbours.h"
#include "game/packet_unpack.h"
#include "game/pending_packets.h"
#include "game/mode_messages.h"
#include "game/pending_mode_messages.h"
#include "shell/log_once.h"
#include "game/packet_context.h"
#include "net/packet_pump.h"
#include "shell/mode.h"
#include "world/world_neighbours.h"

namespace platform {
class IClock;
}
namespace game {
struct PointerRules;  // world input
}
class CAbleToMakeEffect;
class CGameActor;
class CGameObject;
class CRenderObject;
class CMsgEffect;      // message effects and world objects
class UINameBalloonText;
class UITransBalloonText;
struct ITEM_INFO;
struct QUEST_STATE_INFO;
class CQvnConnection;
class CView;
class CWorld;
class UIWindow;
struct SKILL_INFO;
struct SKILL_ACTION_INFO;  // skill hits

// Fixed steps due in the current frame; the camera, effects and actor
// visuals scale their per-frame work by it.
extern int g_ticksThisFrame;
// The cell in which the user enters the map, set by the map-entry handlers
// before the world loads.
extern int32_t g_entryCell[2];
// Set while the aimed skill takes its target with Shift inverted.
extern int32_t g_isShiftInvertedTarget;
// The tips of the day open once per program run.
extern bool g_tipsShownThisRun;
// While 1 (status 260 on the user) bodies are drawn as monsters.
extern int32_t g_monsterDisguiseView;

// --- world input ---
// The Shift key of the last input pass, read by the actors' pick boxes.
extern uint8_t g_pickShiftHeld;
// Set when the next wheel step belongs to the shortcut bar, not to the
// aimed skill's level; the pass clears it.
extern int32_t g_swallowWheelStep;
// The actor the user's character follows (0 none), when it last stepped
// toward it and when it went out of sight (0 in sight).
extern int32_t g_followTargetId;
extern uint32_t g_followStepTime, g_followLostTime;
// The walk target mark the camera draws over a cell: its colour
// (0xAARRGGBB) and whether the cell is closed.
struct WALK_MARK {
    int32_t x = 0, y = 0;
    uint32_t colour = 0;
    bool blocked = false;
    bool shown = false;
};
extern WALK_MARK g_walkMark;
// --- end of world input ---

// A short-lived red dot of the minimap: its cell and the frames it has left.
struct MINIMAP_DOT {
    int32_t x = 0, y = 0;
    int32_t frames = 0;
};
extern std::map<int32_t, MINIMAP_DOT> g_minimapDots;
// The part of the overview picture the minimap shows, in texture
// coordinates (game_minimap.cpp).
struct MinimapSpan {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
// Centred on the player's cell at a zoom (1..4), moved inside the picture.
MinimapSpan MinimapWindowSpan(float zoom, int32_t px, int32_t py, int32_t width, int32_t height);

class CGameMode : public CMode, public IWorldOwner, public game::IPacketMode, public game::ModePacketState {
public:
    // Mode messages under the names the mode's code uses (mode_messages.h numbers them).
    static constexpr int kMsgLostConnection = mode_msg::kLostConnection, kMsgWorldName = mode_msg::kWorldName,
                         kMsgToLogin = mode_msg::kToLogin;
    static constexpr int kStatRaiseTypes[6] = {13, 14, 18, 16, 15, 17};

    CGameMode(game::GameNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock);
    // A mode made in the very place of an earlier one, taking over the packet
    // handlers that one registered (they reach the mode through its place
    // alone); everything else is made anew.
    CGameMode(game::GameNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock,
              CPacketPump::HandlerTable handlers);
    ~CGameMode() override;
    // The packet handlers, for the next mode made in this place.
    CPacketPump::HandlerTable TakePacketHandlers() { return m_pump.TakeHandlers(); }

    int Run() override;
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
    void OnUpdateEx(int) override {}
    intptr_t SendMsg(int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) override;
    void OnChangeState(int) override {}

    // --- The world's owner ---
    void SetMapBounds(const int32_t bounds[4]) override;
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override;
    void GetEntryCell(int32_t& cellX, int32_t& cellY) override;

    // Applies a pending sub-state as Run does before each frame.
    void ApplyPendingSubState();
    // The map-entry reset of every per-map member.
    void ResetForMap();
    // Forgets the windows the mode keeps once every window is closed.
    void ForgetClosedWindows();
    void PumpPackets();
    // True for a packet id the pump has a handler for (or reads and drops).
    bool HandlesPacket(uint16_t id) const { return m_pump.Handles(id); }
    // Hands one packet to the handler of its id (a window's restored list).
    bool DispatchPacket(const uint8_t* packet, int length) { return m_pump.Dispatch(packet, length); }
    void SendQueuedStatRaises();
    // Sends a request of fixed length from the packet length table.
    void SendPacket(uint8_t* packet, int length) override;

    CWorld* World() const override { return m_world.get(); }
    const char* WorldName() const override { return m_worldName; }
    CView* View() const { return m_view.get(); }
    uint32_t BackgroundColour() const { return m_backgroundColour; }

    // --- Frame steps ---
    void ProcessInput();         // the input pass
    void ProcessFollow();        // walking toward the follow target
    void ProcessSoundSources();  // the repeating sounds due (game_item_use_effects.cpp)
    void SendKeepAliveIfDue();   // the 12-second tick request
    void DrawMinimap();          // minimap overlay (game_minimap.cpp)
    // One minimap mark of a cell: size s, icon, shape 0..6, colour, and
    // whether it is held at the square's edge (game_minimap.cpp).
    void DrawMinimapMark(const MinimapSpan& span, int32_t x, int32_t y, float s, std::string icon, int shape,
                         uint32_t colour, bool clamp);
    void DrawCompassMarks(const MinimapSpan& span);
    void UpdateIllustration();   // the illustration window
    void DrawOverlays();         // the drag icon (the skill level's number: not yet)
    // The digit overlays (game_time_font.cpp): the rank numbers and the
    // time-attack timer and banner while the map ranks its players (map
    // property 17, or a player-kill map). The time display of kind 0..3:
    // a time shown for 5 s, the time since, the time until, and a count of
    // frames (the session's digit timer value) shown in seconds.
    bool IsRankDisplayOn() const;
    void DrawRankNumbers();
    void DrawTimeAttack();
    void DrawTimeFont(uint32_t value, int kind);

    // --- Members (per-map ones are set by ResetForMap) ---
    char m_worldName[40] = {};
    std::string m_minimapName;
    std::unique_ptr<CWorld> m_world;
    std::unique_ptr<CView> m_view;
    // The session reads the world through this while the mode has one.
    game::GameSessionWorld m_sessionWorld;
    void ShowWorldToSession(bool shown);
    CGameObject* m_mousePointer = nullptr;  // owned by the world's object list
    uint32_t m_lastClickTime = 0;
    int32_t m_oldMouseX = 0, m_oldMouseY = 0;
    int32_t m_hoverTargetId = 0, m_pickedActorId = 0, m_attackTargetId = 0;
    int32_t m_buttonReleased = 1;
    std::map<int32_t, uint32_t> m_actorInfoReqTime, m_charNameReqTime;
    std::map<int32_t, int32_t> m_pendingLoginNotices;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_cellMarks;
    std::map<int32_t, int32_t> m_chatRoomIds;
    std::vector<int32_t> m_menuItems;
    std::list<int32_t> m_skillUnitIds;
    std::list<int32_t> m_emblemRequests;
    uint32_t m_lastEmblemRequestTime = 0, m_lastRedrawTime = 0;
    int32_t m_tooltipStateId = -1;
    std::string m_menuTargetName;
    int32_t m_pointerLock = 0;
    uint32_t m_lastEmotionTime = 0, m_lastChatJoinTime = 0, m_lastShopViewTime = 0;
    uint32_t m_lastShoutTime = 0;
    int32_t m_hoverActorId = 0, m_menuTargetId = 0;
    int32_t m_skillUseMode = 0, m_skillUseId = 0, m_skillUseAttr = 0, m_skillUseLevel = 0;
    int32_t m_illustPos = -1;
    std::string m_illustName;
    std::string m_lastChatLine;
    int32_t m_sameChatCount = 0;
    int32_t m_nameBalloonPos = 0;
    uint32_t m_timeFontStart = 0;
    int32_t m_chatHistoryCount = 0;
    int32_t m_floodStrikeCount = 0;
    uint32_t m_headTurnTimes[6] = {};
    int32_t m_singleAttack = 0, m_adminLogLines = 0;
    uint8_t m_minimapMarkShown = 0, m_copyNameOn = 0;
    std::array<uint8_t, 6> m_statRaiseQueue{};

    // --- names, balloons and cells ---
    // Cells of the map's attribute grid (game_cells.cpp); sub-cells are
    // sixteenths of a cell.
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const;
    void WorldToCellFine(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX, int32_t& subY) const;
    void CellFineToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& x, float& z) const;
    void GetPlayerCell(int32_t& cellX, int32_t& cellY) const;
    static bool IsWithinCellRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t range);
    // A new non-player actor for a job (game_actor_factory.cpp); the caller
    // adds it to the world.
    CGameActor* CreateNpcActor(int job);
    // A skill's attack range (game_launch_effect.cpp).
    int GetSkillAttackRange(int skillId, int level);
    // Name caches (game_names.cpp).
    std::string GetActorNameById(int32_t id) const override;
    std::string GetCharNameById(int32_t id) override;
    void ForgetActorNames() override;
    void RequestActorInfo(int32_t id);
    std::array<std::string, 4> GetActorInfo(int32_t id);
    uint32_t GetNameColour(int job, int32_t id) const;
    // Name balloons (game_balloons.cpp).
    void ShowActorNameBalloon(CGameActor* actor);
    void ShowTargetNameBalloon(CGameActor* actor);
    void PlaceNameBalloon(UIWindow& balloon, const CRenderObject* actor) const;
    // The guild emblem and the word display over an actor (game_emblem_windows.cpp).
    void AttachEmblemWnd(CGameActor& actor, int32_t guildId, int32_t emblemVersion) override;
    void AttachWordDisplayWnd(CGameActor& actor) override;
    // The administrator's chat log (game_admin_chat_log.cpp).
    void StartAdminChatLog();
    void WriteAdminChatLog(const std::string& text) override;
    void CloseAdminChatLog();
    // Once per input pass (game_balloon_upkeep.cpp).
    void UpdateBalloons();
    // The state-icon tooltip (game_status_tooltip.cpp).
    void ShowStateIconTooltip(int x, int y);
    std::string FormatStateRemainingTime(int statusId, int& lookUpId) const;
    bool GetSpecialStateText(int statusId, std::string& text, uint32_t& colour) const;
    bool HasStatusId(int statusId) const;
    // Drags (game_drags.cpp).
    void ResetDrag();
    void SetDragItemByName(int kind, int index, const std::string& name, uint32_t value, int32_t extra);
    void SetDragItem(int kind, const ITEM_INFO& item, int count, int32_t extra);
    bool CancelDragIfItem();

    UINameBalloonText* m_nameBalloon = nullptr;
    UINameBalloonText* m_targetBalloon = nullptr;
    int32_t m_nameBalloonStale = 0, m_targetBalloonStale = 0;
    UITransBalloonText* m_aimBalloon = nullptr;
    UITransBalloonText* m_aimHintBalloon = nullptr;
    int32_t m_aimBalloonSkillId = 0;
    UITransBalloonText* m_stateInfoWnd = nullptr;
    std::string m_adminLogName;
    // --- end of names, balloons and cells ---
    // --- Entry, exit, gauge, aiming, music, actor menu and replay ---
    static constexpr int kMsgToggleGauge = mode_msg::kToggleGauge, kMsgAimSkill = mode_msg::kAimSkill,
                         kMsgMusic = mode_msg::kMusic, kMsgAimLevelUp = mode_msg::kAimLevelUp,
                         kMsgAimLevelDown = mode_msg::kAimLevelDown;
    static constexpr int kMsgStartRecording = mode_msg::kStartRecording, kMsgStopRecording = mode_msg::kStopRecording,
                         kMsgPlayPlayback = mode_msg::kPlayPlayback, kMsgPausePlayback = mode_msg::kPausePlayback,
                         kMsgLeavePlayback = mode_msg::kLeavePlayback, kMsgSpeedUp = mode_msg::kSpeedUp,
                         kMsgSpeedDown = mode_msg::kSpeedDown, kMsgEndPlayback = mode_msg::kEndPlayback;
    // Replay chunks restored on entering a map in playback, in this order.
    static constexpr int kPlaybackChunks[] = {6, 4, 8, 9, 7, 10, 11, 12, 13, 21, 14, 15, 16, 22, 23, 19, 18, 20};
    // The replay's status-timer chunk, restored first.
    static constexpr int kStatusTimerChunk = 17;

    UIWindow* m_playerGauge = nullptr;
    uint32_t m_replayPauseTime = 0;  // when playback was paused; 0 while it runs

    // Mode message 24's entry kinds; 72, 93 and 94 (skill aiming).
    void RunMenuKind(int kind);
    void AimSkill(int32_t mode, const SKILL_INFO* skill, int32_t level);
    void StepAimLevel(int32_t step);
    void AimServerSkill(int32_t skillId, int32_t level) override;  // (game_menu_messages.cpp)
    void TogglePlayerGauge();
    void ToggleMusic();
    // Chat commands 18 (block) and 19 (allow) of whispers from a name.
    void SendWhisperBlock(const std::string& name, bool allow);
    // Entry: the replay's restores, the status looks, path finding, the
    // tips, the first-entry lines and the upside-down view.
    void RestoreStatusTimerChunk();
    void RestorePlaybackChunks();
    void SetUpPathFinding();
    void ShowTipsOnce();
    void GreetFirstEntry();
    void ApplyUpsideDownView();
    // Replay messages 271 to 278 and the packets of a played replay.
    intptr_t OnReplayMsg(int msg);
    void StartReplayRecording();
    bool StopReplayRecording();  // true when the file was saved whole
    void ReportReplayWriteFailure();
    void PlayReplayPackets();
    // A snapshot chunk of a recording (the game mode's own or its
    // neighbours'), and one read back in playback.
    std::vector<uint8_t> BuildReplayChunk(int chunk) const;
    void RestoreReplayChunk(int chunk, const std::vector<uint8_t>& bytes);
    // --- end of entry, exit, gauge, aiming, music, actor menu and replay ---
    // --- Replay snapshot chunks (game_replay_snapshots.cpp) ---
    // Each block is a tagged list; a reader answers the offset after the
    // block's end record, the size read when the bytes end first, or -1 for
    // bytes that are empty or start with another tag.
    // Chunk 14: the actors in sight as images of their appear packets.
    std::vector<uint8_t> BuildActorsSnapshot() const;
    std::vector<uint8_t> BuildActorAppearPacket(const CGameActor& actor) const;
    int RestoreActorsSnapshot(const std::vector<uint8_t>& bytes);
    // Chunks 15 and 16: ground items and skill objects as packet images.
    std::vector<uint8_t> BuildGroundItemsSnapshot() const;
    int RestoreGroundItems(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> BuildSkillObjectsSnapshot() const;
    int RestoreSkillObjects(const std::vector<uint8_t>& bytes);
    // Chunk 22: the action lock.
    std::vector<uint8_t> BuildActionLockSnapshot() const;
    int RestoreActionLock(const std::vector<uint8_t>& bytes);
    // Chunk 17: the status timers with the time each has left.
    std::vector<uint8_t> BuildStatusTimersSnapshot() const;
    int RestoreStatusTimers(const std::vector<uint8_t>& bytes);
    // Chunk 21: the actor information, the emblems in use and the player's
    // guild. The information image: the entry count (0 and nothing written
    // for an empty cache); its reader answers the bytes it read.
    std::vector<uint8_t> BuildGameModeSnapshot() const;
    int RestoreGameModeSnapshot(const std::vector<uint8_t>& bytes);
    int BuildActorInfoCacheImage(std::vector<uint8_t>& out) const;
    int RestoreActorInfoCache(const uint8_t* data, size_t size);
    // One emblem record for a guild, unless its name was written already
    // or its file cannot be read.
    bool PackEmblemFile(std::vector<uint8_t>& out, std::set<std::string>& written, int32_t guildId,
                        int32_t emblemVersion) const;
    // --- end of replay snapshot chunks ---
    // --- requests, scheduler and camera ---
    // The on/off value a chat command switches (game_switches.cpp): the
    // command's id and its value, a 32-bit word or a byte; neither when the
    // command owns no switch.
    using CmdOnOffVariable = game::CmdSwitchLookup;
    CmdOnOffVariable GetCmdOnOffVariable(const char* text);
    // The same by command id.
    CmdOnOffVariable GetCmdSwitch(int command);
    // Timed requests (game_requests.cpp): the server tick every 12 s (or
    // now), a character's name at most once per 2.5 s.
    void SendTickRequest(bool force);
    void RequestCharName(int32_t id);
    void ClearActorInfoReqTime(int32_t id) override;
    void ClearCharNameReqTime(int32_t id) override;
    // A guild emblem record of a replay, written under the working folder.
    bool WriteEmblemFile(const std::vector<uint8_t>& record);
    // The name balloon's place per server (game_name_balloon_setting.cpp):
    // 1 above the object, any other value below; only 0 or 1 is stored.
    void LoadNameBalloonPos();
    void SaveNameBalloonPos();
    // Camera and fog per map (game_camera.cpp, game_fog.cpp).
    struct WheelInput {
        int wheel = 0;  // > 0 turned up, < 0 down, 0 not moved
        bool shift = false, ctrl = false;
        bool overWindow = false;
    };
    void SetupCameraForMap();
    // True when the shortcut bar took the wheel.
    bool ProcessMouseWheel(const WheelInput& input);
    void ApplyMapFog(bool on);
    // The camera's current pitch and distance go to the map's profile.
    void SaveCameraProfile();

    int32_t m_outdoorCamera = 1, m_hasViewPoint = 0;
    std::array<int16_t, 9> m_viewPoint{};
    float m_fixedLongitude = 0.0f;
    // The illustration last shown.
    int32_t m_shownIllustPos = -1;
    std::string m_shownIllustName;
    // --- end of requests, scheduler and camera ---
    // --- actors appearing ---
    // The actor an appear packet brings: a non-player actor from the
    // factory, else a player character (game_actor_factory.cpp).
    CGameActor* CreateAppearedActor(bool nonPlayer, int job) override;
    // The world's actor of that id shows what its level and state words ask
    // (packets/actor_effect_flags.cpp).
    void ApplyActorEffectFlags(int32_t id, uint32_t option, int32_t level, uint32_t effectFlags) override;
    // --- end of actors appearing ---
    // --- small services ---
    static constexpr int kMsgEmblemRequest = mode_msg::kEmblemRequest, kMsgLoginNotice = mode_msg::kLoginNotice;
    // A friend's log-in or log-out notice that waited for the friend's name
    // goes out now (game_login_notices.cpp).
    void CompleteLoginNotice(int32_t id, const std::string& name) override;
    // Once a frame: the next wanted guild emblem every 5 s, the pending
    // window redraws every second (game_login_notices.cpp).
    void ProcessPeriodicRequests();
    // The first cached actor name that equals the text; 0 when none
    // (game_actor_lookups.cpp).
    int32_t FindActorIdByName(const std::string& name) const;
    void RemoveCompassMark(int32_t id);
    // The quest mark kept for an id, or null.
    const std::array<int16_t, 4>* FindQuestMark(int32_t id) const;
    // "Location: <map> ( x , y )" of the player's cell.
    std::string GetLocationText() const;
    // The dragged item's icon at the mouse (game_drag_icon.cpp).
    void DrawDragIcon();
    // The dragged item's id text: the equipped item's for a drag out of the
    // equipment (kinds 2 and 22); empty when there is none.
    std::string GetDraggedItemIdText() const;
    // Inventory checks (game_item_checks.cpp).
    bool HasReviveItem() const;
    bool HasInventoryItem(int32_t itemId) const;
    // The playback speed's delay factor reaches the player and every actor.
    void ApplyReplaySpeedToActors(float previousFactor);
    // The player's pointer effect pulses on a status change of the player
    // (game_player_services.cpp).
    void PulsePlayerEffect(int32_t accountId) override;
    // The gauge over the player and the party window see new hit points.
    void RefreshPlayerGauges();
    // The player's gauge follows the player on screen (balloon upkeep).
    void PlacePlayerGauge();
    // Map models between the camera and the player show through
    // (game_see_through.cpp).
    void UpdateSeeThrough();
    // A chat command's switch set by name, as the option scripts do
    // (game_switches_set.cpp); nothing for a command without a switch.
    void SetCmdOnOff(const std::string& name, int value);
    // The pointer mark placed at a world position (red for a non-zero
    // `data`), or hidden after a number of steps (game_marks.cpp).
    void PlacePointerMark(float x, float z, intptr_t data);
    void HidePointerMark(intptr_t steps);
    // A triangle, apex up, of "radius" r centred on (x, y) in front of the
    // screen: the minimap marks.
    void DrawTriangleMark(float x, float y, float r, uint32_t argb);
    // The hover and target balloons are made on first need into their slot.
    void CreateNameBalloon(UINameBalloonText*& slot);
    // --- end of small services ---
    // --- message effects and world objects ---
    // Short-lived objects appended to the world's object list, which owns
    // them (game_world_objects.cpp, game_msg_effects.cpp). Without a world
    // nothing is made and the effects are null.
    void CreateMousePointer();
    // An invisible launcher of an effect at a place; lifetime in 24-ms
    // steps, 0 for 300.
    void LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int extra) override;
    void MakeCorpse(float x, float y, float z, const std::string& actName, const std::string& sprName, int action,
                    int motion, float rotation);
    void MakeGrannyCorpse(float x, float y, float z, float angle, const std::string& modelName);
    void LaunchArrowToPos(const float source[3], const float destination[3], float value) override;
    // Nothing without a target.
    void LaunchArrowToActor(const float source[3], CGameObject* target, float value, int extra);
    void LaunchMandraAttack(const float source[3], CGameObject* target, int value);
    void AddWorldObject(CGameObject* object) override;
    // A message effect of a create kind over the owner (drawn only while
    // `drawn` is set), a rising text in a colour, an emotion bubble.
    CMsgEffect* CreateMsgEffect(int kind, const float position[3], int32_t ownerId, uint8_t drawn);
    CMsgEffect* CreateColorMsgEffect(const float position[3], uint32_t colour, int32_t ownerId);
    CMsgEffect* CreateEmotionEffect(const float position[3], int emotion, int32_t ownerId);
    // What the actors ask of this game mode, installed from OnInit until the
    // world is gone at OnExit (game_actor_services.cpp).
    void InstallActorServices();
    void RemoveActorServices();
    std::unique_ptr<IActorGameMode> m_actorServices;
    IActorGameMode* m_previousActorServices = nullptr;
    // --- end of message effects and world objects ---
    // --- map change in place ---
    // A move inside the current map rebuilds the world's objects: every
    // object goes (actors, ground items, skill units, effects), a new user's
    // character takes its look from the session, the weather forgets its
    // effect, a new mouse pointer is made and the camera looks at the
    // character (game_world_reset.cpp). Nothing without a world.
    void ResetWorldForSameMap();
    // That, the map-entry reset and the fade (a move inside the map).
    void RestartOnSameMap() override;
    // --- end of map change in place ---
    // --- world input ---
    // The pass (game_input.cpp), the secondary-button camera
    // (game_camera_drag.cpp), bare-ground clicks, the walk mark and the
    // follow step (game_ground_click.cpp, game_follow.cpp), actors under the
    // pointer (game_hover*.cpp), the actor menu (game_actor_menu.cpp),
    // pointer actions on picked objects (game_pointer_actions.cpp,
    // game_companion_commands.cpp), the cell under the pointer
    // (game_cell_pick.cpp), walk targets and approach cells
    // (game_walk_target.cpp, game_approach_cells.cpp) and the pick-up list.
    static constexpr int kMsgTurnToward = 16, kMsgWalkTo = 17, kMsgPickUp = 18, kMsgAttack = 10,
                         kMsgSkillOnActor = 41, kMsgGroundSkill = 65, kMsgSkillLevel = 90,
                         kMsgActOnSkillObject = 103, kMsgButtonReleased = 15;
    // Approach results: the first four neighbours, the last four, none.
    static constexpr int kApproachNear = 0, kApproachFar = 4, kApproachNone = 8;

    void DragCamera();
    int ProcessGroundClick(int r, const PICK_RECORD* pick);
    void UpdateTargetMark();
    // A turn toward the cell (with `turnOnly`, while vending is set up or
    // sitting), else a walk to it or to a reachable cell on the way.
    void TurnOrWalkToward(int32_t x, int32_t y, bool turnOnly);
    int ProcessHover(int r, const PICK_RECORD* pick);
    int ProcessHoverTarget(int r, const PICK_RECORD* pick, CGameActor& actor);
    int ProcessPickedActor(int r, const PICK_RECORD* pick, CGameActor& actor);
    void AttackOrUseSkillOn(int32_t id, int continuous);
    void UseAimedSkillOn(int32_t id);
    // While a skill waits for its target, the actor of that account id (a
    // party member picked in a list) becomes it; the player only for a
    // skill that may aim at the player.
    void TargetMemberForSkill(int32_t accountId) { UseAimedSkillOn(accountId); }
    bool IsOverweight();
    void UpdatePointerLabel(const PICK_RECORD* pick, int r);
    void ShowHoverName(int32_t id);
    void OpenActorMenu(const PICK_RECORD* pick, int r);
    // Another player's entries (kind 0: a separator) with their texts.
    std::vector<std::pair<int, std::string>> PlayerMenuEntries(CGameActor* actor, int32_t id);
    int ProcessPickedObject(const PICK_RECORD& pick, int r);
    int HoverPickedObject(const PICK_RECORD& pick, const game::PointerRules& rules);
    int ClickPickedObject(const PICK_RECORD& pick, const game::PointerRules& rules, int result);
    // The click attack: the pointer locks, the target is kept, and the
    // attack is single with Ctrl (or "/noctrl") off a free-for-all map.
    void StartClickAttack(int32_t id);
    bool CommandCompanionsOn(int32_t id);
    bool GetCellUnderPointer(int32_t& x, int32_t& y);
    bool IsWalkTargetValid(int32_t x, int32_t y);
    bool FindReachableCellToward(int32_t& x, int32_t& y);
    bool HasPathTo(int32_t startX, int32_t startY, int32_t subX, int32_t subY, int32_t goalX, int32_t goalY);
    // 1 (closed) outside the grid.
    int GetCellType(int32_t x, int32_t y) const;
    bool IsCellOccupied(int32_t x, int32_t y) const;
    int GetApproachCell(float playerX, float playerZ, float targetX, float targetZ, int32_t& x, int32_t& y,
                        int range);
    int StepCellToward(int32_t fromX, int32_t fromY, int32_t targetX, int32_t targetY, int32_t& x, int32_t& y);
    // The rules the pointer applies now, and the world's actor of an id.
    game::PointerRules PointerRulesNow();
    CGameActor* FindActor(int32_t id) const override;
    bool IsPickupRequested(int32_t id) const;
    void AddPickupRequest(int32_t id);
    void RemovePickupRequest(int32_t id);

    game::IGameInput& m_input;
    game::MouseInput m_mouse;    // read at the start of each pass
    game::ModifierKeys m_keys;   // read once per pass
    int32_t m_anchorMouseX = 0, m_anchorMouseY = 0;
    // --- end of world input ---

    // --- movement and the user's own character ---
    // Mode messages 137 (an action on a target), 138 (walk to a cell) and
    // 139 (turn) of the user's character (game_move_requests.cpp).
    static constexpr int kMsgAction = mode_msg::kAction, kMsgWalk = mode_msg::kWalk, kMsgTurn = mode_msg::kTurn;
    intptr_t SendMoveRequest(int msg, intptr_t a1, intptr_t a2);
    // The actor a packet names: the user's character for the user's own id,
    // else the world's actor of the id; `othersOnly` looks in the actor list
    // alone (game_actor_lookups.cpp).
    CAbleToMakeEffect* FindPacketActor(uint32_t id, bool othersOnly) const override;
    // A monster's talk line of an event over it and in the chat, and the
    // pet's talk on the user's attacks (game_actor_moves.cpp).
    void MakeMonsterTalk(CAbleToMakeEffect* actor, int job, int event, int number, int32_t speakerId);
    void MakePetTalk();
    void TalkOnAttack(CGameActor& actor, int32_t sourceId) override;
    // --- end of movement and the user's own character ---

    // --- chat out and back ---
    // Mode messages of chat: the plain and slash lines typed (42), and the
    // chat requests they become.
    static constexpr int kMsgTypedChat = mode_msg::kChatCommand, kMsgNormalChat = mode_msg::kNormalChat,
                         kMsgBroadcast = mode_msg::kBroadcast, kMsgWhisper = mode_msg::kWhisper,
                         kMsgPartyChat = mode_msg::kPartyChat, kMsgGuildChat = mode_msg::kGuildChat,
                         kMsgCannedLine = mode_msg::kCannedLine, kMsgBattleChat = mode_msg::kBattleChat,
                         kMsgClanChat = mode_msg::kClanChat;
    // The chat messages (game_chat_requests.cpp); false for any other id.
    bool OnChatMsg(int msg, intptr_t a1, intptr_t a2);
    // The third identical line in a row (count 2 or more) is refused with
    // message 49, unless the server or service type exempts it.
    bool IsChatRepeatBlocked(int count);
    // Packet 0x0149 for the player's own account (not for an administrator).
    void RequestSelfChatBan();
    // Mode message 117: packet 0x0149 for an account, of type 0 (take
    // back) or 1 (give), the minutes held within 0 and 30000; nothing on
    // server type 3.
    void RequestChatBan(int32_t accountId, int type, int minutes);
    // Mode messages 152 and 151: a chat ban on the account of the actor of
    // the context menu is given or taken back, and the client's chat-ban log
    // records it.
    void GiveChatBan(int minutes);
    void TakeBackChatBan(int minutes);
    // The flood control of normal speech (game_chat_flood.cpp): the line
    // enters the history; bursts and near-identical lines ask for the ban.
    void CheckChatFlood(const std::string& line);
    // The chat-command processor (game_chat_commands*.cpp).
    void ProcessChatCommand(int id, const std::string (&args)[3]);
    // A chat line of the game mode's own in the chat window (UI message 3
    // first when `show`), in the chat tabs of a display type.
    void ShowChatLine(const std::string& text, uint32_t colour, bool show = true, int displayType = 0) override;

    // The steps of the chat requests (game_chat_requests.cpp, game_chat_canned.cpp).
    void SendNormalChat();
    void SendGroupChat(int msg);
    void SendBroadcast(int kind);
    void SendWhisper(const std::string& receiver);
    void SendCannedLine(int which);
    void SendChatPacket(std::vector<uint8_t> packet);
    bool PassChatGate(size_t copyBytes, bool countRepeats, std::string& copy, bool checkRepeats = true);
    std::string SpeakerText(const std::string& line);
    void AddToChatHistory(const std::string& line, uint32_t now);
    void RecordFloodStrike(uint32_t now);
    void CheckGuardianChant();
    // The commands' kinds (game_chat_commands*.cpp); each answers whether
    // it took the command.
    void SendPlainLine(int id);
    bool PostCommandMessage(int id, const std::string (&args)[3]);
    bool PostEmotionCommand(int id);
    bool SendCommandPacket(int id, const std::string (&args)[3]);
    bool FlipCommandSwitch(int id);
    bool RunLocalCommand(int id, const std::string (&args)[3]);
    bool RunPlayerCommand(int id);
    void RefreshOptionWindow();
    void ShowHelp();

    int32_t m_battleChatOn = 0;  // "/battlechat": plain lines go to battleground chat
    std::array<std::string, 11> m_chatHistory;
    std::array<uint32_t, 11> m_chatHistoryTime{};
    std::array<uint32_t, 3> m_floodStrikeTime{};
    game::IGameChat& m_chat;
    // --- end of chat out and back ---
    // --- the remaining chat commands ---
    // The head and body turns of "/doridori", "/bingbing" and "/bangbang"
    // (game_chat_command_turns.cpp).
    bool RunTurnCommand(int id);
    // "/hi": the greeting whispered to every friend, with the stored line
    // or the smile (game_chat_command_friends.cpp).
    void GreetFriends(bool withLine);
    // "/navi" and "/navi2": navigation toward a cell of a map
    // (game_chat_command_navi.cpp).
    void RunNaviCommand(int id, const std::string (&args)[3]);
    // A switch the game mode or the client keeps itself, flipped: its new
    // value in `next`; false when the command has no such switch.
    bool FlipOwnSwitch(int id, int& next);
    // After "/aura": every actor with a level removes and re-shows its
    // maximum-level aura.
    void RefreshLevelAuras();
    // The whisper just sent, as a client event of the replay while its
    // chat is recorded (game_chat_whisper_replay.cpp).
    void RecordWhisperForReplay();
    // --- end of the remaining chat commands ---
    // --- character parameters ---
    // The pet's line and emotion on an event of its owner (game_actor_moves.cpp).
    void MakePetSpeak(int event) override;
    // A chat line of a message text, UI message 3 first when `show`
    // (game_chat_requests.cpp).
    void ShowMsgLine(int msgId, uint32_t colour, int displayType, bool show) override;
    // --- end of character parameters ---
    // --- NPC, skill, companion and character requests ---
    // Their requests: game::CharacterRequests (character_request_handler.h)
    // and game::SkillRequests (skill_requests.h).
    // The name put before the shout of the skill that calls a partner.
    std::string m_shoutName;
    // --- end of NPC, skill, companion and character requests ---
    // --- item requests and results ---
    // Item, shop, trade, storage and crafting requests (game_drags.cpp; the
    // rest in game::ItemRequests, item_requests.h): the message's answer, or
    // nothing when the message is not one of them.
    std::optional<intptr_t> OnItemRequest(int msg, intptr_t a1, intptr_t a2);
    // A drag released over the world at the screen point (x, y): a window
    // there takes it, else an inventory stack asks how many to drop
    // (game_drags.cpp).
    void EndDragOverWorld(int32_t x, int32_t y);
    // No window that holds items open and no action lock.
    bool CanDropItem() const;
    // The use effect of an item on an actor, and the repeating sounds of the
    // map or of an actor (game_item_use_effects.cpp).
    void PlayItemUseEffect(int32_t itemId, int32_t actorId) override;
    struct SoundSource {
        std::string name;    // the wave file
        int32_t actorId;     // 0: a sound without a place
        uint32_t intervalMs;
        uint32_t nextMs;
    };
    // A source first plays one interval from now; removing takes the first
    // source of that wave name.
    void AddSoundSource(const std::string& name, int32_t actorId, uint32_t intervalMs) override;
    void RemoveSoundSource(const std::string& name) override;
    std::vector<SoundSource> m_soundSources;
    // --- end of item requests and results ---
    // --- end of looks, state words, others' HP, shop titles and member marks ---
    // --- skill hits and small actor notices ---
    // --- end of skill hits and small actor notices ---
    // --- item lists, storage and cash shop ---
    // --- end of item lists, storage and cash shop ---
    // --- NPC dialogue, notices and quests ---
    // --- end of NPC dialogue, notices and quests ---
    // --- skill lists, skill failures, companions and map kinds ---
    // The skills' clock: the replay's while a replay plays
    // (game_player_services.cpp).
    uint32_t SkillClockNow() const override;
    // --- end of skill lists, skill failures, companions and map kinds ---
    // --- chat rooms, party, guild, friends and family ---
    // Their requests: game::SocialRequests (social_requests.h).
    // --- end of chat rooms, party, guild, friends and family ---
    // --- markets, mail and auctions ---
    // Their requests: game::MarketRequests (market_requests.h).
    // Administration and single-purpose server requests (game_admin_requests.cpp).
    bool OnAdminRequest(int msg, intptr_t a1, intptr_t a2, intptr_t a3);
    // --- end of markets, mail and auctions ---
    // --- trades, storage, bank, mail and auction answers ---
    // (packets/trade_packets.cpp; the clamp in game_requests.cpp)
    // Money worked in 64 bits, clamped to 0 .. the 32-bit maximum (or the
    // 64-bit one when wide); the first clamp is logged.
    int64_t ClampMoney(int64_t value, const char* what, bool wide = false) override;
    bool m_moneyClampLogged = false;
    // --- end of trades, storage, bank, mail and auction answers ---

private:
    // Frame steps 12 to 21: the picture of this pass.
    void DrawFrame();
    void RunFixedSteps(int ticks);
    // Mode messages (game_messages.cpp).
    void OnLostConnection();
    void LeaveForLogin();
    void OnMenuChoice(int index);
    void StartShake(int32_t value);
    void SetIllustration(const char* name, int32_t position);
    template <size_t N> void CloseWindows(const int (&ids)[N]);
    // Entry (game_entry.cpp).
    void OpenMapEntryWindows();
    void StartMapEffects();
    void SendEmptyRequest(uint16_t id);
    // Pump (game_pump.cpp).
    void ShowPlayTimeNotice(uint32_t now);
    CGameMode(game::GameNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock,
              std::optional<CPacketPump::HandlerTable> handlers);
    void ConnectPump();
    void RegisterHandlers();

    game::IGameFrame& m_frame;
    game::IGameMap& m_map;
    game::IGameWindows& m_windows;
    game::IGameClient& m_client;
    // --- names, balloons and cells ---
    game::IGameNameServices& m_names;
    // --- end of names, balloons and cells ---
    game::IGameSupport& m_support;  // entry, exit, actor menu and replay
    CQvnConnection& m_connection;
    platform::IClock& m_clock;
    CGameViewNeighbours m_viewNeighbours;
    CPacketPump m_pump;
    // What the packet handler groups (packets/) work with.
    game::PacketContext m_packets;
    // The packets and mode messages not built yet, each logged once per game mode.
    PendingRoutes m_pendingPackets = MakePendingPackets();
    PendingRoutes m_pendingMessages = MakePendingModeMessages();
    uint32_t m_backgroundColour = 0;
    int32_t m_mapBounds[4] = {};
    uint32_t m_lastTextureExpiry = 0;
    int m_previousTicks = 0;
    bool m_recordsPackets = false;       // this frame's packets go to the replay
    std::vector<uint8_t> m_replayPacket;  // a played packet
};
