#include "login_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "actors/game_actor.h"
#include "actors/msg_effect.h"  // the attack on the user
#include "actors/player.h"
#include "game/game_mode.h"
#include "ui/manager/window_id.h"
#include "world/world.h"
#include "world/camera/view.h"
#include "files/formats/gat_res.h"
#include "platform/core/clock.h"
#include "platform/window/keys.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_window.h"
#include "ui/controls/ui_edit_ctrl.h"  // chat out and back
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_chat_his_box.h"
#include "windows/social/chat/new_chat_wnd.h"  // chat out and back

namespace {

constexpr int kGapPumps = 3;      // pumps between two injected actions
constexpr int kDrawnAfter = 5;    // pumps a window is shown before it is answered
// Two presses closer than this in time are a double click.
constexpr uint32_t kApartMs = 600;
constexpr int kConnect = 149, kOk = 147, kFirstDigit = 256;
constexpr int kPasswordEditX = 92, kPasswordEditY = 62;

UIWindow* Child(UIWindow* parent, int id) {
    if (!parent) return nullptr;
    for (UIWindow* child : parent->m_children)
        if (child->m_id == id) return child;
    return nullptr;
}

bool Near(uint32_t pixel, uint32_t rgb) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(pixel >> shift & 255) - int(rgb >> shift & 255)) > 10) return false;
    return true;
}

// The colour as the scene's light shades it: each channel the same part
// (40 % to 110 %) of the colour's, within a small rounding.
bool Shaded(uint32_t pixel, uint32_t rgb) {
    const int g = int(rgb >> 8 & 255), pg = int(pixel >> 8 & 255);
    if (g == 0) return false;
    const float k = float(pg) / float(g);
    if (k < 0.4f || k > 1.1f) return false;
    for (int shift : {16, 0})
        if (std::abs(float(pixel >> shift & 255) - k * float(rgb >> shift & 255)) > 12.0f) return false;
    return true;
}

} // namespace

LoginWalk::LoginWalk(InjectingBackend& backend, LoginWalkPlan plan)
    : m_backend(backend), m_plan(std::move(plan)), m_start(platform::NowMs()) {}

LoginWalk::~LoginWalk() = default;

void LoginWalk::Push(const platform::Event& e) {
    if (InjectingWindow* window = m_backend.Window()) window->Push(e);
}

void LoginWalk::Key(int key) {
    m_actions.push_back([this, key] {
        platform::Event down;
        down.type = platform::EventType::KeyDown;
        down.key = platform::KeyCode(key);
        Push(down);
        platform::Event up = down;
        up.type = platform::EventType::KeyUp;
        Push(up);
    });
}

