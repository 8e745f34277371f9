// Key input and hot keys: a key is translated (the input method's composing
// key included), paired with the modifier held with it, and offered to the
// hot-key script; keys that are no hot key go to the key router.
#include "ui/manager/ui_window_mgr.h"

#include "game/mode_messages.h"
#include "platform/window/keys.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "ui/manager/key_binding_window.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kProcessKey = 229;
constexpr int kAlt = 18, kShift = 16, kCtrl = 17, kTab = 9, kEnter = 13, kEscape = 27;
constexpr int kMsgCommand = 6, kMsgShortcutSlot = 41;

// The letter the input method's composing key stands for, by scan code.
int KeyOfScanCode(int scan) {
    static constexpr struct {
        int scan, key;
    } kTable[] = {{0x10, 'Q'}, {0x11, 'W'}, {0x12, 'E'}, {0x13, 'R'}, {0x14, 'T'}, {0x15, 'Y'}, {0x16, 'U'},
                  {0x17, 'I'}, {0x18, 'O'}, {0x1E, 'A'}, {0x1F, 'S'}, {0x20, 'D'}, {0x21, 'F'}, {0x22, 'G'},
                  {0x23, 'H'}, {0x24, 'J'}, {0x25, 'K'}, {0x26, 'L'}, {0x2C, 'Z'}, {0x2D, 'X'}, {0x2E, 'C'},
                  {0x2F, 'V'}, {0x30, 'B'}, {0x31, 'N'}, {0x32, 'M'}, {0x33, 188}, {0x34, 190}};
    for (const auto& row : kTable)
        if (row.scan == scan) return row.key;
    // A scan code outside the table stays the composing key, so it is handled as 229 and not as a
    // letter.
    return kProcessKey;
}

} // namespace

// Lists the keys that may act as hot keys without a modifier while text is being typed.
// HandleKeyInput uses it to keep plain letters for the input line. The range 112 to 123 includes
// both ends.
bool UIWindowMgr::IsHotKeyCapable(int code) {
    switch (code) {
    case kTab: case kEnter: case kShift: case kCtrl: case kAlt: case 20: case 45: return true;
    default: return code >= 112 && code <= 123;
    }
}

// Leaves the key and its modifier in m_hotKeyCode and m_hotKeyModifier and returns the class of
// the pair. Only kKeyCandidate lets ExecuteHotKey look the pair up.
int UIWindowMgr::TranslateKey(int vk, int lParam) {
    // This return comes before the fields are written, so they still hold the previous key's pair.
    if (m_modalWnd && FindWindowById(window_ids::kHotKeyWnd)) return kKeyIgnored;
    // Bits 16 to 23 of lParam carry the scan code, and the mask drops the flags above them. An
    // lParam of 0x001E0001 gives 0x1E, which the table turns into 'A'.
    int key = vk == kProcessKey ? KeyOfScanCode((lParam >> 16) & 0xFF) : vk;
    // The key is stored without a modifier first, so that the early returns below do not leave the
    // last press's modifier behind.
    m_hotKeyCode = key;
    m_hotKeyModifier = 0;
    if (key == kEscape) return kKeyEscape;
    int modifier = 0;
    // The first held key in this order is the modifier, so A with both Shift and Ctrl held is
    // paired with Shift. The pressed key is skipped, as it would otherwise count as its own
    // modifier.
    for (int held : {kAlt, kShift, kCtrl, kTab})
        if (held != key && Input() && Input()->IsKeyHeld(held)) {
            modifier = held;
            break;
        }
    if (!modifier) {
        if (key == kTab || key == kShift || key == kCtrl || key == kAlt) return kKeyModifierAlone;
    } else if ((key == kTab && modifier != kCtrl) || (key == kAlt && modifier == kTab) ||
               (key == kShift && modifier == kTab)) {
        return kKeyNeverHotKey;
    }
    // Two modifier keys must give the same pair whichever went down first. Ctrl pressed while Tab
    // is held arrives as Ctrl with Tab and is swapped to Tab with Ctrl, just as when Tab is
    // pressed second.
    if ((key == kAlt && (modifier == kCtrl || modifier == kShift)) ||
        (key == kCtrl && (modifier == kTab || modifier == kShift)))
        std::swap(key, modifier);
    m_hotKeyCode = key;
    m_hotKeyModifier = modifier;
    return kKeyCandidate;
}

