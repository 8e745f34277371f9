#pragma once
// Ground files ("gnd"): a map's ground mesh, a grid of cells with corner
// heights and the surfaces that cover their tops and sides, the ground
// texture names and the lightmaps baked for the surfaces. The whole file
// stays in memory; the ground builder walks its cells and surfaces and asks
// for each lightmap.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/file.h"
#include "files/res.h"

// A surface: eight texture coordinates, the texture and lightmap it uses and
// a colour (four bytes as stored).
struct CGndSurface {
    float uv[8] = {};
    uint16_t textureIndex = 0;
    uint16_t lightmapIndex = 0;
    uint8_t colour[4] = {};
};

// A cell: four corner heights, then the surfaces of its top and its two
// side faces (negative or not below the surface count: none).
struct CGndCell {
    float heights[4] = {};
    int32_t surfaces[3] = {};
};

static_assert(sizeof(CGndSurface) == 40 && sizeof(CGndCell) == 28, "records are copied as stored");

class CGndRes : public CRes {
public:
    static constexpr size_t kSurfaceBytes = 40;
    static constexpr size_t kCellBytes = 28;
    static constexpr size_t kLightmapBytes = 256;  // 64 intensities, 64 colour triples
    static constexpr size_t kIndexRecordBytes = 16;
    static constexpr size_t kPackedBlockBytes = 40;

    CRes* Clone() override;
    bool Load(const char* path) override;
    // Forgets the pointers into the file image.
    void Reset() override;

    // Reads a ground file that the object keeps. False for another magic, a
    // version other than 1.7 and later 1.x, and a file whose counts and sizes
    // claim more than it holds (nothing of it is then kept).
    bool ReadFrom(std::vector<uint8_t> image);

    // Fills 256 bytes: the 64 intensities, then 64 red, green, blue triples
    // (8 x 8 texels). An index or a block number out of range gives zeros.
    void GetLightmap(int32_t index, uint8_t* out) const;
    // The records by number; an index out of range gives an empty record.
    CGndSurface GetSurface(int32_t index) const;
    CGndCell GetCell(uint32_t column, uint32_t row) const;
    // The texture name of that slot, inside its field.
    std::string_view GetTextureName(size_t index) const;

    bool m_isLoaded = false;  // the magic matched
    uint8_t m_major = 0;
    uint8_t m_minor = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    float m_zoom = 10.0f;  // world units per cell
    uint32_t m_textureCount = 0;
    uint32_t m_lightmapCount = 0;
    uint32_t m_blockCount = 0;  // packed blocks, from 1.8
    uint32_t m_surfaceCount = 0;

private:
    bool Parse(const uint8_t* data, size_t size);

    const uint8_t* m_textureNames = nullptr;  // m_textureCount fields
    uint32_t m_nameLength = 0;                // bytes of each field
    const uint8_t* m_lightmaps = nullptr;      // 1.7: plain lightmaps
    const uint8_t* m_lightmapIndex = nullptr;  // 1.8 on: four block numbers each
    const uint8_t* m_blocks = nullptr;         // 1.8 on: 64 five-bit values each
    const uint8_t* m_surfaces = nullptr;
    const uint8_t* m_cells = nullptr;
    // The file image the pointers point into: the file as the resource
    // manager loaded it, or bytes handed over.
    CFile m_file;
    std::vector<uint8_t> m_image;
};
