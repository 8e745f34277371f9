/*
 * Stands in for what the game mode talks to: frame, map, windows, client and support services,
 * plus the world's and the actors' own neighbours. Calls that matter to the order of a pass append
 * a word to one Steps list, which the frame, map and windows fakes share by reference, so the list
 * must outlive them. Other requests go into public vectors and counters that a test reads
 * afterwards. Answers come from public fields a test sets beforehand, and a few hooks let it act
 * in the middle of a call.
 */
#pragma once
// Recording neighbours of the game mode (no test framework: the fuzz target
// uses them too). Every neighbour call of a frame lands in one list of
// steps, so tests read the order of a pass.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actors/actor_neighbours.h"
#include "actors/game_object.h"
#include "actors/world_object_kinds.h"
#include "effects/actor_effects.h"
#include "effects/world_effects.h"
#include "game/game_neighbours.h"
#include "game/game_support.h"
#include "world/camera/view.h"
#include "world/world.h"
#include "world/world_neighbours.h"
#include "../effects/no_str_clips.h"

namespace gametest {

using Steps = std::vector<std::string>;

// The world loads nothing: every resource is missing.
class NoFilesWorldNeighbours final : public IWorldNeighbours {
public:
    // Null is the answer for every name, so code run against this world has to cope with missing
    // resources.
    CRes* GetRes(const std::string&) override { return nullptr; }
    void PurgeUnused() override {}
    void ErrorMsgBox(const std::string&) override {}
    void SetDirectionalLight(const C3dVector&, const float[3], const float[3]) override {}
    void ShowLoadingProgress(int) override {}
    bool IsSoundOn() override { return false; }
    int32_t GetAccountId() override { return 0; }
    void ReleaseRes(const std::string&) override {}
    // The method must return a reference and there is no scene to refer to, so a test that gets
    // this far stops at once.
    IGroundScene& GroundScene() override { std::abort(); }
    IWorldObjectKinds& ObjectKinds() override { return objectKinds; }
    IWorldEffects& Effects() override { return effects; }
    // Held as members because ObjectKinds and Effects hand out references to them; those are valid
    // only while this object lives.
    ActorWorldObjectKinds objectKinds;
    EffectMgrWorldEffects effects;
};

// Game objects made by a test find no resources, no camera and no player;
// installed while it lives.
class StillActorNeighbours final : public IActorNeighbours {
public:
    // The members are already built when the constructor body runs, so their addresses can be
    // installed here.
    StillActorNeighbours()
    {
        shell::Install<IActorNeighbours>(this);
        shell::Install<IActorEffects>(&effects);
        shell::Install<IStrClipScreen>(&clips);
    }
    // Uninstalls before the members are destroyed. It installs null and does not bring back what
    // was there before, so two of these must not overlap: the end of one would also remove the
    // other.
    ~StillActorNeighbours() override
    {
        shell::Install<IActorNeighbours>(nullptr);
        shell::Install<IActorEffects>(nullptr);
        shell::Install<IStrClipScreen>(nullptr);
    }
    EffectMgrActorEffects effects;  // the effect framework the client installs with them
    NoStrClips clips;  // effects launched here play no clip
    // Time stands still at 0, and HitClockMs follows it, so nothing made under these neighbours
    // ages by the clock.
    uint32_t NowMs() override { return 0; }
    // Like the other getters with an output argument here, it returns false and leaves the
    // argument unwritten; the caller must check the result before using the value.
    bool GetCameraLongitude(float&) override { return false; }
    CRes* GetRes(const std::string&) override { return nullptr; }
    bool GetReplayDelayFactor(float&) override { return false; }
    bool GetReplayTimeScale(float&) override { return false; }
    uint32_t HitClockMs() override { return NowMs(); }
    bool IsEffectOptionOn() override { return false; }
    std::string GetDefaultJobName() override { return "tester"; }
    void PlayWave(const std::string&, float, float, float, float, float, float) override {}
    bool GetPlayerPosition(float[3]) override { return false; }
    // Takes the object over and deletes it at once, as there is no world to hold it. After the
    // false result the caller's pointer is dead.
    bool AddWorldObject(CGameObject* object) override {
        delete object;
        return false;
    }
    int32_t GetPlayerId() override { return 0; }
    bool GetWorldActorPosition(int32_t, float[3]) override { return false; }
};

// Turns the frame's work into words in the shared list. The plain questions (quit, blocked, ticks,
// lost display) leave no step, so asking them more or less often does not change the order a test
// compares.
class RecordingFrame final : public game::IGameFrame {
public:
    explicit RecordingFrame(Steps& steps) : m_steps(steps) {}
    void PumpMessages() override { m_steps.push_back("messages"); }
    bool IsQuitRequested() override { return quit; }
    bool IsSubStateBlocked() override { return blocked; }
    void Sleep(uint32_t) override { m_steps.push_back("sleep"); }
    void ResetFrameTimer() override { m_steps.push_back("timer reset"); }
    // The same count on every call: reading does not use the ticks up, and ResetFrameTimer does
    // not clear them. A test changes the field to get more or fewer.
    int ElapsedTicks() override { return ticks; }
    // Records the call but reports false, so replay time does not advance through this fake.
    bool AdvanceReplayClock() override { m_steps.push_back("replay clock"); return false; }
    void RestartMusicIfDone(const std::string&) override { m_steps.push_back("music"); }
    void ExpireSpriteTextures() override { m_steps.push_back("expire textures"); }
    void ProcessEffects() override { m_steps.push_back("effects"); }
    bool TakeLostDisplay() override { return false; }
    void WeatherStep() override { m_steps.push_back("weather"); }
    void ClearScreen(uint32_t) override { m_steps.push_back("clear"); }
    void ClearPickTree() override { m_steps.push_back("pick tree"); }
    void DrawWindows() override { m_steps.push_back("windows"); }
    void DrawCursorAndFade(CMode&) override { m_steps.push_back("cursor"); }
    bool Present(CMode&) override { m_steps.push_back("present"); return true; }
    void FadeOut(CMode&) override { m_steps.push_back("fade out"); }

