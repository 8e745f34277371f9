// Attribute-grid reader on arbitrary bytes, then height, cell-type, ray and
// range queries at positions taken from the input (NaN, infinities and huge
// values included): nothing may read outside the grid or overflow.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/file_error.h"
#include "files/formats/gat_res.h"
#include "shell/math/intersect.h"

namespace {

float FloatAt(const uint8_t* data, size_t size, size_t index) {
    float v = 0;
    if (size >= 4) std::memcpy(&v, data + (index * 4) % (size - 3), 4);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const std::string&) {});
    C3dAttr grid;
    if (!grid.ReadFrom(data, size)) return 0;
    if (grid.m_cells.size() != size_t(grid.m_width) * size_t(grid.m_height)) __builtin_trap();
    float sum = 0;
    for (size_t i = 0; i < 16; ++i) {
        const float x = FloatAt(data, size, i), z = FloatAt(data, size, i + 7);
        sum += grid.GetHeight(x, z) + float(grid.GetCellType(z, x));
        // Near the grid's middle and edges; taken in 64 bits, as a grid may
        // declare two billion rows.
        const int32_t column = int32_t(int64_t(i) - 2 + int64_t(grid.m_width / 2) * int64_t(i % 3));
        const int32_t row = int32_t(int64_t(i) - 3 + int64_t(grid.m_height / 2) * int64_t(i % 2));
        C3dRay ray;
        ray.origin = {x, 100, z};
        ray.direction = {FloatAt(data, size, i + 3), -1, FloatAt(data, size, i + 5)};
        sum += grid.RayIntersectCell(ray, column, row);
        grid.IsPassable(column, row);
    }
    float low = 0, high = 0;
    grid.GetHeightRange({-1, -1, grid.m_width, grid.m_height}, low, high);
    grid.GetHeightRange({INT32_MIN, INT32_MIN, INT32_MAX, 0}, low, high);
    return sum == 12345.0f ? 1 : 0;
}
