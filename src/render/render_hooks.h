#pragma once
// What the renderer needs from outside itself, kept narrow: where its error
// texts go and which clock stamps texture use. The program points them at
// the shared error box and the system clock; tests point them at recorders.
#include "platform/core/clock.h"

#include <functional>
#include <string>

// Shows one of the renderer's error texts (the shared modal error box in
// the program; standard error until one is installed).
void RenderErrorBox(const std::string& text);
void SetRenderErrorBox(std::function<void(const std::string&)> handler);

// The millisecond clock of texture stamps and purges.
platform::IClock& RenderClock();
void SetRenderClock(platform::IClock* clock);  // nullptr: the system clock
