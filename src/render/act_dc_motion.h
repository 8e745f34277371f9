#pragma once
// One motion of an action file as the 2D drawing targets read it.
#include "files/formats/act_records.h"
#include "render/dc_motion.h"

class ActDcMotion final : public IDcMotion {
public:
    // The motion must outlive this view.
    explicit ActDcMotion(const CActMotion& motion) : m_motion(motion) {}

    int LayerCount() const override;
    DcMotionLayer Layer(int index) const override;

private:
    const CActMotion& m_motion;
};