// True means that Enter or a hot key used up the press. Key releases are translated too, but they
// go to the router and never run a hot key.
bool UIWindowMgr::HandleKeyInput(int vk, int lParam, bool down) {
    m_passCharToInput = 1;
    // This does not return, so the same key still goes through the routing below.
    if (down && vk == platform::keys::kSnapshot && g_modeMgr.m_curMode)
        g_modeMgr.m_curMode->SendMsg(CMode::kMsgScreenShot);
    if (!Input() || !Input()->HasGameMode()) return RouteKey(vk, down);

    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    UIWindow* focusTop = m_focusWnd ? m_focusWnd->GetTopWindow() : nullptr;
    // The focus control sits in a shown window other than the chat window.
    const bool focusInOtherWindow = m_focusWnd && m_focusWnd->m_parent && focusTop != chat && focusTop->m_show;
    const bool chatLineShown = m_chatInputShown != 0;
    const bool hotKeyWindowOpen = FindWindowById(window_ids::kHotKeyWnd) != nullptr;
    if (hotKeyWindowOpen || (!chatLineShown && !focusInOtherWindow)) m_passCharToInput = 0;

    // This has to run before the binding window and the hot-key lookup, since both read the pair
    // it stores.
    const int keyClass = TranslateKey(vk, lParam);
    if (hotKeyWindowOpen) {
        // The key binding window records the press as a new binding.
        if (auto* binding = dynamic_cast<IKeyBindingWindow*>(FindWindowById(window_ids::kHotKeyWnd)); binding && down)
            binding->TakeBindingKey(keyClass, m_hotKeyCode, m_hotKeyModifier);
        return false;
    }

    bool candidate = true;
    // With the chat line shown, A and Shift+A are text, while Alt+A may be a hot key. With the
    // focus in another window only keys without a modifier are held back, so Shift+A stays a
    // candidate there.
    if (chatLineShown)
        candidate = m_hotKeyModifier != kShift && (m_hotKeyModifier != 0 || IsHotKeyCapable(m_hotKeyCode));
    else if (focusInOtherWindow && m_hotKeyModifier == 0)
        candidate = IsHotKeyCapable(m_hotKeyCode);

    if (candidate && down) {
        // Enter is offered to the windows before the hot keys, so an open dialog is answered even
        // when Enter is bound.
        if (vk == kEnter && RouteEnterKey()) return true;
        if (ExecuteHotKey(keyClass)) {
            const bool chatEdit = chat && focusTop == chat;
            // The press has done its work as a hot key, so its character must not also land in the
            // focused text.
            if (focusInOtherWindow || chatEdit) m_passCharToInput = 0;
            return true;
        }
    }
    return RouteKey(vk, down);
}

int UIWindowMgr::GetBehaviorOfHotKey() {
    return Input() ? Input()->GetBehaviorOfHotKey(m_hotKeyCode, m_hotKeyModifier) : -1;
}

