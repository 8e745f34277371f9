#pragma once
// Pieces the character windows share: picture buttons of the interface
// folder, placing and hiding them, and message texts filled in safely.
#include <string>
#include <vector>

class UIBitmapButton;
class UIWindow;

namespace login {

// A button of "<name>.bmp", "<name>_a.bmp" and "<name>_b.bmp" in the
// interface folder, sized to its picture, added to `parent`.
UIBitmapButton* AddPictureButton(UIWindow& parent, const std::string& name, int id, int x, int y);
// Out of sight at (-100, -100) and disabled.
void HideButton(UIBitmapButton& button);
void ShowButtonAt(UIBitmapButton& button, int x, int y, bool enabled);

// A message text with its "%d" and "%s" filled in order from `values`;
// "%%" is a percent sign, and any other conversion, or one past the values,
// stays as it stands (a text from the data files never reads past them).
std::string FormatMsgText(const std::string& format, const std::vector<std::string>& values);

} // namespace login
