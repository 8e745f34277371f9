#pragma once
// One hot-key entry as the hot-key script gives it: the key and the
// modifier held with it (virtual-key codes) and two texts. The windows show
// the first text (as a label or a button's tooltip) only when the second is
// not empty.
#include <string>

struct HOTKEY_INFO {
    int key = 0;
    int modifier = 0;
    std::string firstText;
    std::string secondText;
};
