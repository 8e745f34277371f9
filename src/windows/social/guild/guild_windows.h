#pragma once
// Registers the guild's windows with the window manager's registry: the
// member tab (61), the leave and expel prompts (75, 76), the helper (212),
// the name window in both modes (213, 215) and the tips (214).
class UIWindowMgr;

void RegisterGuildWindows(UIWindowMgr& manager);
void UnregisterGuildWindows();
