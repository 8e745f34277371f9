#pragma once
// Registers the crafting, refine and repair windows' constructors (79, 80,
// 81, 107 and 111) with the window manager.
void RegisterCraftingWindows();
void UnregisterCraftingWindows();