// Each character as a keyboard gives it: the key, then its text.
void LoginWalk::Type(const std::string& text) {
    for (char c : text) {
        m_actions.push_back([this, c] {
            platform::Event down;
            down.type = platform::EventType::KeyDown;
            down.key = platform::KeyCode(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            Push(down);
            platform::Event typed;
            typed.type = platform::EventType::TextInput;
            typed.text = std::string(1, c);
            Push(typed);
            platform::Event up = down;
            up.type = platform::EventType::KeyUp;
            Push(up);
        });
    }
}

void LoginWalk::Click(std::function<UIWindow*()> find, int dx, int dy) {
    ClickAt([find, dx, dy](int& x, int& y) {
        UIWindow* window = find();
        if (!window) return false;
        x = dx < 0 ? window->m_w / 2 : dx, y = dy < 0 ? window->m_h / 2 : dy;
        window->ClientToScreen(&x, &y);
        return true;
    });
}

void LoginWalk::PushMouse(platform::EventType type, std::function<bool(int&, int&)> where) {
    m_actions.push_back([this, where, type] {
        platform::Event e;
        e.type = type;
        e.button = platform::MouseButton::Left;
        e.clicks = 1;
        if (!where(e.x, e.y)) return;
        // The place, and the motion from the last one.
        if (type == platform::EventType::MouseMove) e.dx = e.x - g_mouse.GetXPos(), e.dy = e.y - g_mouse.GetYPos();
        Push(e);
    });
}

void LoginWalk::ClickAt(std::function<bool(int&, int&)> where) {
    for (const auto type : {platform::EventType::MouseMove, platform::EventType::MouseDown, platform::EventType::MouseUp})
        PushMouse(type, where);
    m_actions.push_back([this] { m_waitUntil = platform::NowMs() + kApartMs; });
}

void LoginWalk::DragAt(std::function<bool(int&, int&)> from, std::function<bool(int&, int&)> to) {
    using Type = platform::EventType;
    constexpr int kSteps = 4;
    PushMouse(Type::MouseMove, from);
    PushMouse(Type::MouseDown, from);
    // On the way: the points between the two, the last one the drop's.
    for (int step = 1; step <= kSteps; ++step)
        PushMouse(Type::MouseMove, [from, to, step](int& x, int& y) {
            int x0 = 0, y0 = 0;
            if (!from(x0, y0) || !to(x, y)) return false;
            x = x0 + (x - x0) * step / kSteps, y = y0 + (y - y0) * step / kSteps;
            return true;
        });
    PushMouse(Type::MouseUp, to);
    m_actions.push_back([this] { m_waitUntil = platform::NowMs() + kApartMs; });
}

void LoginWalk::Close() {
    if (m_closing) return;
    m_closing = true;
    platform::Event close;
    close.type = platform::EventType::CloseRequested;
    Push(close);
}

bool LoginWalk::Due(int id, UIWindow* window) {
    auto& seen = m_seen[id];
    if (seen.first != window) seen = {window, 0};
    if (!window) {
        // A window made again later may come back at the same address.
        m_answered.erase(id);
        return false;
    }
    ++seen.second;
    const auto answered = m_answered.find(id);
    return seen.second >= kDrawnAfter && (answered == m_answered.end() || answered->second != window);
}

void LoginWalk::Shoot(const std::string& name, UIWindow* window, const std::vector<Pixel>& expected) {
    m_trace += name + "\n";
    LoginWalkStep step;
    step.name = name;
    int width = 0;
    const std::vector<uint32_t> pixels = FramePixels(width);
    if (pixels.empty()) {
        step.pixelFaults.push_back("the frame could not be read");
        m_steps.push_back(step);
        return;
    }
    if (m_plan.onShot) m_plan.onShot(name, window, pixels, width);
    const int height = int(pixels.size()) / width;
    auto at = [&](int x, int y) -> uint32_t {
        return x >= 0 && y >= 0 && x < width && y < height ? pixels[size_t(y * width + x)] : 0;
    };
    for (const Pixel& p : expected) {
        int x = p.x, y = p.y;
        if (window) window->ClientToScreen(&x, &y);
        if (!Near(at(x, y), p.rgb)) {
            char fault[96];
            std::snprintf(fault, sizeof fault, "(%d, %d) is %06X, not %06X", p.x, p.y, at(x, y) & 0xFFFFFF, p.rgb);
            step.pixelFaults.push_back(fault);
        }
    }
    if (expected.empty()) {
        std::set<uint32_t> colours;
        for (uint32_t pixel : pixels) colours.insert(pixel);
        if (colours.size() < 2) step.pixelFaults.push_back("the frame is one colour");
    }
    if (!m_plan.shotFolder.empty()) {
        char file[32];
        std::snprintf(file, sizeof file, "%02zu-", m_steps.size() + 1);
        std::string base = name;
        for (char& c : base)
            if (c == ' ') c = '-';
        step.screenshot = m_plan.shotFolder + "/" + file + base + ".bmp";
        if (!SaveScreenShot(*g_renderer, step.screenshot, nullptr)) step.pixelFaults.push_back("not saved");
    }
    m_steps.push_back(step);
}

void LoginWalk::OnPump() {
    if (!m_activated && m_backend.Window()) {
        // The window comes to the front as a person's would.
        m_activated = true;
        platform::Event activated;
        activated.type = platform::EventType::Activated;
        Push(activated);
    }
    const bool waiting = m_wait > 0 || platform::NowMs() < m_waitUntil;
    if (m_wait > 0) --m_wait;
    if (!waiting && m_next < m_actions.size()) {
        m_actions[m_next++]();
        m_wait = kGapPumps;
    }
    if (m_closing) return;
    if (platform::NowMs() - m_start > m_plan.giveUpAfterMs) {
        m_gaveUp = true;
        m_trace += "gave up; mode " + std::to_string(g_modeMgr.m_curMode ? g_modeMgr.m_curMode->m_subMode : -1) +
                   ", windows:";
        for (UIWindow* w : g_windowMgr.m_drawList) m_trace += " " + std::to_string(w->m_id);
        m_trace += "\n";
        Close();
        return;
    }
    if (g_modeMgr.GetGameMode()) return InGame();
    if (m_next < m_actions.size()) return;
    Look();
}

void LoginWalk::Look() {
    // --- the notice box of the first state ---
    if (Notice()) return;
    // --- end of the notice box of the first state ---
    UIWindow* pin = g_windowMgr.FindWindowById(window_ids::kPinInputWnd);
    UIWindow* select = g_windowMgr.FindWindowById(window_ids::kSelectCharWnd);
    UIWindow* list = g_windowMgr.FindWindowById(window_ids::kSelectServerWnd);
    UIWindow* login = g_windowMgr.FindWindowById(window_ids::kLoginWnd);
    const bool pinDue = Due(window_ids::kPinInputWnd, pin), selectDue = Due(window_ids::kSelectCharWnd, select), listDue = Due(window_ids::kSelectServerWnd, list),
               loginDue = Due(window_ids::kLoginWnd, login);
    if (pinDue) {
        m_answered[window_ids::kPinInputWnd] = pin;
        // The keypad's body below the title bar, left of the keys.
        Shoot("PIN", pin, {{20, 100, 0x3A4A5A}});
        for (char digit : m_plan.pin)
            Click([id = kFirstDigit + (digit - '0')] { return Child(g_windowMgr.FindWindowById(window_ids::kPinInputWnd), id); });
        Click([] { return Child(g_windowMgr.FindWindowById(window_ids::kPinInputWnd), kOk); });
    } else if (selectDue && !pin && !g_windowMgr.FindWindowById(window_ids::kPinEditWnd)) {
        m_answered[window_ids::kSelectCharWnd] = select;
        // The window's picture beside the first slot box.
        Shoot("character", select, {{20, 150, 0xE8DCC8}});
        Key(platform::keys::kReturn);
    } else if (listDue) {
        m_answered[window_ids::kSelectServerWnd] = list;
        // The first row, then the list with that row chosen, then Enter.
        Click([] { return g_windowMgr.FindWindowById(window_ids::kSelectServerWnd); }, 30, 25);
        m_actions.push_back([this] {
            Shoot("server list", g_windowMgr.FindWindowById(window_ids::kSelectServerWnd), {{30, 25, 0xCADFFB}});
        });
        Key(platform::keys::kReturn);
    } else if (loginDue) {
        m_answered[window_ids::kLoginWnd] = login;
        // The log-in picture between the title and the account edit.
        Shoot("log-in", login, {{140, 10, 0x28466E}});
        Type(m_plan.account);
        Click([] { return g_windowMgr.FindWindowById(window_ids::kLoginWnd); }, kPasswordEditX + 5, kPasswordEditY + 5);
        Type(m_plan.password);
        Click([] { return Child(g_windowMgr.FindWindowById(window_ids::kLoginWnd), kConnect); });
    }
}

void LoginWalk::InGame() {
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    if (!game || !game->World()) return;
    const bool fadeOver = FadeInOver(*game);
    if (!m_inGame) {
        // Its first frame: what it entered with; its steps count from the next.
        m_inGame = true;
        world = g_modeMgr.m_curWorldName;
        map = g_session.m_curMap;
        charId = g_session.m_gid, x = g_session.m_playerX, y = g_session.m_playerY, dir = g_session.m_playerDir;
        return;
    }
    NoteSpeakerCell();
    LookForShadows();
    LookForAttack();
    m_fixedSteps += g_ticksThisFrame;
    if (!fadeOver) return;
    if (TipOfTheDay()) return;  // the tip of the day the entry greets with
    if (m_fixedSteps < m_plan.fixedStepsBeforeClose) return;
    if (m_plan.walkX >= 0 && !Walk()) return;
    if (!RunSteps()) return;  // steps in the game
    if (!Warp()) return;  // warps
    if (!m_plan.chatLine.empty()) return Chat();  // chat out and back
    Shoot("map", nullptr, {});
    Close();
}

bool LoginWalk::FadeInOver(const CMode& mode) {
    constexpr uint32_t kFadeInMs = 255;  // the black fade of CMode::ProcessFadeIn
    const uint32_t now = platform::NowMs();
    if (mode.m_isFadeInPending) {
        // The fade starts with the next frame.
        m_fading = true;
        m_fadeStartedBy = m_fadeEndFrame = 0;
        return false;
    }
    if (!m_fading) return true;
    if (m_fadeStartedBy == 0) m_fadeStartedBy = now;  // the frame since the last pump started it
    if (now - m_fadeStartedBy < kFadeInMs) return false;
    const uint32_t frames = g_renderer ? g_renderer->m_frameCount : 0;
    if (m_fadeEndFrame == 0) {
        m_fadeEndFrame = frames + 1;
        if (g_renderer) return false;
    }
    if (frames < m_fadeEndFrame) return false;
    m_fading = false;
    return true;
}

// --- walking ---
// The clicked cell's centre on the screen, through the game's own camera;
// then the walk waits for the user's character to stand on it.
bool LoginWalk::Walk() {
    if (m_walkArrived) return true;
    if (m_next < m_actions.size()) return false;
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    CPlayer* player = game && game->World() ? game->World()->m_player : nullptr;
    if (!player) return false;
    if (!m_walkClicked) {
        m_walkClicked = true;
        m_trace += "walk to " + std::to_string(m_plan.walkX) + ", " + std::to_string(m_plan.walkY) + "\n";
        ClickCell(m_plan.walkX, m_plan.walkY);
        return false;
    }
    int32_t cx = -1, cy = -1;
    game->WorldToCell(player->m_position[0], player->m_position[2], cx, cy);
    if (cx != m_plan.walkX || cy != m_plan.walkY) return false;
    m_walkArrived = true;
    Shoot("walked", nullptr, {});
    // The monster the server sent is drawn about its screen point: its
    // body's colour, shaded by the scene's light, lies within a sprite's
    // reach of it.
    auto* speaker = m_plan.speakerId ? dynamic_cast<CGameActor*>(game->World()->GetGameActorById(m_plan.speakerId))
                                     : nullptr;
    int width = 0;
    const std::vector<uint32_t> frame = FramePixels(width);
    constexpr int kReach = 40;
    if (speaker && !frame.empty()) {
        const int height = int(frame.size()) / width;
        for (int y = std::max(speaker->m_screenY - kReach, 0); y < std::min(speaker->m_screenY + kReach, height); ++y)
            for (int x = std::max(speaker->m_screenX - kReach, 0); x < std::min(speaker->m_screenX + kReach, width); ++x)
                m_speakerDrawn = m_speakerDrawn || Shaded(frame[size_t(y * width + x)], m_plan.speakerColour);
    }
    return true;
}

// From the end of the user's walk on, each frame looks for the shadows not
// yet seen under the actors of the plan's list (an actor may come into
// sight a little later).
void LoginWalk::LookForShadows() {
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    if (!m_walkArrived || !game || !game->World() || m_shadowed.size() == m_plan.shadowedActors.size()) return;
    int width = 0;
    const std::vector<uint32_t> frame = FramePixels(width);
    if (frame.empty()) return;
    for (int32_t id : m_plan.shadowedActors) {
        if (std::find(m_shadowed.begin(), m_shadowed.end(), id) != m_shadowed.end()) continue;
        auto* actor = dynamic_cast<CGameActor*>(game->World()->GetGameActorById(id));
        if (actor && ShadowUnder(frame, width, actor->m_screenX, actor->m_screenY)) m_shadowed.push_back(id);
    }
    // In the plan's order, whichever frame found each.
    const auto& plan = m_plan.shadowedActors;
    std::stable_sort(m_shadowed.begin(), m_shadowed.end(), [&plan](int32_t a, int32_t b) {
        return std::find(plan.begin(), plan.end(), a) < std::find(plan.begin(), plan.end(), b);
    });
}

// Just below the foot point the ground lies in the actor's shadow: darker
// than the same rows a shadow's width to the lighter side.
bool LoginWalk::ShadowUnder(const std::vector<uint32_t>& frame, int width, int footX, int footY) {
    const int height = int(frame.size()) / width;
    auto light = [&](int left, int top) {
        int sum = 0, count = 0;
        for (int y = top; y < top + 3; ++y)
            for (int x = left; x < left + 6; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height) {
                    const uint32_t p = frame[size_t(y * width + x)];
                    sum += int(p >> 16 & 255) + int(p >> 8 & 255) + int(p & 255), ++count;
                }
        return count ? float(sum) / float(count) : 0.0f;
    };
    constexpr int kAside = 26;
    const float under = light(footX - 3, footY + 1);
    // The lighter side: the other may lie on a darker texture.
    const float aside = std::max(light(footX - 3 - kAside, footY + 1), light(footX - 3 + kAside, footY + 1));
    const bool shadowed = aside > 0 && under < 0.75f * aside;
    if (shadowed)
        m_trace += "shadow at " + std::to_string(footX) + ", " + std::to_string(footY) + ": " +
                   std::to_string(int(under)) + " under, " + std::to_string(int(aside)) + " aside\n";
    return shadowed;
}

void LoginWalk::NoteSpeakerCell() {
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    if (!m_plan.speakerId || !game || !game->World()) return;
    auto* speaker = dynamic_cast<CGameActor*>(game->World()->GetGameActorById(m_plan.speakerId));
    if (!speaker) return;
    int32_t cx = -1, cy = -1;
    game->WorldToCell(speaker->m_position[0], speaker->m_position[2], cx, cy);
    if (m_speakerCells.empty() || m_speakerCells.back() != std::make_pair(cx, cy)) m_speakerCells.emplace_back(cx, cy);
}
// --- end of walking ---

// --- the attack on the user ---
// The speaker is seen in its attack pose, and the damage digits of its hit
// show over the user's character: while they are attached, a frame shows
// more red above its screen point than the last frame without them.
void LoginWalk::LookForAttack() {
    constexpr int kAttackState = 2, kUserNumberKind = 14, kFewestRed = 8;
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    if (!m_plan.speakerId || m_digitsLooked || !game || !game->World() || !game->World()->m_player) return;
    const CPlayer& player = *game->World()->m_player;
    auto* speaker = dynamic_cast<CGameActor*>(game->World()->GetGameActorById(m_plan.speakerId));
    if (!speaker) return;
    if (speaker->m_state == kAttackState && !m_speakerAttacked) {
        m_speakerAttacked = true;
        m_trace += "the speaker attacks\n";
    }
    int width = 0;
    const std::vector<uint32_t> frame = FramePixels(width);
    if (frame.empty()) return;
    const int height = int(frame.size()) / width;
    int red = 0;
    for (int y = std::max(player.m_screenY - 120, 0); y < std::min(player.m_screenY, height); ++y)
        for (int x = std::max(player.m_screenX - 50, 0); x < std::min(player.m_screenX + 50, width); ++x) {
            const uint32_t p = frame[size_t(y * width + x)];
            red += (p >> 16 & 255) > 150 && (p >> 8 & 255) < 80 && (p & 255) < 80;
        }
    const bool digits = std::any_of(player.m_attached.begin(), player.m_attached.end(), [](CGameObject* object) {
        auto* digit = dynamic_cast<CMsgEffect*>(object);
        return digit && digit->m_kind == kUserNumberKind;
    });
    if (!digits) {
        // Digits gone before a frame showed them (a slow machine draws few
        // frames in their lifetime): the next hit is looked at instead.
        if (m_digitsSeen) m_trace += "digits gone before a frame showed them\n";
        m_digitsSeen = false;
        m_redBefore = red;
        return;
    }
    // The digits are drawn in a frame after the one they were attached in:
    // any frame while they are attached may show them. The user's sprite
    // may show some red of its own; the digits add to it.
    m_digitsSeen = true;
    if (red < kFewestRed || red <= m_redBefore + kFewestRed) return;
    m_digitsLooked = true;
    m_digitsOverUser = true;
    m_trace += "digits over the user: " + std::to_string(red) + " red pixels, " + std::to_string(m_redBefore) +
               " the frame before\n";
}
// --- end of the attack on the user ---

// --- chat out and back ---
bool LoginWalk::SpeakerWalking() const {
    constexpr int kWalkState = 1;
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    if (!m_plan.speakerId || !game || !game->World()) return false;
    auto* speaker = dynamic_cast<CGameActor*>(game->World()->GetGameActorById(m_plan.speakerId));
    return speaker && speaker->m_state == kWalkState;
}

// The input line of the chat window is clicked, the line typed and sent
// with Enter; once the chat window shows the echo the frame is shot again.
void LoginWalk::Chat() {
    if (m_next < m_actions.size()) return;
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.FindWindowById(UINewChatWnd::kWindowId));
    if (!chat) return;
    if (!m_chatTyped && SpeakerWalking()) return;  // the line is typed over a scene at rest
    if (!m_chatTyped) {
        // A click in the input line when it shows, Enter to show it, the line, Enter to send.
        m_chatTyped = true;
        Shoot("before chat", nullptr, {});
        m_chatBefore = WindowPixels(chat);
        int width = 0;
        m_frameBefore = FramePixels(width);
        // A hidden input bar parks the line off the window: then Enter alone shows it.
        Click([] {
            auto* window = dynamic_cast<UINewChatWnd*>(g_windowMgr.FindWindowById(UINewChatWnd::kWindowId));
            UIWindow* input = window ? window->Input() : nullptr;
            return input && input->m_x >= 0 ? input : nullptr;
        });
        Key(platform::keys::kReturn);
        Type(m_plan.chatLine);
        Key(platform::keys::kReturn);
        return;
    }
    const auto echoed = [this](const UIChatHisBox* box) {
        const auto& lines = box->m_srcTexts;
        return std::find(lines.begin(), lines.end(), m_plan.chatEcho) != lines.end();
    };
    if (std::none_of(chat->TabBoxes().begin(), chat->TabBoxes().end(), echoed)) return;
    if (++m_echoShownPumps < kDrawnAfter) return;
    Shoot("after chat", nullptr, {});
    const std::vector<uint32_t> after = WindowPixels(chat);
    m_chatWindowChanged = !after.empty() && after.size() == m_chatBefore.size() && after != m_chatBefore;
    // The speaker's balloon: shown, and drawn where the frame before had no such pixels.
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    auto* speaker = game && game->World() ? dynamic_cast<CGameActor*>(game->World()->GetGameActorById(m_plan.speakerId))
                                          : nullptr;
    UIWindow* balloon = speaker ? speaker->m_chatBalloon : nullptr;
    int width = 0;
    const std::vector<uint32_t> frame = FramePixels(width);
    if (balloon)
        m_trace += "balloon at " + std::to_string(balloon->m_x) + ", " + std::to_string(balloon->m_y) +
                   (balloon->m_show ? "\n" : " (hidden)\n");
    if (balloon && balloon->m_show && !frame.empty() && frame.size() == m_frameBefore.size()) {
        int left = 0, top = 0, changed = 0;
        balloon->ClientToScreen(&left, &top);
        const int height = int(frame.size()) / width;
        for (int y = std::max(top, 0); y < std::min(top + balloon->m_h, height); ++y)
            for (int x = std::max(left, 0); x < std::min(left + balloon->m_w, width); ++x)
                changed += frame[size_t(y * width + x)] != m_frameBefore[size_t(y * width + x)];
        m_balloonShown = changed > 0;
    }
    Close();
}