// True means the key is spent, even when the window it aims at is not open. False sends it on to
// RouteKey.
bool UIWindowMgr::ExecuteHotKey(int keyClass) {
    if (keyClass != kKeyCandidate) return false;
    const int b = GetBehaviorOfHotKey();
    // Here -1 stands both for an unbound pair and for a missing input object. A replay also
    // refuses hot keys that are not on its allowed list.
    if (b == -1 || (IsReplayPlaying() && !IsHotKeyAllowedInReplay(b))) return false;
    UIWindow* basicInfo = FindWindowById(window_ids::kBasicInfoWnd);
    // A null window is ignored, so the cases below can pass basicInfo without testing it.
    auto command = [](UIWindow* window, int button) {
        if (window) window->SendMsg(nullptr, kMsgCommand, button);
    };
    auto toggle = [this](int id) {
        if (!CloseWindowById(id)) OpenWindowById(id);
    };
    auto modeMsg = [this](int message, intptr_t a) {
        if (Neighbours()) Neighbours()->SendModeMsg(message, a);
    };
    auto sendId = [this](uint16_t id) {
        // The id goes out low byte first: 0x0844 is sent as 44 08.
        uint8_t packet[2] = {static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
        if (Input()) Input()->SendPacket(packet, sizeof packet);
    };

    if (b >= 0 && b <= 35) {
        // The 36 values form four rows of nine: 20 becomes slot 2 of row 2, both counted from
        // zero.
        if (UIWindow* bar = FindWindowById(window_ids::kShortcutBarWnd)) bar->SendMsg(nullptr, kMsgShortcutSlot, b % 9, b / 9);
        return true;
    }
    if (b >= 210 && b <= 218) {
        SendEmotionHotKey(b);
        return true;
    }
    switch (b) {
    case 100: command(basicInfo, 165); return true;
    case 101: command(basicInfo, 158); return true;
    case 102: command(basicInfo, 159); return true;
    case 103: command(basicInfo, 324); return true;
    case 106: command(basicInfo, 177); return true;
    case 107: command(basicInfo, 210); return true;
    case 109: command(basicInfo, 157); return true;
    case 147: command(basicInfo, 155); return true;
    case 108: case 111: case 114: case 115: case 123: case 128: case 144: {
        static constexpr int kRows[][2] = {{108, 140}, {111, 87}, {114, 86}, {115, 112},
                                           {123, 88},  {128, 68}, {144, 254}};
        // These windows toggle only while the basic info window exists; without it the key is
        // still used up.
        if (basicInfo)
            for (const auto& row : kRows)
                if (row[0] == b) toggle(row[1]);
        return true;
    }
    case 112: modeMsg(mode_msg::kChatCommand, 22); return true;
    case 120: modeMsg(mode_msg::kToggleGauge, 0); return true;
    case 121: modeMsg(CMode::kMsgScreenShot, 0); return true;
    case 122:
        // An existing window is hidden or shown again and not closed, so it is the same window
        // that comes back.
        if (UIWindow* memorial = FindWindowById(window_ids::kMemorialDunWnd))
            memorial->SetShow(!memorial->IsShow());
        else
            OpenWindowById(window_ids::kMemorialDunWnd);
        return true;
    case 133: OpenWindowById(window_ids::kBookingChoiceWnd); return true;
    case 134: OpenWindowById(window_ids::kBookingListWnd); return true;
    case 137:
        if (!basicInfo) return true;
        // Closing sends a packet and removes the window. Opening only sends the request; no window
        // is created here.
        if (FindWindowById(window_ids::kCashShopWnd)) {
            sendId(0x084A);
            CloseWindowById(window_ids::kCashShopWnd);
        } else {
            sendId(0x0844);
        }
        return true;
    // The count test comes first because operator[] would insert a null entry for 182.
    case 138: command(m_windowMap.count(182) ? m_windowMap[182] : nullptr, 362); return true;
    case 142:
        // A toggle: an open window is asked to close (and may ask first).
        if (UIWindow* navigation = FindWindowById(window_ids::kNavigationWnd)) command(navigation, 164);
        else OpenWindowById(window_ids::kNavigationWnd);
        return true;
    case 146:
        if (FindWindowById(window_ids::kBankWnd)) {
            CloseWindowById(window_ids::kBankWnd);
        } else if (Input()) {
            const uint32_t aid = Input()->AccountId();
            // The id 0x09AB and the account id are written byte by byte, lowest first, so the
            // layout does not depend on the machine: account 0x01020304 ends the packet as 04 03
            // 02 01.
            uint8_t packet[6] = {0xAB, 0x09, static_cast<uint8_t>(aid), static_cast<uint8_t>(aid >> 8),
                                 static_cast<uint8_t>(aid >> 16), static_cast<uint8_t>(aid >> 24)};
            Input()->SendPacket(packet, sizeof packet);
        }
        return true;
    // Uses up the key without doing anything, so it reaches neither ExecuteOwnerHotKey nor the
    // router.
    case 148: return true;
    default: return ExecuteOwnerHotKey(b);
    }
}
