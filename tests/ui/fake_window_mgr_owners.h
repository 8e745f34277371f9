/*
 * Stands in for the window manager's session, chat, hook, game, replay and sound neighbours with
 * one object. A test sets plain fields to steer the answers, runs the manager, then compares the
 * log. Actions with an effect mostly leave a line of text there, while simple queries are answered
 * silently; replay packets go to lists of their own. Whisper windows made here write to the same
 * log, so their lines appear in order among the other calls.
 */
#pragma once
// The manager's owners for tests: every call is noted in one log, and the
// answers are plain fields a test sets.
#include "probe_window.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/ui_window.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// Declared ahead because WhisperProbe holds a reference to it, while the owners' class creates
// probes. The probe's bodies follow at the end, where both types are complete.
class FakeWindowMgrOwners;

// A whisper window noting the lines and notices it gets in the owners' log.
class WhisperProbe : public ProbeWindow {
public:
    explicit WhisperProbe(FakeWindowMgrOwners& owners);
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

private:
    // Not owned: the owners object must outlive each whisper window it has made.
    FakeWindowMgrOwners& m_owners;
};

class FakeWindowMgrOwners final : public IWindowMgrSessionNeighbours,
                                  public IWindowMgrChatWindows,
                                  public IWindowMgrWindowHooks,
                                  public IWindowMgrGameNeighbours,
                                  public IWindowMgrReplayNeighbours,
                                  public IWindowMgrSounds {
public:
    // All six pointers lead to this one object, each converted to its own interface, so calls
    // through different interfaces share one log in the order made. The object must outlive
    // whoever keeps the result.
    WindowMgrOwners All() { return {this, this, this, this, this, this}; }

    // Session
    bool HasCompanion(Companion which) override { return companions.count(which) != 0; }
    bool IsGuildMember() override { return guildMember; }
    bool IsClanMember() override { return clanMember; }
    bool PartyHasMembers() override { return partyMembers; }
    int ChatTarget() override { return chatTarget; }
    // An index outside 0 to 9 gives an empty macro instead of reading past the array.
    std::string ChatMacro(int index) override { return index >= 0 && index < 10 ? macros[index] : ""; }
    // Matches the whole text, so "/wave" followed by anything else does not count.
    bool IsEmotionMessage(const std::string& text) override { return text == emotionWord; }
    // No real parsing: whatever the line says, the id and result come from commandId and
    // commandRest. Just args[0] is written; the other two keep what the caller had in them.
    int ParseChatCommand(const std::string& line, int& id, std::string (&args)[3]) override {
        Note("parse " + line);
        id = commandId;
        args[0] = "arg";
        return commandRest;
    }
    void ToggleDisplaySwitch() override { Note("display switch"); }
    void ClearCompanionCommand(Companion which) override { Note("clear command " + Name(which)); }
    bool WantsDetailLevelWindow() override { return detailLevel; }
    std::string PlayerName() override { return playerName; }
    void SetBookingStatusOpen(bool open) override { Note(open ? "booking status open" : "booking status closed"); }
    WhisperOptions GetWhisperOptions() override { return whisperOptions; }
    bool IsInFriendList(const std::string& name) override { return friends.count(name) != 0; }
    bool IsGuildMemberName(const std::string& name) override { return guildMembers.count(name) != 0; }
    bool IsFriendLookAlike(const std::string& name) override { return friendLookAlikes.count(name) != 0; }
    bool IsGuildMemberLookAlike(const std::string& name) override { return guildLookAlikes.count(name) != 0; }
    // Number 0 has no code and gives an empty text; 7 gives "#7".
    std::string GetIdCodeText(uint32_t number) override { return number ? "#" + std::to_string(number) : ""; }

    // Chat windows
    void LayOutInputBar(UIWindow* chat) override { Note("input bar " + Id(chat)); }
    // The chat window's two edit controls, as a test sets them.
    UIWindow* messageLine = nullptr;
    // Both edits are null until a test sets them. The fake does not delete them, and it returns
    // them for whichever chat window is asked about.
    UIWindow* whisperNameEdit = nullptr;
    UIWindow* MessageLine(UIWindow*) override { return messageLine; }
    UIWindow* WhisperNameEdit(UIWindow*) override { return whisperNameEdit; }
    int ChatWindowState(UIWindow*) override { return chatState; }
    void SaveChatLog(UIWindow* chat) override { Note("save chat " + Id(chat)); }
    void SaveChatRoomLog(UIWindow* room) override { Note("save room " + Id(room)); }
    UIWindow* NewSubChatWindow(int index) override {
        Note("sub-chat " + std::to_string(index));
        // The caller receives a new window and must see to its deletion, as the fake keeps no
        // pointer to it.
        return new UIWindow;
    }
    // The probe reports back to this object, which is how its lines and notices reach the log.
    UIWindow* NewWhisperWindow() override { return new WhisperProbe(*this); }
    // A null code leaves out the brackets, while an empty one still adds " []". Partner "Bo" shown
    // as "Bo" with code "#7" is noted as "whisper Bo as Bo [#7]".
    void SetWhisperNames(UIWindow*, const std::string& partner, const std::string& shown, const char* code) override {
        Note("whisper " + partner + " as " + shown + (code ? " [" + std::string(code) + "]" : ""));
    }
    // One box serves all windows, so a change made through one whisper window is seen by the
    // others.
    WhisperNameBox* WhisperNames(UIWindow*) override { return &nameBox; }
    UIWindow* ChatInputPanel(UIWindow*) override { return inputPanel; }

    // Window hooks
    void DrawBasicButtons(UIWindow* window) override { Note("buttons " + Id(window)); }
    void DrawNavigationPicture(UIWindow* window) override { Note("navigation picture " + Id(window)); }
    void DrawWorldMapLayer(UIWindow* window) override { Note("map layer " + Id(window)); }
    void FlushCooltimeOverlay() override { Note("cool-down"); }
    void DropItemDrag(UIWindow* window) override { Note("drop drag " + Id(window)); }
    void ResetMemorialDungeon() override { Note("memorial reset"); }
    void ToggleBasicInfoDisplay(UIWindow* window) override { Note("basic display " + Id(window)); }

    // Game
    bool IsMinimapZoomOn() override { return minimapZoom; }
    void CommandCompanionAi(Companion which) override { Note("ai " + Name(which)); }
    void TellInterfaceShown(bool shown) override { Note(shown ? "interface shown" : "interface hidden"); }
    // Notes the id and the first argument alone, so a test cannot see the other two in the log.
    // With id 5 and "arg" the line is "command 5 arg".
    void SendChatCommand(int id, const std::string (&args)[3]) override {
        Note("command " + std::to_string(id) + " " + args[0]);
    }
    // Compares addresses without reading the window.
    bool IsModeOwnWindow(UIWindow* window) override { return modeOwn.count(window) != 0; }

    // Replay
    int State() override { return replayState; }
    bool DisplayFlag(int index) override { return displayFlags.count(index) != 0; }
    bool ShowsBasicInfo() override { return showsBasicInfo; }
    // Copies the bytes, so the caller may reuse its buffer. The packet and its kind are added
    // together, so records[i] belongs to recordKinds[i].
    void WritePacket(const uint8_t* bytes, int length, int kind) override {
        records.emplace_back(bytes, bytes + length);
        recordKinds.push_back(kind);
    }

    // Sounds
    bool HasResource(const char* name) override { return resources.count(name) != 0; }
    // The position is cut toward zero and the volume to its first three characters, which keeps
    // the text free of long decimals: 3.7 is noted as 3, and a volume of 0.5, printed as
    // "0.500000", as "x0.5". The distances are written largest first, as in "40/10".
    void PlayWave(const char* name, float x, float y, float z, int maxDistance, int minDistance,
                  float volume) override {
        Note("wave " + std::string(name) + " at " + std::to_string(int(x)) + "," + std::to_string(int(y)) + "," +
             std::to_string(int(z)) + " " + std::to_string(maxDistance) + "/" + std::to_string(minDistance) + " x" +
             std::to_string(volume).substr(0, 3));
    }

    void Note(const std::string& call) { log.push_back(call); }
    // Accepts null, so a call made without a window can still be noted.
    static std::string Id(UIWindow* window) { return window ? std::to_string(window->m_id) : "null"; }
    // Any companion other than Pet and Homunculus is named "mercenary", so a further kind would
    // need its own branch.
    static std::string Name(Companion which) {
        return which == Companion::Pet ? "pet" : which == Companion::Homunculus ? "homunculus" : "mercenary";
    }

    std::vector<std::string> log;
    std::set<Companion> companions;
    bool guildMember = false, clanMember = false, partyMembers = false, detailLevel = false, minimapZoom = false;
    // With the defaults, a parsed command yields id 0 and a result of -1.
    int chatTarget = 0, chatState = 0, commandId = 0, commandRest = -1;
    std::string macros[10];
    std::string emotionWord = "/wave";
    std::string playerName = "Orla Venn";
    // The log handed to the probes' ProbeWindow base, separate from the text log above.
    ProbeLog whisperLog;
    WhisperNameBox nameBox;
    UIWindow* inputPanel = nullptr;
    WhisperOptions whisperOptions;
    std::set<std::string> friends, guildMembers, friendLookAlikes, guildLookAlikes, resources;
    std::set<UIWindow*> modeOwn;
    int replayState = 1;
    std::set<int> displayFlags;
    bool showsBasicInfo = false;
    std::vector<std::vector<uint8_t>> records;
    std::vector<int> recordKinds;
};

// Placed after the owners' class because it reads owners.whisperLog. Bodies outside the class in a
// header need inline, or two sources including it would clash at link time.
inline WhisperProbe::WhisperProbe(FakeWindowMgrOwners& owners) : ProbeWindow(owners.whisperLog, 0), m_owners(owners) {}

// Notes first and then passes the message on to ProbeWindow, whose result is returned, so noting
// does not change the handling.
inline intptr_t WhisperProbe::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // Message 37 carries the address of a null-terminated string in its first argument; a null
    // there would break the conversion to std::string.
    if (message == 37) m_owners.Note("line " + std::string(reinterpret_cast<const char*>(a)));
    if (message == 48) m_owners.Note("notice");
    return ProbeWindow::SendMsg(sender, message, a, b, c, d);
}