std::vector<uint32_t> LoginWalk::FramePixels(int& width) {
    if (!g_renderer || !g_renderer->LockRenderTarget()) return {};
    width = g_renderer->m_backBufferPitch / 4;
    std::vector<uint32_t> pixels(size_t(width) * size_t(g_renderer->m_height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, g_renderer->m_backBufferPixels + i * 4, sizeof pixel);
        pixels[i] = pixel & 0xFFFFFF;
    }
    g_renderer->UnlockRenderTarget(false);
    return pixels;
}

std::vector<uint32_t> LoginWalk::WindowPixels(UIWindow* window) {
    int width = 0;
    const std::vector<uint32_t> frame = FramePixels(width);
    if (!window || frame.empty()) return {};
    const int height = int(frame.size()) / width;
    std::vector<uint32_t> pixels;
    int left = 0, top = 0;
    window->ClientToScreen(&left, &top);
    for (int y = std::max(top, 0); y < std::min(top + window->m_h, height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + window->m_w, width); ++x)
            pixels.push_back(frame[size_t(y * width + x)]);
    return pixels;
}
// --- end of chat out and back ---

// --- warps ---
void LoginWalk::ClickCell(int32_t x, int32_t y) {
    ClickAt([x, y](int& sx, int& sy) {
        auto* mode = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
        if (!mode || !mode->World() || !mode->World()->m_attr || !mode->View() || !g_renderer) return false;
        float wx = 0, wz = 0, fx = 0, fy = 0, rhw = 0;
        mode->CellFineToWorld(x, y, 8, 8, wx, wz);
        const C3dVector point{wx, mode->World()->m_attr->GetHeight(wx, wz), wz};
        g_renderer->ProjectPoint(point, mode->View()->m_view, &fx, &fy, &rhw);
        sx = int(std::lround(fx)), sy = int(std::lround(fy));
        return true;
    });
}

