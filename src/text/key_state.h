#pragma once
// Which modifier keys are held now, as the editing keys of the input line ask
// it. The window procedure stores the modifiers of every key event it
// receives; tests set them directly.
#include <cstdint>

namespace text {

class KeyState {
public:
    // Bits of platform::KeyModifier.
    static void SetModifiers(uint16_t modifiers);
    static uint16_t Modifiers();
    static bool IsShiftHeld();
    static bool IsCtrlHeld();
};

} // namespace text
