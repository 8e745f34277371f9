// The words a person reads on the way in, on the real client's frames: the
// sample world is written as the run command writes it, and the whole login
// is walked on 127.0.0.1 (the notice, the connection list, the log-in
// window, the server list, the PIN window, the character window). At each
// step every button of the window that a person can see says what it does:
// caption pixels lie inside its rectangle. No frame shows the "NO MSG" of a
// text the message table lacks, and the character window names the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "button_words.h"
#include "loopback_run.h"
#include "render/text/font_cache.h"
#include "render/text/font_kinds.h"
#include "render/text/language_values.h"
#include "ui/controls/ui_button.h"
#include "ui/window/ui_window.h"

namespace {

constexpr int kOk = 147, kCancel = 148, kConnect = 149, kExit = 184, kSignUp = 230;
constexpr int kPinDigit0 = 256, kPinReset = 266;
using button_words::Area;
using button_words::CaptionPixels;
using button_words::kCaptionPixels;
using button_words::Near;

// The pixels a text's glyphs cover, as the client's UI text of that size
// draws it now (the font the language and service choose).
struct GlyphRun {
    int w = 0, h = 0;
    std::vector<bool> on;
};

GlyphRun RenderUiText(const std::string& text, int height, bool bold) {
    const FontChoice choice = ChooseFont(0, height, g_languageKind, g_serviceType, 0);
    IFontFace* face = g_fontCache.GetFont(choice.kind, choice.height, choice.charset, bold);
    GlyphRun run;
    if (!face) return run;
    const std::u16string wide(text.begin(), text.end());
    const TextSize size = face->Measure(wide);
    std::vector<uint32_t> pixels(size_t(std::max(0, size.cx * size.cy)), 0);
    face->Draw({pixels.data(), size.cx, size.cy, size.cx}, 0, 0, wide, 0xFFFFFFFF);
    run.w = size.cx, run.h = size.cy;
    for (uint32_t p : pixels) run.on.push_back(p != 0);
    return run;
}

// True when the run appears somewhere in `area` of the frame: its glyph
// pixels all of one colour, and hardly any of the pixels between them.
bool RunDrawn(const GlyphRun& run, const std::vector<uint32_t>& frame, int width, Area area) {
    const int height = int(frame.size()) / width;
    const auto first = std::find(run.on.begin(), run.on.end(), true);
    if (first == run.on.end()) return false;
    const int firstIndex = int(first - run.on.begin());
    const int offCount = int(std::count(run.on.begin(), run.on.end(), false));
    for (int y = std::max(0, area.y); y + run.h <= std::min(height, area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x + run.w <= std::min(width, area.x + area.w); ++x) {
            const uint32_t colour = frame[size_t((y + firstIndex / run.w) * width + x + firstIndex % run.w)];
            bool glyphs = true;
            int sameOff = 0;
            for (int i = 0; i < run.w * run.h && glyphs && sameOff * 10 <= offCount; ++i) {
                const bool same = Near(frame[size_t((y + i / run.w) * width + x + i % run.w)], colour, 8);
                if (run.on[size_t(i)]) glyphs = same;
                else sameOff += same;
            }
            if (glyphs && sameOff * 10 <= offCount) return true;
        }
    return false;
}

// What one button of a step's window showed.
struct ButtonSeen {
    std::string picture;
    int captionPixels;
};

// What the walk saw: by step and button id, the buttons a person could
// see; the steps whose frame showed "NO MSG"; whether the character window
// showed the map's name.
struct WalkSeen {
    bool walked = false;
    std::string trace;
    std::vector<std::string> steps;
    std::map<std::pair<std::string, int>, ButtonSeen> buttons;
    std::set<std::string> noMsgSteps;
    bool searchFindsTheRun = false;
    bool mapNameShown = false;
    bool counterLabelShown = false;
};

// The run drawn into a copy of the frame at (x, y) in `colour`.
std::vector<uint32_t> WithRun(std::vector<uint32_t> frame, int width, const GlyphRun& run, int x, int y,
                              uint32_t colour) {
    for (int i = 0; i < run.w * run.h; ++i)
        if (run.on[size_t(i)]) frame[size_t((y + i / run.w) * width + x + i % run.w)] = colour;
    return frame;
}

// A step's frame with what its window showed, taken while the client runs.
// The frame is searched after the run: a search inside the client's frame
// would hold the client still for seconds under the sanitizers, long enough
// for its own waiting states to time out on a loaded machine.
struct Shot {
    std::string step;
    std::vector<uint32_t> frame;
    int width = 0;
    bool hasWindow = false;
    Area inWindow{};
    struct Button {
        int id;
        std::string picture;
        Area rect;
    };
    std::vector<Button> buttons;  // the shown ones lying inside the window and the frame
};

// The texts the search looks for, drawn once with the client's fonts while
// they are loaded: "NO MSG" at sizes 11-13, plain and bold, and the map name.
struct SoughtRuns {
    std::vector<GlyphRun> noMsg;
    GlyphRun mapName;
};

const SoughtRuns& Sought() {
    static const SoughtRuns runs = [] {
        SoughtRuns r;
        for (int size : {11, 12, 13})
            for (bool bold : {false, true}) r.noMsg.push_back(RenderUiText("NO MSG", size, bold));
        r.mapName = RenderUiText("Tarnwick Meadow", 12, false);
        return r;
    }();
    return runs;
}

Shot TakeShot(std::vector<std::string>& names, const std::string& shotName, UIWindow* window,
              const std::vector<uint32_t>& frame, int width) {
    Sought();
    Shot shot;
    // The second list (the servers, after the connections) gets a name of its own.
    shot.step = std::count(names.begin(), names.end(), shotName) ? shotName + " 2" : shotName;
    names.push_back(shotName);
    shot.frame = frame;
    shot.width = width;
    if (!window) return shot;
    const int height = int(frame.size()) / width;
    int wx = 0, wy = 0;
    window->ClientToScreen(&wx, &wy);
    shot.hasWindow = true;
    shot.inWindow = {wx, wy, window->m_w, window->m_h};
    for (UIWindow* child : window->m_children) {
        auto* button = dynamic_cast<UIBitmapButton*>(child);
        if (!button || !button->IsShow() || button->m_normalBitmap.empty()) continue;
        int x = 0, y = 0;
        button->ClientToScreen(&x, &y);
        // A person sees it only where it lies inside its window and the frame.
        if (x < std::max(0, wx) || y < std::max(0, wy) || x + button->m_w > std::min(width, wx + window->m_w) ||
            y + button->m_h > std::min(height, wy + window->m_h))
            continue;
        shot.buttons.push_back({button->m_id, button->m_normalBitmap, {x, y, button->m_w, button->m_h}});
    }
    return shot;
}

void LookAtStep(WalkSeen& seen, const Shot& shot) {
    const std::string& step = shot.step;
    const std::vector<uint32_t>& frame = shot.frame;
    const int width = shot.width;
    seen.steps.push_back(step);
    const int height = int(frame.size()) / width;
    for (const GlyphRun& noMsg : Sought().noMsg)
        if (RunDrawn(noMsg, frame, width, {0, 0, width, height})) seen.noMsgSteps.insert(step);
    // The search itself finds the run where it is drawn (size 12, plain).
    const GlyphRun& plain12 = Sought().noMsg[2];
    if (seen.steps.size() == 1 && plain12.w > 0 && plain12.w < width && plain12.h < height)
        seen.searchFindsTheRun =
            RunDrawn(plain12, WithRun(frame, width, plain12, 7, 5, 0xFF00FF), width, {0, 0, width, height});
    if (!shot.hasWindow) return;
    const Area& inWindow = shot.inWindow;
    if (step == "character")
    {
        seen.mapNameShown = RunDrawn(Sought().mapName, frame, width, inWindow);
        // The counters' grey label, right of the count, stays on top of the box under it.
        const Area label{inWindow.x + inWindow.w - 170, inWindow.y + 196, 160, 18};
        int grey = 0;
        for (int y = label.y; y < label.y + label.h; ++y)
            for (int x = label.x; x < label.x + label.w; ++x) grey += Near(frame[size_t(y * width + x)], 0x5C5C5C, 24);
        seen.counterLabelShown = grey >= 10;
    }
    for (const Shot::Button& button : shot.buttons)
        seen.buttons[{step, button.id}] = {button.picture, CaptionPixels(frame, width, button.rect)};
}

// The walk of the default service, once a process (the client runs once).
const WalkSeen& Walked() {
    static WalkSeen seen;
    static bool ran = false;
    if (ran) return seen;
    ran = true;
    LoopbackRun run({.name = "words", .zoneScript = "zone.txt", .serviceType = "korea", .langType = 0,
                     .clientType = 0, .hideAccountList = false});
    const testing::AssertionResult prepared = run.Prepare();
    if (!prepared) {
        seen.trace = prepared.message();
        return seen;
    }
    LoginWalkPlan plan;
    plan.account = "wenlow", plan.password = "harbourfog", plan.pin = "2468", plan.fixedStepsBeforeClose = 10;
    plan.giveUpAfterMs = 180000;  // every window of the way is read word by word: slow under the sanitizers
    static std::vector<Shot> shots;
    static std::vector<std::string> names;
    plan.onShot = [](const std::string& step, UIWindow* window, const std::vector<uint32_t>& frame, int width) {
        shots.push_back(TakeShot(names, step, window, frame, width));
    };
    const int code = run.RunClient(plan);
    for (const Shot& shot : shots) LookAtStep(seen, shot);
    seen.walked = code == 0 && !run.Walk().GaveUp();
    seen.trace = run.Walk().Trace();
    seen.trace += "the account server got " + std::to_string(run.Account().Received().size()) + " packets";
    for (const std::string& failure : run.Account().Failures()) seen.trace += "; " + failure;
    seen.trace += "\n";
    return seen;
}

TEST(InterfaceWords, EveryButtonOnTheWayInSaysWhatItDoes) {
    const WalkSeen& seen = Walked();
    ASSERT_TRUE(seen.walked) << seen.trace;
    // The buttons each window must show, by step and id.
    const std::vector<std::tuple<std::string, int>> expected = {
        {"notice", kOk},          {"notice", kCancel},       {"log-in", kConnect}, {"log-in", kExit},
        {"log-in", kSignUp},      {"PIN", kOk},              {"PIN", kCancel},     {"PIN", kPinDigit0},
        {"PIN", kPinDigit0 + 9},  {"PIN", kPinReset},        {"character", kOk},   {"character", kCancel},
    };
    for (const auto& [step, id] : expected)
        EXPECT_TRUE(seen.buttons.contains({step, id})) << step << ": button " << id << " was not on screen; the walk:\n"
                                                       << seen.trace;
    for (const auto& [key, button] : seen.buttons)
        EXPECT_GE(button.captionPixels, kCaptionPixels)
            << key.first << ": button " << key.second << " (" << button.picture << ") shows no word";
}

// The connection list's and the server list's OK and Cancel lie inside
// their window (with their words, checked above).
TEST(InterfaceWords, TheListsShowOkAndCancel) {
    const WalkSeen& seen = Walked();
    ASSERT_TRUE(seen.walked) << seen.trace;
    for (const char* step : {"server list", "server list 2"})
        for (int id : {kOk, kCancel})
            EXPECT_TRUE(seen.buttons.contains({step, id})) << step << ": button " << id << " was not on screen";
}

TEST(InterfaceWords, NoFrameShowsTheMissingTextMarker) {
    const WalkSeen& seen = Walked();
    ASSERT_TRUE(seen.walked) << seen.trace;
    EXPECT_TRUE(seen.searchFindsTheRun) << "the search misses a run drawn into the frame";
    EXPECT_TRUE(seen.noMsgSteps.empty()) << "\"NO MSG\" drawn at: " << *seen.noMsgSteps.begin();
}

TEST(InterfaceWords, TheCharacterWindowNamesTheMap) {
    const WalkSeen& seen = Walked();
    ASSERT_TRUE(seen.walked) << seen.trace;
    EXPECT_TRUE(seen.mapNameShown);
}

TEST(InterfaceWords, TheCharacterWindowLabelsItsCounters) {
    const WalkSeen& seen = Walked();
    ASSERT_TRUE(seen.walked) << seen.trace;
    EXPECT_TRUE(seen.counterLabelShown);
}

} // namespace
