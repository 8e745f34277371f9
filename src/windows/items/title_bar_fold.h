#pragma once
// Folding a framed window to its title bar and back, for the windows whose
// minimise button and title-bar double click do so: the body's controls
// hide with the body, and the windows snapped below follow the edge.
#include <initializer_list>

class UIFrameWnd;
class UIWindow;

namespace title_bar_fold {

constexpr int kFoldedHeight = 17;

// Folds the window to the title bar, keeping its height in `orgHeight`, or
// unfolds it to `orgHeight`; then records its snap rectangle, raises it and
// moves the windows snapped below by the change.
void Toggle(UIFrameWnd& window, int& orgHeight, std::initializer_list<UIWindow*> bodyControls);

} // namespace title_bar_fold
