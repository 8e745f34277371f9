#pragma once
// The texture cache's answer to the format readers (files/reader_textures.h):
// it forwards to the render system's cache while there is one, and makes no
// textures while there is none. One object for the whole process, so a
// texture a reader made can always be deleted through it.
#include "files/reader_textures.h"

IReaderTextures& TexMgrReaderTextures();
