// The client's wiring gives the format readers its render system's texture
// cache: a sprite's true-colour image read while the client is wired becomes
// a texture of the image's size; the wiring takes the answer away again when
// it goes.
#include <gtest/gtest.h>

#include <memory>

#include "app/client_wiring.h"
#include "files/formats/spr_res.h"
#include "files/reader_textures.h"
#include "platform/window/null_backend.h"
#include "render/texture.h"
#include "sprites/spr_writer.h"

namespace {

TEST(ClientReaderTextures, TrueColourSpriteImagesBecomeTexturesWhileWired) {
    sprites::SprFile file;
    file.trueColourImages.push_back({2, 1, {0xFF112233, 0xFF445566}});
    const std::vector<uint8_t> bytes = sprites::WriteSpr(file);
    {
        platform::NullBackend backend;
        ClientWiring wiring(backend);
        wiring.Install();
        ASSERT_NE(ReaderTextures(), nullptr);
        CSprRes sprite;
        ASSERT_TRUE(sprite.LoadFromMemory(bytes.data(), bytes.size(), "wired.spr"));
        ASSERT_EQ(sprite.m_trueColourImages.size(), 1u);
        const CTexture* texture = sprite.m_trueColourImages[0]->m_texture;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->m_width, 2);
        EXPECT_EQ(texture->m_height, 1);
    }
    EXPECT_EQ(ReaderTextures(), nullptr);
}

} // namespace