    bool quit = false;
    bool blocked = false;
    int ticks = 1;

private:
    Steps& m_steps;
};

// Makes real world and view objects but replaces the loading, stepping and drawing of them with
// steps and hooks.
class RecordingMap final : public game::IGameMap {
public:
    explicit RecordingMap(Steps& steps) : m_steps(steps) {}
    // The caller owns the world, but it is built on neighbours that belong to this map, so keep
    // the map alive as long as the world. The owner is set by hand after construction.
    std::unique_ptr<CWorld> MakeWorld(IWorldOwner& owner) override {
        auto world = std::make_unique<CWorld>(m_worldNeighbours);
        world->m_owner = &owner;
        return world;
    }
    std::unique_ptr<CView> MakeView(CWorld&, IViewNeighbours& neighbours) override {
        return std::make_unique<CView>(neighbours);
    }
    void Load(CWorld& world) override {
        // The step goes in before the hook runs, so whatever the hook causes to be recorded comes
        // after "load".
        m_steps.push_back("load");
        if (onLoad) onLoad(world);
    }
    void FinishLoading(CWorld&) override { m_steps.push_back("finish loading"); }
    void ProcessWorld(CWorld&) override {
        m_steps.push_back("world");
        // An unset hook is skipped. A test can use it to move its clock on, so that a world step
        // takes time.
        if (onProcess) onProcess();
    }
    void UpdateWater(CWorld&) override { m_steps.push_back("water"); }
    void ResetCamera(CView&) override { m_steps.push_back("reset camera"); }
    void UpdateCamera(CView&) override { m_steps.push_back("camera"); }
    void RenderView(CView&) override { m_steps.push_back("render"); }

