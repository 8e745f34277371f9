#pragma once
// Interface pictures by name, read through the window services: at draw time
// every name goes through the UI path rule (the selected skin, then the
// language folder); sizing a control reads the name as given under the
// default service type.
#include <string>

class CBitmapRes;
class UIWindow;

// The picture to draw for `name`; null when it cannot be read.
CBitmapRes* FindUIPicture(const std::string& name);
// The same for a name the caller holds as a C string (no copy is made).
CBitmapRes* FindUIPicture(const char* name);
// The picture whose size a control takes; null when it cannot be read.
CBitmapRes* FindUIPictureForSize(const std::string& name);
// The help balloon of the current mode at the window point (x, y).
void ShowBalloonAt(const UIWindow& window, int x, int y, const std::string& text);
