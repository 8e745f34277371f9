#include "files/formats/gat_res.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/field_cursor.h"
#include "shell/math/intersect.h"

namespace {

// Shown as it stands, in the data's code page: "this is a GAT file of the old
// version that does not support block attributes; correct it in a new
// version of TERRAFORGE".
constexpr char kOldFormat[] =
    "Block Attr \xC0\xCC \xC1\xF6\xBF\xF8\xB5\xC7\xC1\xF6 \xBE\xCA\xB4\xC2 \xBF\xBE\xB9\xF6\xC1\xAF\xC0\xC7 GAT "
    "\xC6\xC4\xC0\xCF\xC0\xD4\xB4\xCF\xB4\xD9. \xBB\xF5 \xB9\xF6\xC1\xAF\xC0\xC7 TERRAFORGE "
    "\xBF\xA1\xBC\xAD \xB1\xB3\xC1\xA4\xC7\xCF\xBC\xBC\xBF\xE4";
constexpr char kUnsupported[] = "C3dAttr::Unsupported Version";

constexpr float kNoHit = 999999.0f;

// trunc(v) as an int, pinned to the int range (0 for NaN).
int32_t TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

} // namespace

CRes* C3dAttr::Clone() { return new C3dAttr; }

bool C3dAttr::Load(const char* path) {
    CFile file;
    // An unopened file holds no bytes, so it fails on the magic below.
    file.Open(path ? path : "");
    return ReadFrom(file.GetData(), file.GetSize());
}

void C3dAttr::Reset() {
    m_width = 0;
    m_height = 0;
    m_cells.clear();
}

bool C3dAttr::ReadFrom(const uint8_t* bytes, size_t size) {
    FieldCursor in(bytes, size);
    const uint8_t* magic = in.Take(4);
    if (!magic || std::memcmp(magic, "LMAT", 4) != 0) {
        ShowFileError(kOldFormat);
        return false;
    }
    uint8_t major = 0, minor = 0;
    if (!in.U8(major) || !in.U8(minor)) return false;
    if (major != 1 || minor > 2) {
        // The map's ground still loads, without attributes.
        ShowFileError(kUnsupported);
        return true;
    }
    int32_t width = 0, height = 0;
    if (!in.I32(width) || !in.I32(height) || width < 0 || height < 0) return false;
    const uint64_t count = uint64_t(width) * uint64_t(height);
    if (!in.Holds(count, kCellBytes)) return false;

    Reset();
    m_cells.resize(size_t(count));
    for (CAttrCell& cell : m_cells) {
        in.F32(cell.h1);
        in.F32(cell.h2);
        in.F32(cell.h3);
        in.F32(cell.h4);
        in.I32(cell.type);
    }
    m_width = width;
    m_height = height;
    return true;
}

const CAttrCell* C3dAttr::GetCell(int32_t column, int32_t row) const {
    if (column < 0 || row < 0 || column >= m_width || row >= m_height) return nullptr;
    // A grid given a size but no cells (yet) has none to give.
    const size_t index = size_t(row) * size_t(m_width) + size_t(column);
    return index < m_cells.size() ? &m_cells[index] : nullptr;
}

bool C3dAttr::CellAt(float x, float z, int32_t& column, int32_t& row, float& fx, float& fz) const {
    const float zoom = float(m_zoom);
    fx = x + float(int64_t(m_width) * m_zoom) / 2;
    fz = z + float(int64_t(m_height) * m_zoom) / 2;
    const float cx = fx / zoom, cz = fz / zoom;
    // Truncation toward zero: anything above -1 cell lands in column 0.
    // Written so that NaN and infinities fail, before any conversion.
    if (!(cx > -1.0f && cx < float(m_width) && cz > -1.0f && cz < float(m_height))) return false;
    column = int32_t(cx);
    row = int32_t(cz);
    return column < m_width && row < m_height;
}

float C3dAttr::GetHeight(float x, float z) const {
    int32_t column = 0, row = 0;
    float fx = 0, fz = 0;
    if (!CellAt(x, z, column, row, fx, fz)) return 0;
    const CAttrCell* cell = GetCell(column, row);
    if (!cell) return 0;
    const CAttrCell& c = *cell;
    const float zoom = float(m_zoom);
    const float dz = fz - zoom * float(row);
    const float dx = fx - zoom * float(column);
    const float left = c.h1 + (c.h3 - c.h1) * dz / zoom;
    const float right = c.h2 + (c.h4 - c.h2) * dz / zoom;
    return left + dx * (right - left) / zoom;
}

int32_t C3dAttr::GetCellType(float x, float z) const {
    int32_t column = 0, row = 0;
    float fx = 0, fz = 0;
    if (CellAt(x, z, column, row, fx, fz))
        if (const CAttrCell* cell = GetCell(column, row)) return cell->type;
    ShowFileError(std::to_string(TruncToInt(x)) + "\n");
    ShowFileError(std::to_string(TruncToInt(z)) + "\n");
    return kOutsideType;
}

bool C3dAttr::IsPassable(int32_t column, int32_t row) const {
    const CAttrCell* cell = GetCell(column, row);
    return cell && cell->type != 1 && cell->type != 5;
}

float C3dAttr::RayIntersectCell(const C3dRay& ray, int32_t column, int32_t row) const {
    const CAttrCell* cell = GetCell(column, row);
    if (!cell) return 0;
    // Integer halves: for odd sizes this places cells half a cell away from
    // the height queries.
    const float x0 = float((int64_t(column) - m_width / 2) * m_zoom);
    const float z0 = float((int64_t(row) - m_height / 2) * m_zoom);
    const float x1 = x0 + float(m_zoom), z1 = z0 + float(m_zoom);
    const C3dVector c1{x0, cell->h1, z0}, c2{x1, cell->h2, z0}, c3{x0, cell->h3, z1}, c4{x1, cell->h4, z1};
    float nearest = kNoHit;
    float u = 0, v = 0, t = 0;
    if (IntersectRayTriangle(ray, c1, c2, c3, &u, &v, &t)) nearest = std::min(nearest, t);
    if (IntersectRayTriangle(ray, c2, c4, c3, &u, &v, &t)) nearest = std::min(nearest, t);
    return nearest;
}

void C3dAttr::GetHeightRange(const CAttrCellRect& rect, float& lowest, float& highest) const {
    lowest = 999999.0f;
    highest = -999999.0f;
    // Only the part of the rectangle inside the grid is visited.
    const int64_t left = std::max<int64_t>(rect.left, 0), right = std::min<int64_t>(rect.right, m_width - 1);
    const int64_t top = std::max<int64_t>(rect.top, 0), bottom = std::min<int64_t>(rect.bottom, m_height - 1);
    // A grid of no columns may still declare millions of rows: nothing to visit.
    if (left > right || top > bottom) return;
    for (int64_t row = top; row <= bottom; ++row)
        for (int64_t column = left; column <= right; ++column) {
            const CAttrCell* cell = GetCell(int32_t(column), int32_t(row));
            if (!cell) continue;
            const CAttrCell& c = *cell;
            lowest = std::min({lowest, c.h1, c.h2, c.h3, c.h4});
            highest = std::max({highest, c.h1, c.h2, c.h3, c.h4});
        }
}
