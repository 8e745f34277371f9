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
#include <string>
#include <vector>

#include "game/game_chat_neighbours.h"  // chat out and back
#include "game/game_neighbours.h"
#include "game/game_support.h"
#include "game/game_view_neighbours.h"
#include "game/packets/packet_unpack.h"
#include "net/packet_pump.h"
#include "shell/mode.h"
#include "world/world_neighbours.h"

namespace platform {
class IClock;
}
class CAbleToMakeEffect;
class CGameActor;
class CGameObject;
class CRenderObject;
class UINameBalloonText;
class UITransBalloonText;
struct ITEM_INFO;
class CQvnConnection;
class CView;
class CWorld;
class UIWindow;
struct SKILL_INFO;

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

// --- names, balloons and cells ---
// An effect from one actor at another (game_launch_effect.cpp); false
// without either actor or when no effect started.
bool LaunchEffectToTarget(int effectId, CAbleToMakeEffect* source, CAbleToMakeEffect* target, int value);
// --- end of names, balloons and cells ---

// The item or skill being dragged.
struct DRAG_INFO {
    int32_t sourceKind = 0;
    int32_t itemIndex = 0;
    // --- names, balloons and cells: the drag starters' fields ---
    int32_t price = 0, price2 = 0;
    // --- end of names, balloons and cells ---
    int32_t count = 0;
    int32_t extra = -1;
    // --- names, balloons and cells: the drag starters' fields ---
    int32_t itemType = 0, refineLevel = 0;
    // --- end of names, balloons and cells ---
    int32_t identified = 0;
    // --- names, balloons and cells: the drag starters' fields ---
    std::string iconName, itemIdText, itemName;
    uint32_t byNameValue = 0;
    int32_t cards[4] = {};
    uint8_t byName = 0;  // set when the drag was started by name
    // --- end of names, balloons and cells ---
};

// A minimap mark: cell and colour.
struct MINIMAP_MARK {
    int32_t x = 0, y = 0;
    uint32_t colour = 0;
};

class CGameMode : public CMode, public IWorldOwner {
public:
    // Mode messages this file names (the rest are numbered where handled).
    static constexpr int kMsgLostConnection = 1, kMsgWorldName = 9, kMsgToLogin = 141;
    static constexpr int kStatRaiseTypes[6] = {13, 14, 18, 16, 15, 17};

    CGameMode(game::GameNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock);
    ~CGameMode() override;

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
    void PumpPackets();
    void SendQueuedStatRaises();
    // Sends a request of fixed length from the packet length table.
    void SendPacket(uint8_t* packet, int length);

    CWorld* World() const { return m_world.get(); }
    CView* View() const { return m_view.get(); }
    uint32_t BackgroundColour() const { return m_backgroundColour; }

    // --- Later frame steps (empty until their issue) ---
    void ProcessInput();         // issue 39: the input pass
    void ProcessFollow();        // issue 39: walking toward the follow target
    void PlayWorldSounds();      // issue 36: repeating world sounds
    void SendKeepAliveIfDue();   // issue 36: the 12-second tick request
    void DrawMinimap();          // issue 36: minimap overlay
    void UpdateIllustration();   // issue 36: the illustration window
    void DrawOverlays();         // issue 36: rank numbers, time attack, time font, drag icon, skill level

    // --- Handlers of packets the pump unpacks (filled by later issues) ---
    void StopActorAt(int32_t id, int32_t x, int32_t y, int32_t flag);
    void OnActorAction(const game::ActorActionArgs& args);
    void OnSkillUse(const game::SkillUseArgs& args);
    void OnSkillCast(const uint8_t* packet, int length, int flag);
    void OnWhisperResult(int32_t result, uint32_t value);
    void OnInventoryItemAdded(const uint8_t* packet, int length);
    void OnEquipResult(int32_t result, int32_t index, int32_t viewId, uint32_t location);
    void OnTakeOffResult(int32_t result, uint32_t location);
    void ToggleBargainSaleTool();
    void OnEntryQueuePacket(const uint8_t* packet, int length);
    // The 461 handlers of the zone server's packets (packets/game_packet_rows.inc).
#define GAME_PACKET(hex) void OnPacket##hex(const uint8_t* packet, int length);
#include "game/packets/game_packet_rows.inc"
#undef GAME_PACKET

