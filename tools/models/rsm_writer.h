#pragma once
// Writes map model files of versions 1.0 to 1.5 (and any version bytes,
// for the reader's refusals).
#include <cstdint>
#include <vector>

#include "models/model_data.h"

namespace models {

std::vector<uint8_t> WriteRsm(const RsmModel& model);

} // namespace models
