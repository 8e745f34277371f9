#pragma once
// Loads the OpenGL driver on a thread of its own while start-up goes on.
//
// A window's first OpenGL context spends most of its time loading and setting
// up the driver (for the software driver, a whole code generator: tens of
// milliseconds). Started early, that loading overlaps the start-up work that
// comes before the window. Nothing is drawn: where the system lists its
// graphics devices, the first device's display is initialized and stays so;
// a window of the offscreen video driver takes that same display and finds
// it ready, and the driver's libraries stay loaded with it. Where the system
// offers no device to initialize, nothing happens.
namespace platform {

// Starts the loading; a second start does nothing.
void StartGLDriverWarmUp();
// Waits until a started loading has finished; at once when none was started.
// The window's context is made only after this, so the driver is never set up
// from two threads at a time.
void FinishGLDriverWarmUp();

} // namespace platform
