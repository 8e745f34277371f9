#pragma once
// Process-wide tuning the client asks for at start-up and when its window
// gains or loses the focus. None of it has a meaning on Linux: the monotonic
// clock needs no timer period, the FPU runs at its normal precision, there is
// no component model to start, and the client does not lower its own
// priority. The calls stay so the start-up order reads as it is meant.
namespace platform {

// The timer period that was begun (0: none needed).
unsigned BeginTimerPeriod();
void EndTimerPeriod(unsigned period);
// Single precision for the floating-point unit's internal results.
void SetFloatPrecisionSingle();
// Start and stop the desktop's component model for this thread.
void InitComponentModel();
void UninitComponentModel();

enum class ProcessPriority { Normal, Idle };
void SetProcessPriority(ProcessPriority priority);

} // namespace platform
