#pragma once
// Window fills (0xAABBGGRR) of the manager's screen tests; read-back pixels
// (0x00RRGGBB) are compared with Near of the GL fixture.
#include <cstdint>
#include "render/gl_fixture.h"

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0xFF00FF00, kBlue = 0xFFFF0000, kGrey = 0xFF808080;

