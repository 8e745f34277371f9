#pragma once
// A person in front of the client, as a test plays one: from the message
// pump it looks at the windows the client shows and answers each with
// injected clicks, keys and typed text — the log-in window typed, the first
// server of the list chosen, the PIN clicked on its keypad, the character
// chosen with Enter — then lets the map run its fixed steps and closes the
// window. Before it answers a window it checks the window's pixels and
// saves a screenshot of the step.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "injecting_backend.h"

class CMode;
class LoginWalk;
class UIWindow;

// --- steps in the game ---
// One thing the person does once the map runs, and what the client must
// show after it: `act` does it (queues keys, clicks and typed text through
// the walk, or nothing), `settled` is asked each frame once the queued input
// is out until it holds or `waitMs` has passed, and `check` then reads the
// client's state and names each fault (none: the step is right).
struct WalkStep {
    std::string name;
    std::function<void(LoginWalk&)> act;
    std::function<bool()> settled;
    std::function<std::vector<std::string>()> check;
    uint32_t waitMs = 15000;
    // Unsettled this long after its action, the action is done again (0: never).
    uint32_t againAfterMs = 0;
};

// How one step went.
struct WalkStepResult {
    std::string name;
    bool settled = false;
    std::vector<std::string> faults;
};
// --- end of steps in the game ---

struct LoginWalkPlan {
    std::string account, password;
    std::string pin;             // four digits, clicked when the PIN window opens
    int fixedStepsBeforeClose = 60;
    std::string shotFolder;      // where each step's screenshot goes
    uint32_t giveUpAfterMs = 60000;
    // --- chat out and back ---
    std::string chatLine;  // typed into the chat window after the fixed steps, then Enter
    std::string chatEcho;  // the line the chat window must show before the close
    int32_t speakerId = 0;  // the actor that speaks the echo (and walks and attacks)
    uint32_t speakerColour = 0;  // 0xRRGGBB of its body, looked for once the user's walk ended
    std::vector<int32_t> shadowedActors;  // actors whose shadows are looked for from the walk's end on
    // --- end of chat out and back ---
    // --- walking ---
    // After the fixed steps the cell (walkX, walkY) is clicked; the walk
    // goes on once the user's character stands on it.
    int32_t walkX = -1, walkY = -1;
    // --- end of walking ---
    // --- warps: after the walk each leg clicks a warp cell of the map the
    // user is on; the leg ends once the user stands on the arrival cell of
    // the map it leads to ---
    struct WarpLeg {
        int32_t x = 0, y = 0;
        std::string toMap;
        int32_t toX = 0, toY = 0;
    };
    std::vector<WarpLeg> warps;
    // --- end of warps ---
    // --- steps in the game: after the walk, before the warps ---
    std::vector<WalkStep> steps;
    // --- end of steps in the game ---
    // Called at each step with its window (null for the map's steps) and
    // the frame's pixels (0xRRGGBB in the low bytes, rows of `width`).
    std::function<void(const std::string& step, UIWindow* window, const std::vector<uint32_t>& frame, int width)>
        onShot;
};

// What the client showed at one step, and how its pixels looked.
struct LoginWalkStep {
    std::string name;  // "log-in", "server list", "PIN", "character", "map"
    std::string screenshot;
    std::vector<std::string> pixelFaults;  // empty when every checked pixel was right
};

class LoginWalk {
public:
    LoginWalk(InjectingBackend& backend, LoginWalkPlan plan);
    ~LoginWalk();

    // Called once per message pump, before the client reads its events.
    void OnPump();

