/*
 * Hiding a button is just placing it: both paths move it and set its disabled flag together.
 */
#include "login/char_window_parts.h"

#include "ui/controls/ui_button.h"

namespace login {

void HideButton(UIBitmapButton& button) { ShowButtonAt(button, -100, -100, false); }

void ShowButtonAt(UIBitmapButton& button, int x, int y, bool enabled) {
    button.Move(x, y);
    button.SetDisabled(!enabled);
}

} // namespace login
