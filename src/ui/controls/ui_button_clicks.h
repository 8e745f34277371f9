#pragma once
// The release and right-press handling of the buttons that report their
// clicks with their own messages (text, tree-view and picture buttons).
#include <cstdint>
#include <functional>

class UIButton;

namespace button_clicks {

// A left or right release: ignored while disabled or when the button does
// not hold the capture. Inside: state hover and `report`; outside: state up.
// Then a redraw and the capture let go.
void Release(UIButton& button, int x, int y, const std::function<void()>& report);
// A right press: unless disabled, `report` at once (no capture is taken),
// then a redraw.
void RightPress(UIButton& button, const std::function<void()>& report);
// The message to the button's parent; nothing without one.
void Tell(UIButton& button, int message, intptr_t a, intptr_t b = 0, intptr_t c = 0);

} // namespace button_clicks
