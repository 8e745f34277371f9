/*
 * Keeps one process-wide modifier mask that each SetModifiers call replaces whole, so a released
 * key drops out with the next store.
 */
#include "text/key_state.h"

#include "platform/window/window.h"

namespace text {

namespace {
uint16_t g_modifiers = 0;
}

void KeyState::SetModifiers(uint16_t modifiers) { g_modifiers = modifiers; }
uint16_t KeyState::Modifiers() { return g_modifiers; }
bool KeyState::IsShiftHeld() { return (g_modifiers & platform::kModShift) != 0; }
bool KeyState::IsCtrlHeld() { return (g_modifiers & platform::kModCtrl) != 0; }

} // namespace text