    // --- Members (per-map ones are set by ResetForMap) ---
    char m_worldName[40] = {};
    std::string m_minimapName;
    std::unique_ptr<CWorld> m_world;
    std::unique_ptr<CView> m_view;
    CGameObject* m_mousePointer = nullptr;  // owned by the world's object list
    uint32_t m_lastClickTime = 0;
    int32_t m_oldMouseX = 0, m_oldMouseY = 0;
    int32_t m_hoverTargetId = 0, m_pickedActorId = 0, m_attackTargetId = 0;
    int32_t m_buttonReleased = 1;
    int32_t m_whisperSettingPending = 0, m_chatJoinPending = 0, m_tradeAddPending = 0;
    uint32_t m_itemReqTime = 0, m_unequipReqTime = 0;
    int32_t m_skillUpPending = 0, m_tradeAddCount = 0, m_exchangeActive = 0;
    std::string m_ignoreTargetName, m_exchangePartnerName;
    std::map<int32_t, std::string> m_actorNameCache, m_charNameCache;
    std::map<int32_t, std::array<std::string, 4>> m_actorInfoCache;
    std::map<int32_t, uint32_t> m_actorInfoReqTime, m_charNameReqTime;
    std::map<int32_t, int32_t> m_pendingLoginNotices;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_cellMarks;
    std::list<int32_t> m_pickupRequested;
    std::map<int32_t, int32_t> m_chatRoomIds;
    std::map<int32_t, MINIMAP_MARK> m_partyMarks, m_otherMarks, m_compassMarks;
    std::vector<int32_t> m_menuItems;
    std::list<int32_t> m_skillUnitIds;
    std::list<int32_t> m_emblemRequests;
    uint32_t m_lastEmblemRequestTime = 0, m_lastRedrawTime = 0;
    std::map<int32_t, std::array<int16_t, 4>> m_questMarks;
    int32_t m_tooltipStateId = -1;
    std::string m_menuTargetName, m_lastWhisperText, m_whisperTarget;
    int32_t m_mapLeavePending = 0;
    uint32_t m_mapLeaveTime = 0;
    int32_t m_actionLocked = 0, m_isPlayerDead = 0;
    int32_t m_pointerLock = 0;
    int32_t m_serverTickReceived = 1;
    uint32_t m_tickRequestTime = 0;
    uint32_t m_lastEmotionTime = 0, m_lastChatJoinTime = 0, m_lastShopViewTime = 0;
    int32_t m_emotionPending = 0;
    UIWindow* m_noticeBalloon = nullptr;
    uint32_t m_noticeBalloonTime = 0, m_lastShoutTime = 0;
    int32_t m_itemUsePending = 0, m_itemDropPending = 0, m_statusReqPending = 0;
    int32_t m_hoverActorId = 0, m_npcId = 0, m_menuTargetId = 0;
    DRAG_INFO m_dragInfo;
    int32_t m_skillUseMode = 0, m_skillUseId = 0, m_skillUseAttr = 0, m_skillUseLevel = 0;
    int32_t m_illustPos = -1;
    std::string m_illustName;
    std::string m_lastChatLine;
    int32_t m_sameChatCount = 0;
    int32_t m_serverTickCount = 0;
    int32_t m_nameBalloonPos = 0;
    uint32_t m_timeFontStart = 0;
    int32_t m_chatHistoryCount = 0;
    int32_t m_floodStrikeCount = 0;
    uint32_t m_headTurnTimes[6] = {};
    int32_t m_singleAttack = 0, m_adminLogLines = 0;
    int32_t m_minimapMarkX = -1, m_minimapMarkY = -1;
    uint8_t m_minimapMarkShown = 0, m_copyNameOn = 0;
    uint8_t m_itemMoveReady = 1;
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
    std::string GetActorNameById(int32_t id) const;
    std::string GetCharNameById(int32_t id);
    void RequestActorInfo(int32_t id);
    std::array<std::string, 4> GetActorInfo(int32_t id);
    uint32_t GetNameColour(int job, int32_t id) const;
    // Name balloons (game_balloons.cpp).
    void ShowActorNameBalloon(CGameActor* actor);
    void ShowTargetNameBalloon(CGameActor* actor);
    void PlaceNameBalloon(UIWindow& balloon, const CRenderObject* actor) const;
    // The guild emblem and the word display over an actor (game_emblem_windows.cpp).
    void AttachEmblemWnd(CGameActor& actor, int32_t guildId, int32_t emblemVersion);
    void AttachWordDisplayWnd(CGameActor& actor);
    // The administrator's chat log (game_admin_chat_log.cpp).
    void StartAdminChatLog();
    void WriteAdminChatLog(const std::string& text);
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
    UITransBalloonText* m_announceBalloon = nullptr;
    uint32_t m_announceBalloonTime = 0;
    UITransBalloonText* m_aimBalloon = nullptr;
    UITransBalloonText* m_aimHintBalloon = nullptr;
    int32_t m_aimBalloonSkillId = 0;
    UITransBalloonText* m_stateInfoWnd = nullptr;
    uint8_t m_dropAllowed = 0;
    std::string m_adminLogName;
    // --- end of names, balloons and cells ---
    // --- Entry, exit, gauge, aiming, music, actor menu and replay ---
    static constexpr int kMsgToggleGauge = 41, kMsgAimSkill = 72, kMsgMusic = 90, kMsgAimLevelUp = 93,
                         kMsgAimLevelDown = 94;
    static constexpr int kMsgStartRecording = 271, kMsgStopRecording = 272, kMsgPausePlayback = 273,
                         kMsgResumePlayback = 274, kMsgLeavePlayback = 275, kMsgSpeedUp = 276,
                         kMsgSpeedDown = 277, kMsgEndPlayback = 278;
    // Replay chunks restored on entering a map in playback, in this order.
    static constexpr int kPlaybackChunks[] = {6, 4, 8, 9, 7, 10, 11, 12, 13, 21, 14, 15, 16, 22, 23, 19, 18, 20};
    // Snapshot chunks a recording starts with, in this order.
    static constexpr int kRecordingChunks[] = {23, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 21, 17, 14, 15, 16, 22, 19, 18, 20};
    // The replay's status-timer chunk, restored first.
    static constexpr int kStatusTimerChunk = 17;

