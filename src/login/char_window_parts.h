#pragma once
// Pieces the character windows share: placing and hiding their buttons,
// and message texts filled in safely.
#include <string>
#include <vector>

class UIBitmapButton;
class UIWindow;

namespace login {

// Out of sight at (-100, -100) and disabled.
void HideButton(UIBitmapButton& button);
void ShowButtonAt(UIBitmapButton& button, int x, int y, bool enabled);

// A message text with its "%d" and "%s" filled in order from `values`;
// "%%" is a percent sign, and any other conversion, or one past the values,
// stays as it stands (a text from the data files never reads past them).
std::string FormatMsgText(const std::string& format, const std::vector<std::string>& values);

} // namespace login
