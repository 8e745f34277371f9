#pragma once
// Whether an oriented box and an axis-aligned box overlap.
#include "shell/math/math3d.h"

struct C3dOrientedBox;

// The separating-axis test over the three world axes, the three box axes
// and their nine cross products: separate as soon as, on one axis, the
// centres lie more than 1e-6 farther apart than the two projected radii.
// Touching boxes overlap.
bool ObbOverlapsBox(const C3dOrientedBox& box, const C3dVector& boxMin, const C3dVector& boxMax);
