#include "text/key_state.h"

#include "platform/window/window.h"

namespace {
uint16_t g_modifiers = 0;
}

void CKeyState::SetModifiers(uint16_t modifiers) { g_modifiers = modifiers; }
uint16_t CKeyState::Modifiers() { return g_modifiers; }
bool CKeyState::IsShiftHeld() { return (g_modifiers & platform::kModShift) != 0; }
bool CKeyState::IsCtrlHeld() { return (g_modifiers & platform::kModCtrl) != 0; }
