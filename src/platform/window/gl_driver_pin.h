#pragma once
// Keeps the OpenGL driver modules mapped until the process ends.
namespace platform {

// Marks every loaded GL driver module (the DRI driver and the GLX or EGL
// vendor library that loaded it) as never to be unloaded. Closing the
// display unloads them; what they still hold then has no code left to name
// it, so LeakSanitizer reports it as coming from an unknown module and no
// suppression by module can apply. Pinned, the driver stays nameable (and
// is not loaded again for every window). Loads nothing new.
void KeepGLDriversLoaded();

} // namespace platform
