#pragma once
// A plain table: a black window that fills itself with a grid of cells,
// each a rectangle filled with its colour inside a one-pixel border.
#include <cstdint>

#include "ui/window/ui_window.h"

class TableBox : public UIWindow {
public:
    static constexpr uint32_t kWhite = 0xFFFFFFFF;

    // Fills inside the one-pixel border, which stays as it was.
    void OnDraw() override;

    int32_t m_reserved = 0;
    uint32_t m_fillColor = kWhite;
};

class UITableBox : public UIWindow {
public:
    // Clears the whole surface to black.
    void OnDraw() override;
    // Adds columns x rows cells, each (width / columns) x (height / rows),
    // row by row. Nothing for a grid of no columns or no rows.
    void BuildGrid(int columns, int rows);
};
