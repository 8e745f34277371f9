#pragma once
// Constructors of the top-level windows by id. Each window library registers
// the ids its classes serve when it is linked in; the manager asks here
// before it makes a window, and an id nobody registered answers null, like
// an id without a window.
#include <functional>

class UIWindow;
class UIWindowMgr;

using WindowConstructor = std::function<UIWindow*(int windowId)>;

// Replaces any constructor registered before for the id.
void RegisterWindowConstructor(int windowId, WindowConstructor constructor);
void UnregisterWindowConstructor(int windowId);
// A new window for the id, or null when none is registered.
UIWindow* ConstructWindow(int windowId);
bool HasWindowConstructor(int windowId);

// --- The e-mail address box ---
// It has no window id: the login windows register its constructor, and the
// manager that runs it is handed to it. Null until one is registered.
using EmailBoxConstructor = std::function<UIWindow*(UIWindowMgr& manager)>;
void RegisterEmailAddressBox(EmailBoxConstructor constructor);
UIWindow* ConstructEmailAddressBox(UIWindowMgr& manager);
// --- end of the e-mail address box ---