bool LoginWalk::Warp() {
    if (m_warpLeg >= m_plan.warps.size()) return true;
    if (m_next < m_actions.size()) return false;
    const LoginWalkPlan::WarpLeg& leg = m_plan.warps[m_warpLeg];
    auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    CPlayer* player = game && game->World() ? game->World()->m_player : nullptr;
    if (!player) return false;
    if (!m_warpClicked) {
        m_warpClicked = true;
        m_trace += "warp cell " + std::to_string(leg.x) + ", " + std::to_string(leg.y) + " of " + g_session.m_curMap + "\n";
        ClickCell(leg.x, leg.y);
        return false;
    }
    // The new game mode stands on the map the warp leads to, the user on its arrival cell.
    if (leg.toMap != g_session.m_curMap || g_modeMgr.m_curWorldName != leg.toMap + ".rsw") return false;
    int32_t cx = -1, cy = -1;
    game->WorldToCell(player->m_position[0], player->m_position[2], cx, cy);
    if (cx != leg.toX || cy != leg.toY) return false;
    m_trace += "on " + leg.toMap + "\n";
    Shoot("warped to " + leg.toMap, nullptr, {});
    ++m_warpLeg;
    m_warpClicked = false;
    return m_warpLeg >= m_plan.warps.size();
}
// --- end of warps ---

