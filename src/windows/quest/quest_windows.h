#pragma once
// Registers the quest windows with the window manager: the quest list
// window (134), its detail window (135), the quest display (204) and the
// quest window (205); and takes them out again.
void RegisterQuestWindows();
void UnregisterQuestWindows();