    UIWindow* m_playerGauge = nullptr;
    uint32_t m_replayPauseTime = 0;  // when playback was paused; 0 while it runs

    // Mode message 24's entry kinds; 72, 93 and 94 (skill aiming).
    void RunMenuKind(int kind);
    void AimSkill(int32_t mode, const SKILL_INFO* skill, int32_t level);
    void StepAimLevel(int32_t step);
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
    void StopReplayRecording();
    void RecordSkillLists();
    void PlayReplayPackets();
    // --- end of entry, exit, gauge, aiming, music, actor menu and replay ---
    // --- requests, scheduler and camera ---
    // The on/off value a chat command switches (game_switches.cpp): the
    // command's id and its value, a 32-bit word or a byte; neither when the
    // command owns no switch.
    struct CmdOnOffVariable {
        int command = 3;
        int32_t* word = nullptr;
        uint8_t* byte = nullptr;
        bool IsSwitch() const { return word || byte; }
        int Value() const { return word ? *word : byte ? *byte : 0; }
        void SetValue(int value) {
            if (word) *word = value;
            else if (byte) *byte = uint8_t(value);
        }
    };
    CmdOnOffVariable GetCmdOnOffVariable(const char* text);
    // The same by command id.
    CmdOnOffVariable GetCmdSwitch(int command);
    // Timed requests (game_requests.cpp): the server tick every 12 s (or
    // now), a character's name at most once per 2.5 s.
    void SendTickRequest(bool force);
    void RequestCharName(int32_t id);
    void ClearActorInfoReqTime(int32_t id);
    void ClearCharNameReqTime(int32_t id);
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