// --- steps in the game ---
void LoginWalk::ClickWindow(int windowId, int childId) {
    Click([windowId, childId] {
        UIWindow* window = g_windowMgr.FindWindowById(windowId);
        return childId < 0 ? window : Child(window, childId);
    });
}

void LoginWalk::ClickActor(int32_t actorId) {
    constexpr int kAboveFoot = 20;
    ClickAt([actorId](int& x, int& y) {
        auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
        auto* actor = game && game->World() ? dynamic_cast<CGameActor*>(game->World()->GetGameActorById(actorId))
                                            : nullptr;
        if (!actor) return false;
        x = actor->m_screenX, y = actor->m_screenY - kAboveFoot;
        return true;
    });
}

bool LoginWalk::RunSteps() {
    if (m_step >= m_plan.steps.size()) return true;
    if (m_next < m_actions.size()) return false;
    const WalkStep& step = m_plan.steps[m_step];
    if (!m_stepActed) {
        m_stepActed = true;
        m_stepStart = m_stepActedAt = platform::NowMs();
        m_trace += "step: " + step.name + "\n";
        if (step.act) step.act(*this);
        return false;
    }
    const bool settled = !step.settled || step.settled();
    const uint32_t now = platform::NowMs();
    if (!settled && now - m_stepStart < step.waitMs) {
        if (step.act && step.againAfterMs && now - m_stepActedAt >= step.againAfterMs) {
            m_stepActedAt = now;
            m_trace += "  again\n";
            step.act(*this);
        }
        return false;
    }
    WalkStepResult result{step.name, settled, {}};
    if (!settled) result.faults.push_back("not settled after " + std::to_string(step.waitMs) + " ms");
    if (step.check)
        for (std::string& fault : step.check()) result.faults.push_back(std::move(fault));
    for (const std::string& fault : result.faults) m_trace += "  " + fault + "\n";
    Shoot(step.name, nullptr, {});
    m_stepResults.push_back(std::move(result));
    m_stepActed = false;
    return ++m_step >= m_plan.steps.size();
}
// --- end of steps in the game ---
