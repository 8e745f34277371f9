#pragma once
// STAND-INS for the ground items and the ground skill units until they are
// built: what the world's lists need of them, their id. Both stay in the
// world until the world removes them by id.
#include <string>

#include "actors/render_object.h"

// A ground item object; m_id is the item's id.
class CItem : public CRenderObject {
public:
    bool OnProcess() override { return true; }
    // --- hover name of a ground item ---
    std::string m_label;  // the shown name, over the item under the pointer
    // --- end of hover name of a ground item ---
};

// A skill unit laid on the ground; m_id is the unit's id.
class CSkill : public CRenderObject {
public:
    bool OnProcess() override { return true; }
};
