#pragma once
// The colours of band quads by preset number (a band primitive's m_size as
// an integer): red, green, blue, the destination blend (Direct3D numbers: 2
// one, additive; 6 inverse source alpha), a fixed quad alpha where the
// preset has one, and how far the texture's v runs. Any number without a
// row is white and additive. The owner effect's tint and blend override
// then replace what they set.
struct BandPreset {
    int red = 255, green = 255, blue = 255;
    int destBlend = 2;
    int alpha = -1;  // -1: the layer's own alpha
    float vExtent = 1.0f;
};

BandPreset BandPresetOf(int number);
