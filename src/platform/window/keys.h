#pragma once
// The client's key numbering (classic virtual-key numbers), used by key
// tables, hot keys and saved key bindings.
#include "platform/window/window.h"

namespace platform::keys {

constexpr KeyCode kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                  kMenu = 0x12 /* Alt */, kPause = 0x13, kCapital = 0x14, kHangul = 0x15, kHanja = 0x19,
                  kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24,
                  kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kSnapshot = 0x2C /* 44 */,
                  kInsert = 0x2D, kDelete = 0x2E, kProcessKey = 0xE5;
// '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A.
constexpr KeyCode kLWin = 0x5B, kRWin = 0x5C, kApps = 0x5D;
constexpr KeyCode kNumpad0 = 0x60;  // ..0x69
constexpr KeyCode kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F;
constexpr KeyCode kF1 = 0x70;       // ..F24 = 0x87
constexpr KeyCode kNumLock = 0x90, kScroll = 0x91;
constexpr KeyCode kOem1 = 0xBA /* ;: */, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD,
                  kOemPeriod = 0xBE, kOem2 = 0xBF /* /? */, kOem3 = 0xC0 /* `~ */, kOem4 = 0xDB /* [{ */,
                  kOem5 = 0xDC /* \| */, kOem6 = 0xDD /* ]} */, kOem7 = 0xDE /* '" */;

} // namespace platform::keys