    const std::vector<LoginWalkStep>& Steps() const { return m_steps; }
    bool GaveUp() const { return m_gaveUp; }
    // What it saw and did, a line each (for a failing test's message).
    const std::string& Trace() const { return m_trace; }
    int FixedSteps() const { return m_fixedSteps; }
    // --- chat out and back ---
    // The chat window's pixels differ between the frames before the line
    // was typed and after its echo was shown.
    bool ChatWindowChanged() const { return m_chatWindowChanged; }
    // The speaker's balloon showed, and its pixels differ from the frame
    // before the line was typed.
    bool BalloonShown() const { return m_balloonShown; }
    // --- end of chat out and back ---
    // --- walking ---
    // The user's character reached the clicked cell.
    bool WalkArrived() const { return m_walkArrived; }
    // The speaker's body colour was drawn about its screen point once the walk ended.
    bool SpeakerDrawn() const { return m_speakerDrawn; }
    // The actors of the plan's list whose shadow showed under their feet.
    const std::vector<int32_t>& Shadowed() const { return m_shadowed; }
    // The cells the speaker stood on, in the order seen.
    const std::vector<std::pair<int32_t, int32_t>>& SpeakerCells() const { return m_speakerCells; }
    // --- end of walking ---
    // --- the attack on the user ---
    // The speaker was seen in its attack pose.
    bool SpeakerAttacked() const { return m_speakerAttacked; }
    // Its damage digits showed over the user's character while attached:
    // red over the character, more than in the last frame read without them.
    bool DigitsOverUser() const { return m_digitsOverUser; }
    // --- end of the attack on the user ---
    // --- warps: the legs walked to their end ---
    size_t WarpsDone() const { return m_warpLeg; }
    // --- end of warps ---
    // --- steps in the game ---
    const std::vector<WalkStepResult>& StepResults() const { return m_stepResults; }
    // The person's hands, for a step's action; each goes after the input
    // queued before it.
    void PressKey(int key) { Key(key); }
    void TypeText(const std::string& text) { Type(text); }
    // A click on child `childId` of window `windowId` (the window itself for -1).
    void ClickWindow(int windowId, int childId = -1);
    // A click on an actor in sight: a little above its foot point, on its body.
    void ClickActor(int32_t actorId);
    void ClickMapCell(int32_t x, int32_t y) { ClickCell(x, y); }
    // Moves to, presses and releases at the screen point `where` gives when
    // each part runs (false: not yet known).
    void ClickAt(std::function<bool(int&, int&)> where);
    // Presses at the point `from` gives, moves to the one `to` gives in a
    // few steps and releases there: a drag and its drop.
    void DragAt(std::function<bool(int&, int&)> from, std::function<bool(int&, int&)> to);
    // A click on the window `find` gives when the click comes (none: no click).
    void ClickOn(std::function<UIWindow*()> find) { Click(std::move(find)); }
    // Runs `work` in its turn among the queued input.
    void Then(std::function<void()> work) { m_actions.push_back(std::move(work)); }
    // --- end of steps in the game ---
    // What the game mode started with.
    std::string world, map;
    int32_t charId = 0, x = 0, y = 0, dir = 0;

private:
    using Action = std::function<void()>;
    void Push(const platform::Event& e);
    // Queues a left-button event of `type` at the point `where` gives (none: no event).
    void PushMouse(platform::EventType type, std::function<bool(int&, int&)> where);
    void Key(int key);
    void Type(const std::string& text);
    // Moves to, presses and releases over the centre of the window `find`
    // gives when each part runs (buttons may move between presses).
    void Click(std::function<UIWindow*()> find, int dx = -1, int dy = -1);
    void Close();
    bool Due(int id, UIWindow* window);
    // A pixel of a window (x, y inside it) and its colour 0xRRGGBB.
    struct Pixel {
        int x, y;
        uint32_t rgb;
    };
    // Reads the last frame drawn, checks `expected` over `window` (or, with
    // none, that the frame is more than one colour) and saves it.
    void Shoot(const std::string& name, UIWindow* window, const std::vector<Pixel>& expected);
    // The whole last frame (empty when unreadable), and its width.
    std::vector<uint32_t> FramePixels(int& width);
    void Look();
    void InGame();
    // False from the pump that finds the map's fade-in asked for until a
    // frame drawn after the fade's length has passed: the fade paints the
    // map's first frames black, opaque at its start, so a look at the
    // screen before its end sees the fade and not the map.
    bool FadeInOver(const CMode& mode);
    bool m_fading = false;
    uint32_t m_fadeStartedBy = 0, m_fadeEndFrame = 0;
    // --- the notice box of the first state ---
    // Answers the notice box (window 20) with a click on its OK button once
    // it is drawn; true while the box is up.
    bool Notice();
    // --- end of the notice box of the first state ---
    // --- the tip of the day at the first entry ---
    // Closes the tip of the day the first map entry greets with, as a person
    // does, by a click on its close button (again after a few seconds while
    // it stays); true while it is up.
    bool TipOfTheDay();
    bool m_tipClicked = false;
    uint32_t m_tipClickedAt = 0;
    // --- end of the tip of the day ---
    // --- chat out and back ---
    void Chat();
    // The speaker is on its way (it sets off with the user's walk).
    bool SpeakerWalking() const;
    // The last frame's pixels inside a window (empty when unreadable).
    std::vector<uint32_t> WindowPixels(UIWindow* window);
    bool m_chatTyped = false, m_chatWindowChanged = false, m_balloonShown = false;
    int m_echoShownPumps = 0;
    std::vector<uint32_t> m_chatBefore, m_frameBefore;
    // --- end of chat out and back ---
    // --- walking ---
    // False until the user's character stands on the clicked cell.
    bool Walk();
    void NoteSpeakerCell();
    void LookForShadows();
    bool ShadowUnder(const std::vector<uint32_t>& frame, int width, int footX, int footY);
    std::vector<int32_t> m_shadowed;
    bool m_walkClicked = false, m_walkArrived = false, m_speakerDrawn = false;
    std::vector<std::pair<int32_t, int32_t>> m_speakerCells;
    // --- end of walking ---
    // --- the attack on the user ---
    void LookForAttack();
    bool m_speakerAttacked = false, m_digitsOverUser = false, m_digitsLooked = false, m_digitsSeen = false;
    int m_redBefore = -1;  // red pixels over the user in the last frame without digits; -1 unknown
    // --- end of the attack on the user ---
    // --- warps ---
    // Clicks the centre of a cell of the map shown, through the game's own camera.
    void ClickCell(int32_t x, int32_t y);
    // False until every leg has ended.
    bool Warp();
    size_t m_warpLeg = 0;
    bool m_warpClicked = false;
    // --- end of warps ---
    // --- steps in the game ---
    // False until every step has been done and checked.
    bool RunSteps();
    size_t m_step = 0;
    bool m_stepActed = false;
    uint32_t m_stepStart = 0, m_stepActedAt = 0;
    std::vector<WalkStepResult> m_stepResults;
    // --- end of steps in the game ---

    InjectingBackend& m_backend;
    LoginWalkPlan m_plan;
    // A deque: an action may run a modal box's loop, whose pumps queue and
    // run more actions while it is still running.
    std::deque<Action> m_actions;
    size_t m_next = 0;
    int m_wait = 0;
    uint32_t m_waitUntil = 0;  // no action before this time
    uint32_t m_start = 0;
    std::map<int, UIWindow*> m_answered;  // the window of each id answered last
    std::map<int, std::pair<UIWindow*, int>> m_seen;  // window and pumps seen, by id
    std::vector<LoginWalkStep> m_steps;
    int m_fixedSteps = 0;
    bool m_activated = false, m_inGame = false, m_closing = false, m_gaveUp = false;
    std::string m_trace;
};
