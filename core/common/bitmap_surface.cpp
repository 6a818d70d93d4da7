// Bitmap resources turned into host surfaces.
#include "core/common/bitmap_surface.h"

namespace core {

SURFHANDLE surfaceOfBitmap(HINSTANCE instance, int resource) {
    if (instance == nullptr) return nullptr;
    HBITMAP bitmap = LoadBitmapA(instance, MAKEINTRESOURCE(resource));
    // The host releases the bitmap once the surface exists.
    return bitmap != nullptr ? oapiCreateSurface(bitmap, true) : nullptr;
}

}  // namespace core
