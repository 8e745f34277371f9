#pragma once
// The login side's small windows in the window manager: the wait window
// (id 6), the loading window (id 7) and the e-mail address box.
class ILoadingPictures;

// The loading windows made from now on take their pictures from `pictures`,
// which must outlive them.
void RegisterLoginWindowClasses(ILoadingPictures& pictures);
void UnregisterLoginWindowClasses();