    std::function<void(CWorld&)> onLoad;  // what the loaded map holds
    std::function<void()> onProcess;       // what a world step costs

private:
    Steps& m_steps;
    NoFilesWorldNeighbours m_worldNeighbours;
};

// Keeps window requests in lists of their own; only RedrawAllWindows also writes to the shared
// steps.
class RecordingWindows final : public game::IGameWindows {
public:
    // Every window message as "window:message".
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        // Takes the first two of the six stored values: window 187 with message 60 becomes
        // "187:60".
        for (const auto& m : windowMsgArgs) out.push_back(std::to_string(m[0]) + ":" + std::to_string(m[1]));
        return out;
    }
    explicit RecordingWindows(Steps& steps) : m_steps(steps) {}
    int MessageBox(const std::string& text, int) override {
        // The text is recorded and the answer comes back at once, so a test has to set boxAnswer
        // before the call.
        boxes.push_back(text);
        return boxAnswer;
    }
    // Only notes the request. It does not add the id to the open list, so HasWindow stays false
    // unless the test puts the id there itself.
    bool OpenWindow(int id) override {
        opened.push_back(id);
        return true;
    }
    bool HasWindow(int id) override { return std::find(open.begin(), open.end(), id) != open.end(); }
    // In the same way, closing leaves the open list alone, and HasWindow still finds the window.
    void CloseWindow(int id) override { closed.push_back(id); }
    void SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        // Both lists grow by one entry per message, so the same index means the same message in
        // each.
        windowMsgs.push_back({id, message});
        windowMsgArgs.push_back({id, message, a, b, c, d});
        // The arguments are bare integers, so one is read as a text only for pairs the test has
        // listed; for others a plain number would be taken for an address. The text is copied
        // because the pointer may not outlive the call. A zero argument adds nothing, so
        // windowTexts can be shorter than the message lists.
        if (textMsgs.count({id, message}) && a) windowTexts.push_back(reinterpret_cast<const char*>(a));
        // A pair listed in both sets adds its first argument before its third.
        if (thirdTextMsgs.count({id, message}) && c) windowTexts.push_back(reinterpret_cast<const char*>(c));
    }
    std::set<std::pair<int, int>> textMsgs;  // (window, message) whose first argument is a text
    std::set<std::pair<int, int>> thirdTextMsgs;  // (window, message) whose third argument is a text
    std::vector<std::string> windowTexts;    // those texts, copied
    void SendMsgToAll(int) override {}
    bool DropOnWindow(int x, int y, DRAG_INFO*) override {
        // The point is kept even when dropTaken is false, so a test also sees drops that no window
        // accepted.
        drops.push_back({x, y});
        return dropTaken;
    }
    std::vector<std::pair<int, int>> drops;  // the points drags were released at
    bool DropOnWindowById(int id, int x, int y, DRAG_INFO*) override {
        // Accepts any id without asking HasWindow, unlike DropInWindow, which refuses and records
        // nothing for a window not in the open list.
        dropsById.push_back({id, x, y});
        return true;
    }
    std::vector<std::array<int, 3>> dropsById;  // (window, x, y) of drops given by id
    std::vector<std::array<int, 3>> dropsInWindow;  // (window, x, y) of drops in window coordinates
    bool DropInWindow(int id, int x, int y, DRAG_INFO*) override {
        if (!HasWindow(id)) return false;
        dropsInWindow.push_back({id, x, y});
        return true;
    }
    std::vector<std::pair<int, std::vector<uint8_t>>> editTexts;  // (window, record data) restored
    int RestoreEditTexts(int id, const uint8_t* data, size_t size) override {
        // 0 means that nothing was used, because the window is not open; otherwise the whole size
        // is reported as consumed.
        if (!HasWindow(id)) return 0;
        // The bytes are copied, so the test can compare them after the caller's buffer is gone.
        editTexts.push_back({id, std::vector<uint8_t>(data, data + size)});
        return int(size);
    }
    bool dropTaken = false;                  // a window takes them
    void RemoveWallpaper() override {}
    void CloseAllButPersistent() override {}
    void ClearSnapList() override {}
    void RedrawAllWindows() override { m_steps.push_back("redraw windows"); }
    void ShowChatWindow() override {}
    void SetChatWindowShown(bool shown) override { chatShown.push_back(shown); }
    void AddChatLine(const std::string& text, uint32_t) override { chatLines.push_back(text); }
    // Only the hour line is kept; the second text is dropped.
    void ShowPlayTimeNotice(const std::string& hourLine, const std::string&) override { notices.push_back(hourLine); }
    // --- requests, scheduler and camera ---
    std::optional<std::pair<int, int>> WindowSize(int) override { return windowSize; }
    void MoveWindow(int id, int x, int y) override { moves.push_back({id, x, y}); }
    std::pair<int, int> ScreenSize() override { return screen; }
    // One size serves every window id. A test of clamping or centring can work from 100 by 60 on a
    // screen of 800 by 600, or change both.
    std::pair<int, int> windowSize{100, 60}, screen{800, 600};
    std::vector<std::array<int, 3>> moves;
    // --- end of requests, scheduler and camera ---
    // --- map change ---
    void ShowWaitWindow(const std::string& text) override { waitTexts.push_back(text); }
    void EndModalBox(int result) override { modalResults.push_back(result); }
    std::vector<std::string> waitTexts;
    std::vector<int> modalResults;
    // --- end of map change ---

    int boxAnswer = 0;
    // Input from the test: the windows HasWindow reports as present. The lists on the next line
    // are output and are never read back by this class.
    std::vector<int> open;
    std::vector<int> opened, closed;
    std::vector<std::pair<int, int>> windowMsgs;
    std::vector<std::array<intptr_t, 6>> windowMsgArgs;  // id, message and the four arguments
    std::vector<std::string> boxes, chatLines, notices;
    std::vector<bool> chatShown;

