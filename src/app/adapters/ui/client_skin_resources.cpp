/*
 * Lets the skins drop the cached bitmaps and read single pixels of the colour chip picture.
 */
#include "app/adapters/ui/client_skin_resources.h"

#include "files/formats/bitmap_res.h"
#include "files/res_mgr.h"
#include "ui/skin/ui_path.h"

namespace {
// "유저인터페이스\colorchip.bmp" in the client code page.
constexpr const char* kColorChipPicture =
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\colorchip.bmp";
} // namespace

void ClientSkinResources::UnloadBitmaps() { GetResMgr()->UnloadByExt("bmp"); }

uint32_t ClientSkinResources::ColorChipPixel(int x, int y) {
    auto* chip = dynamic_cast<CBitmapRes*>(GetResMgr()->Get(ResolveUIPath(kColorChipPicture)));
    // A resource that is missing or not a bitmap gives kOutside, so the caller still gets a value.
    return chip ? chip->GetColor(x, y) : CBitmapRes::kOutside;
}
