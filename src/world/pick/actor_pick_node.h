#pragma once
// Which drawn object lies under the mouse pointer: every frame the objects
// register the screen rectangles they were drawn in, and the game mode asks
// for the record under the pointer. The records sit in a quad tree of screen
// rectangles; the game mode builds one level at map start, and since the
// per-frame Clear also removes the quadrants, from the first frame on every
// record lives in the root's list, in drawing order.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/pick/pick_record.h"

class CActorPickNode {
public:
    CActorPickNode() = default;
    virtual ~CActorPickNode();
    CActorPickNode(const CActorPickNode&) = delete;
    CActorPickNode& operator=(const CActorPickNode&) = delete;

    // Clears, keeps the rectangle and, when depth > 0, makes the four
    // quadrants (built with depth - 1).
    void Build(int depth, int x0, int y0, int x1, int y1);
    // Deletes the records and the quadrants with theirs.
    void Clear();
    // Stores the record at the node whose quadrant holds its top-left corner.
    void Insert(std::unique_ptr<PICK_RECORD> record);
    // The record under the point: the pointer's quadrant first, then the
    // others in order. Inside a node, the record of the highest priority
    // that holds the point strictly inside its edges (the earliest among
    // equals); priorities of 0 or less never win. Null when none.
    const PICK_RECORD* Pick(float x, float y) const;

    int32_t m_x0 = 0;
    int32_t m_y0 = 0;
    int32_t m_x1 = 0;
    int32_t m_y1 = 0;
    // Quadrants: 0 top left, 1 top right, 2 bottom right, 3 bottom left;
    // all null in a leaf.
    std::array<std::unique_ptr<CActorPickNode>, 4> m_child;
    std::vector<std::unique_ptr<PICK_RECORD>> m_records;

private:
    // The quadrant of a point, split at half the far edges.
    int Quadrant(int32_t x, int32_t y) const;
    const PICK_RECORD* PickHere(float x, float y) const;
};
