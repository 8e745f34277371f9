#pragma once
// Writes vertex-animated model files of versions 1.0 to 1.4 (the header's
// optional fields follow the version bytes).
#include <cstdint>
#include <vector>

#include "models/model_data.h"

namespace models {

std::vector<uint8_t> WriteRsx(const RsxModel& model);

} // namespace models
