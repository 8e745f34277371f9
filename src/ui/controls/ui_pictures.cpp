/*
 * Reads interface pictures and shows help balloons through the window services, yielding null or
 * doing nothing while there are none.
 */
#include "ui/controls/ui_pictures.h"

#include "text/language_globals.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_window.h"
#include "ui/window/window_services.h"

namespace {

CBitmapRes* Get(const char* file) {
    IWindowServices* services = GetWindowServices();
    return services ? services->GetBitmap(file) : nullptr;
}

} // namespace

CBitmapRes* FindUIPicture(const std::string& name) { return FindUIPicture(name.c_str()); }

CBitmapRes* FindUIPicture(const char* name) { return Get(ResolveUIPath(name)); }

CBitmapRes* FindUIPictureForSize(const std::string& name) {
    // Service type 0 sizes from the unresolved name, so a skin's picture with other dimensions
    // does not change the control.
    return g_serviceType == 0 ? Get(name.c_str()) : FindUIPicture(name);
}

void ShowBalloonAt(const UIWindow& window, int x, int y, const std::string& text) {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    window.ClientToScreen(&x, &y);
    services->ShowHelpBalloon(text.c_str(), x, y, 0xFFFFFFFFu);
}
