/*
 * Draws a black table window and fills it with equal cells that become its children.
 */
#include "ui/controls/ui_table_box.h"

void TableBox::OnDraw() { FillBox(1, 1, m_w - 2, m_h - 2, m_fillColor); }

void UITableBox::OnDraw() { ClearDC(0xFF000000); }

void UITableBox::BuildGrid(int columns, int rows) {
    if (columns <= 0 || rows <= 0) return;
    // Whole-number division: 100 pixels over 3 columns gives cells 33 wide and leaves the last
    // pixel column uncovered.
    const int cellWidth = m_w / columns, cellHeight = m_h / rows;
    if (cellWidth <= 0 || cellHeight <= 0) return;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto* cell = new TableBox;
            cell->Create(cellWidth, cellHeight);
            cell->Move(column * cellWidth, row * cellHeight);
            AddChild(cell);
        }
    Invalidate();
}