private:
    Steps& m_steps;
};

// Records what is asked of the client and keeps a small settings store in memory. It has no steps
// list, so its calls do not show up in the order of a pass.
class RecordingClient final : public game::IGameClient {
public:
    int ServiceType() override { return serviceType; }
    std::string MsgStr(int id) override {
        // A text given by the test wins; otherwise the id itself is made visible, so message 2
        // reads "text 2" and a test can tell which message was asked for.
        const auto text = texts.find(id);
        return text != texts.end() ? text->second : "text " + std::to_string(id);
    }
    std::map<int, std::string> texts;  // formats a test gives; others read "text <id>"
    void StoreInstallPath() override { ++installPathWrites; }
    void StopAllSamples() override {}
    void PlayMapMusic(const std::string&) override {}
    void UnloadMapResources() override { ++unloads; }
    void ClearEffects() override {}
    void ForgetWeatherEffect() override { ++weatherForgotten; }  // map change in place
    void ApplyMapWeather(const std::string&) override {}
    bool IsWeatherEffectOn() override { return weatherOn; }
    void StartSky(int kind) override { skies.push_back(kind); }
    // snow starts at -1, so a test can tell "never asked" from "stopped", which is 0.
    void StartSnow() override { snow = 1; }
    void StopSnow() override { snow = 0; }
    void StartFireworks() override { ++fireworks; }
    void SetReducedEffects(bool on) override { reducedEffects = on ? 1 : 0; }
    int reducedEffects = -1;  // -1 until set
    void ChangeMode(int mode, const std::string& world) override {
        // The change is stored before the hook runs, so the hook already finds it as the last
        // entry.
        modeChanges.push_back({mode, world});
        if (onChangeMode) onChangeMode();
    }
    void SetLoginStartState(int state) override { loginStartState = state; }
    // --- requests, scheduler and camera ---
    std::optional<uint32_t> ReadProgramNumber(const std::string& subKey, const std::string& name) override {
        // Sub key and name are joined with a bar, the same way as when writing, so a written value
        // is found by a later read. A missing entry gives no value at all, which differs from a
        // stored 0.
        const auto found = settings.find(subKey + "|" + name);
        if (found == settings.end()) return std::nullopt;
        return found->second;
    }
    void WriteProgramNumber(const std::string& subKey, const std::string& name, uint32_t value) override {
        settings[subKey + "|" + name] = value;
    }
    // Hands out the address of the field itself: the caller can switch the music without another
    // call, and the test sees the result in musicOn. The pointer is good only while this object
    // lives.
    int32_t* MusicSwitch() override { return &musicOn; }
    int32_t* SoundEffectSwitch() override { return &soundOn; }
    // Keeps the last setting only. An empty setting looks the same as no call, so fogCalls is
    // there to tell them apart.
    void SetFog(const std::optional<game::FogSetting>& setting) override { fog = setting; fogCalls++; }
    std::map<std::string, uint32_t> settings;  // "<sub key>|<name>"
    int32_t musicOn = 1, soundOn = 1;
    std::optional<game::FogSetting> fog;
    int fogCalls = 0;
    // --- end of requests, scheduler and camera ---

    int serviceType = 0;
    bool weatherOn = true;
    int installPathWrites = 0, unloads = 0, snow = -1, fireworks = 0, loginStartState = -1;
    std::vector<int> skies;
    std::vector<std::pair<int, std::string>> modeChanges;
    std::function<void()> onChangeMode;  // the mode manager stops the mode
    // --- map change in place ---
    int weatherForgotten = 0;
    // --- end of map change in place ---
};

