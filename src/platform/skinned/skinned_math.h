#pragma once
// Helpers of the skinned-model runtime shared by its parts.
#include "platform/skinned/skinned.h"

namespace skinned {

void TransformPoint(const Matrix4& m, const float in[3], float out[3]);
void TransformVector(const Matrix4& m, const float in[3], float out[3]);
// The curve's value at `time` (held before the first and after the last
// key; rotations by the shorter arc); false for an empty curve.
bool SampleCurve(const Curve& curve, float time, bool isRotation, float* out);

} // namespace skinned
