#pragma once
// Constructors of the top-level windows by id. Each window library registers
// the ids its classes serve when it is linked in; the manager asks here
// before it makes a window, and an id nobody registered answers null, like
// an id without a window.
#include <functional>

class UIWindow;

using WindowConstructor = std::function<UIWindow*(int windowId)>;

// Replaces any constructor registered before for the id.
void RegisterWindowConstructor(int windowId, WindowConstructor constructor);
void UnregisterWindowConstructor(int windowId);
// A new window for the id, or null when none is registered.
UIWindow* ConstructWindow(int windowId);
bool HasWindowConstructor(int windowId);