// The entry, exit, menu and replay services: every request is kept.
class RecordingSupport final : public game::IGameSupport {
public:
    // The address is kept for comparing only; the world belongs to someone else and may be gone
    // when the test looks.
    void SetUpPathFinding(CWorld& world) override { pathWorlds.push_back(&world); }
    bool HasTipsToShow() override {
        // Counts each question, whatever the answer, so a test can check that it was asked.
        ++tipQuestions;
        return hasTips;
    }
    void SaveShortcutsAndUseLevels() override { ++saves; }
    void ClearGuildInfo() override { ++guildClears; }
    UIWindow* CreatePlayerGauge(int x, int y) override {
        gauges.push_back({x, y});
        // The result is no real window but the address of an int, given out as a recognisable,
        // non-null token. It may be compared and handed back, but never dereferenced. Every gauge
        // gets the same token.
        return reinterpret_cast<UIWindow*>(&gaugeToken);
    }
    // Only records the pointer and frees nothing, which the gauge token depends on, as it points
    // into this object.
    void DeleteWindow(UIWindow* window) override { deleted.push_back(window); }
    bool IsMusicOn() override { return musicOn; }
    void PlayDefaultMusic() override { music.push_back("play"); }
    void StopMusic() override { music.push_back("stop"); }
    void PlayServerMusic(const std::string& file, int loops) override {
        // File "a.mp3" with 2 loops is kept as "play a.mp3 2", in the same list as the plain
        // "play" and "stop", so their order can be read.
        music.push_back("play " + file + " " + std::to_string(loops));
    }
    bool IsPlayerVending() override { return vending; }
    void SendNameRequest(const std::string& name) override { requests.push_back("name " + name); }
    void SendFriendRequest(const std::string& name) override { requests.push_back("friend " + name); }
    std::string IdCodeText(int32_t id) override { return "code" + std::to_string(id); }
    void StartWhisperTo(const std::string& name, const std::string& mark, const std::string& idCode) override {
        // The bars keep the three parts apart, so an empty mark or code still shows as a gap
        // between them.
        requests.push_back("whisper " + name + "|" + mark + "|" + idCode);
    }
    // One name can be the friend and one the guild member. While these fields are empty, no
    // non-empty name matches.
    bool IsFriend(const std::string& name) override { return name == friendName; }
    bool IsGuildMember(const std::string& name) override { return name == guildName; }
    // The account id is ignored here and in IsAdminAccount; the flag answers for every account.
    bool IsYellowAccount(int32_t) override { return yellow; }
    bool IsAdminAccount(int32_t) override { return admin; }
    void OpenCommandWindow(int c1, int v1, int text, int c2, int v2) override {
        // Arguments 1, 2, 3, 4, 5 are kept as "command 1/2 3 4/5": each value stands behind its
        // command, with the text id between the pairs.
        requests.push_back("command " + std::to_string(c1) + "/" + std::to_string(v1) + " " + std::to_string(text) +
                           " " + std::to_string(c2) + "/" + std::to_string(v2));
    }
    void CopyToClipboard(const std::string& text) override { clipboard.push_back(text); }
    void ReturnPetToEgg() override { requests.push_back("pet to egg"); }
    void SendCompanionAiMessage(int companion, const int32_t record[6]) override {
        // Of the six numbers in the record only the first is kept, so a test cannot see
        // differences in the others.
        requests.push_back("ai " + std::to_string(companion) + " " + std::to_string(record[0]));
    }
    int ServerType() override { return serverType; }
    int serverType = 5;
    std::string ProposeReplayFileName() override { return "Replay\\proposed.qrf"; }
    // One byte holding the chunk's own number, so a test can tell the chunks apart. It is cut to 8
    // bits: chunk 300 would give 44.
    std::vector<uint8_t> ReplaySnapshot(int chunk) override { return {uint8_t(chunk)}; }
    // Keeps the chunk numbers in the order they were restored; the data passed in is ignored.
    void RestoreReplayChunk(int chunk, const std::vector<uint8_t>&) override { restored.push_back(chunk); }
    std::string CurrentFolder() override { return "C:\\game"; }

    // Answers for the questions above, to be set before the mode asks. Music starts as on,
    // everything else as off.
    bool hasTips = false, musicOn = true, vending = false, yellow = false, admin = false;
    std::string friendName, guildName;
    int tipQuestions = 0, saves = 0, guildClears = 0;
    int gaugeToken = 0;
    std::vector<CWorld*> pathWorlds;
    std::vector<std::pair<int, int>> gauges;
    std::vector<UIWindow*> deleted;
    std::vector<std::string> music, requests, clipboard;
    std::vector<int> restored;
};

} // namespace gametest