    // --- chat out and back ---
    // Mode messages of chat: the plain and slash lines typed (42), and the
    // chat requests they become.
    static constexpr int kMsgTypedChat = 42, kMsgNormalChat = 6, kMsgBroadcast = 7, kMsgWhisper = 11,
                         kMsgPartyChat = 66, kMsgGuildChat = 129, kMsgCannedLine = 166,
                         kMsgBattleChat = 255, kMsgClanChat = 286;
    // The chat messages (game_chat_requests.cpp); false for any other id.
    bool OnChatMsg(int msg, intptr_t a1, intptr_t a2);
    // The third identical line in a row (count 2 or more) is refused with
    // message 49, unless the server or service type exempts it.
    bool IsChatRepeatBlocked(int count);
    // Packet 0x0149 for the player's own account (not for an administrator).
    void RequestSelfChatBan();
    // The flood control of normal speech (game_chat_flood.cpp): the line
    // enters the history; bursts and near-identical lines ask for the ban.
    void CheckChatFlood(const std::string& line);
    // The chat-command processor (game_chat_commands*.cpp).
    void ProcessChatCommand(int id, const std::string (&args)[3]);
    // A chat line of the game mode's own in the chat window (UI message 3
    // first when `show`).
    void ShowChatLine(const std::string& text, uint32_t colour, bool show = true);

    // The steps of the chat requests (game_chat_requests.cpp, game_chat_canned.cpp).
    void SendNormalChat();
    void SendGroupChat(int msg);
    void SendBroadcast(int kind);
    void SendWhisper(const std::string& receiver);
    void SendCannedLine(int which);
    void SendChatPacket(std::vector<uint8_t> packet);
    bool PassChatGate(size_t copyBytes, bool countRepeats, std::string& copy);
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
    // Chat lines received (packets/chat_packets.cpp), registered with the pump.
    void RegisterChatHandlers();
    void OnPacket008D(const uint8_t* packet, int length);
    void OnPacket008E(const uint8_t* packet, int length);
    void OnPacket0109(const uint8_t* packet, int length);
    void OnPacket017F(const uint8_t* packet, int length);
    void OnPacket02DC(const uint8_t* packet, int length);
    void OnPacket01C3(const uint8_t* packet, int length);
    void OnPacket07F6(const uint8_t* packet, int length);
    void OnPacket081F(const uint8_t* packet, int length);
    void SayOverActor(int32_t id, const std::string& text);
    void LogReceivedChat(const std::string& text);
    void ShowNoticeBalloon(const std::string& text, int fontHeight, uint32_t colour);
    void ShowHelp();

    int32_t m_battleChatOn = 0;  // "/battlechat": plain lines go to battleground chat
    std::array<std::string, 11> m_chatHistory;
    std::array<uint32_t, 11> m_chatHistoryTime{};
    std::array<uint32_t, 3> m_floodStrikeTime{};
    game::IGameChat& m_chat;
    // --- end of chat out and back ---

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
    void RegisterHandlers();
    void RegisterPumpWork();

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
    uint32_t m_backgroundColour = 0;
    int32_t m_mapBounds[4] = {};
    uint32_t m_lastTextureExpiry = 0;
    int m_previousTicks = 0;
    bool m_recordsPackets = false;       // this frame's packets go to the replay
    std::vector<uint8_t> m_replayPacket;  // a played packet
};
