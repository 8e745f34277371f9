#pragma once
// STAND-IN for the ground skill units until they are built: what the
// world's lists need of them, their id. A unit stays in the world until the
// world removes it by id. The ground items are actors/ground_item.h.
#include "actors/ground_item.h"
#include "actors/render_object.h"

// A skill unit laid on the ground; m_id is the unit's id.
class CSkill : public CRenderObject {
public:
    bool OnProcess() override { return true; }
};
