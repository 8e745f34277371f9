#pragma once
// Loads the OpenGL driver on a thread of its own while start-up goes on.
//
// A window's first OpenGL context spends most of its time loading and setting
// up the driver (for the software driver, a whole code generator: tens of
// milliseconds). Started early, that loading overlaps the start-up work that
// comes before the window; the window's context then finds the driver's
// libraries loaded and kept (gl_driver_pin.h). Nothing is drawn; what is kept
// is the loaded libraries and, where the system lists its graphics devices,
// the first device's display, initialized (the display a window of the
// offscreen video driver uses too). Where the system offers no way to load
// the driver without a window, nothing happens.
namespace platform {

// Starts the loading; a second start does nothing.
void StartGLDriverWarmUp();
// Waits until a started loading has finished; at once when none was started.
// The window's context is made only after this, so the driver is never set up
// from two threads at a time. The waiting thread meanwhile makes heap memory
// resident for the driver's set-up that follows (heap_warmup.h).
void FinishGLDriverWarmUp();

} // namespace platform
