#pragma once
// Pieces the character windows share: placing and hiding their buttons,
// shown or hidden.
#include <string>
#include <vector>

class UIBitmapButton;
class UIWindow;

namespace login {

// Out of sight at (-100, -100) and disabled.
void HideButton(UIBitmapButton& button);
void ShowButtonAt(UIBitmapButton& button, int x, int y, bool enabled);

} // namespace login
