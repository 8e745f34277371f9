/*
 * Keeps one table of window constructors by id and a single separate slot for the e-mail address
 * box. Registering again replaces the earlier constructor, and asking for something unregistered
 * gives null.
 */
#include "ui/manager/ui_window_registry.h"

#include <map>

namespace {

// Built on first use, so a library may register during static initialisation, whichever source
// file is initialised first.
std::map<int, WindowConstructor>& Constructors() {
    static std::map<int, WindowConstructor> constructors;
    return constructors;
}

} // namespace

void RegisterWindowConstructor(int windowId, WindowConstructor constructor) {
    Constructors()[windowId] = std::move(constructor);
}

void UnregisterWindowConstructor(int windowId) { Constructors().erase(windowId); }

// The id is passed on, so one constructor can serve several ids.
UIWindow* ConstructWindow(int windowId) {
    auto it = Constructors().find(windowId);
    return it == Constructors().end() ? nullptr : it->second(windowId);
}

bool HasWindowConstructor(int windowId) { return Constructors().count(windowId) != 0; }

// --- The e-mail address box ---

namespace {

EmailBoxConstructor& EmailBox() {
    static EmailBoxConstructor constructor;
    return constructor;
}

} // namespace

void RegisterEmailAddressBox(EmailBoxConstructor constructor) { EmailBox() = std::move(constructor); }

UIWindow* ConstructEmailAddressBox(UIWindowMgr& manager) { return EmailBox() ? EmailBox()(manager) : nullptr; }
