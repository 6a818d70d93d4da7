// Drawing the modules do: fills and blits on surfaces (recorded so tests can read what is shown), HUD
// text on the host's device context, and the input box.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "world/world.h"

using hostsim::World;

namespace {

// A fill or a blit without a colour key hides what it covers: one over everything recorded replaces the
// record, so a surface filled every frame keeps one operation instead of a growing list.
void record(hostsim::Surface &s, std::string_view kind, const hostsim::SurfaceDraw &op, bool opaque) {
    // The target rectangle (no width and height: the whole surface), within the surface when its size is known.
    long long x0 = op.x, y0 = op.y, x1 = x0 + op.w, y1 = y0 + op.h;
    const bool whole = op.w == 0 && op.h == 0;
    if (whole) {
        x0 = y0 = 0;
        x1 = s.width;
        y1 = s.height;
    }
    if (s.width > 0 && s.height > 0) {
        x0 = std::clamp<long long>(x0, 0, s.width);
        x1 = std::clamp<long long>(x1, 0, s.width);
        y0 = std::clamp<long long>(y0, 0, s.height);
        y1 = std::clamp<long long>(y1, 0, s.height);
    }
    const bool empty = x1 <= x0 || y1 <= y0;
    hostsim::DrawnArea &d = s.drawn;
    if (opaque && (whole || !d.any || (!empty && x0 <= d.x0 && y0 <= d.y0 && x1 >= d.x1 && y1 >= d.y1)) &&
        !s.ops.empty()) {
        // The record starts anew with this operation, in the place (and the text storage) of the first.
        s.ops.erase(s.ops.begin() + 1, s.ops.end());
        hostsim::SurfaceOp &first = s.ops.front();
        static_cast<hostsim::SurfaceDraw &>(first) = op;
        if (first.kind != kind) first.kind.assign(kind);
        d = empty ? hostsim::DrawnArea{} : hostsim::DrawnArea{true, x0, y0, x1, y1};
        return;
    }
    hostsim::SurfaceOp entry;
    static_cast<hostsim::SurfaceDraw &>(entry) = op;
    entry.kind.assign(kind);
    hostsim::appendBounded(s.ops, std::move(entry), hostsim::SURFACE_OPS_LIMIT);
    // What dropped out of the record stays in the area: it may only be larger than what is left.
    if (empty) return;
    if (!d.any) {
        d = hostsim::DrawnArea{true, x0, y0, x1, y1};
        return;
    }
    d.x0 = std::min(d.x0, x0);
    d.y0 = std::min(d.y0, y0);
    d.x1 = std::max(d.x1, x1);
    d.y1 = std::max(d.y1, y1);
}

}  // namespace

DWORD oapiGetColour(DWORD red, DWORD green, DWORD blue) { return (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF); }

namespace {

// Whether an operation's kind is the one named, compared inline.
template <size_t N>
bool isKind(const std::string &kind, const char (&name)[N]) {
    return kind.size() == N - 1 && std::memcmp(kind.data(), name, N - 1) == 0;
}

// Whether the surface's record is that fill alone, or that blit alone: drawing it again changes nothing shown.
[[gnu::always_inline]] inline bool onlyFill(const hostsim::Surface &s, DWORD colour, int x, int y, int w, int h) {
    if (s.ops.size() != 1) return false;
    const hostsim::SurfaceOp &only = s.ops.front();
    return only.x == x && only.y == y && only.w == w && only.h == h && only.colour == colour &&
           isKind(only.kind, "fill");
}
[[gnu::always_inline]] inline bool onlyBlt(const hostsim::Surface &s, SURFHANDLE src, int x, int y, int srcx, int srcy, int w, int h) {
    if (s.ops.size() != 1) return false;
    const hostsim::SurfaceOp &only = s.ops.front();
    return only.x == x && only.y == y && only.w == w && only.h == h && only.source == src && only.srcX == srcx &&
           only.srcY == srcy && isKind(only.kind, "blt");
}

[[gnu::noinline]] void colourFillChecked(SURFHANDLE tgt, DWORD fillcolor, int tgtx, int tgty, int w, int h) {
    World *world = World::current();
    if (world == nullptr) return;
    hostsim::Surface *s = world->surface(tgt, "oapiColourFill");
    if (s == nullptr || onlyFill(*s, fillcolor, tgtx, tgty, w, h)) return;
    hostsim::SurfaceDraw op;
    op.x = tgtx;
    op.y = tgty;
    op.w = w;
    op.h = h;
    op.colour = fillcolor;
    record(*s, "fill", op, true);
}

[[gnu::noinline]] void bltChecked(SURFHANDLE tgt, SURFHANDLE src, int tgtx, int tgty, int srcx, int srcy, int w, int h,
                                  DWORD ck) {
    World *world = World::current();
    if (world == nullptr) return;
    hostsim::Surface *t = world->surface(tgt, "oapiBlt");
    if (t == nullptr || world->surface(src, "oapiBlt") == nullptr) return;
    if (ck == SURF_NO_CK && onlyBlt(*t, src, tgtx, tgty, srcx, srcy, w, h)) return;
    hostsim::SurfaceDraw op;
    op.x = tgtx;
    op.y = tgty;
    op.w = w;
    op.h = h;
    op.source = src;
    op.srcX = srcx;
    op.srcY = srcy;
    record(*t, "blt", op, ck == SURF_NO_CK);
}

}  // namespace

// A display filled or blitted in every frame with what its record already is alone, on surfaces drawn on
// lately, costs no more than that check; everything else is checked and recorded out of line.
void oapiColourFill(SURFHANDLE tgt, DWORD fillcolor, int tgtx, int tgty, int w, int h) {
    const World *world = World::current();
    const hostsim::Surface *s = world != nullptr ? world->surfaceAtHand(tgt) : nullptr;
    if (s != nullptr && onlyFill(*s, fillcolor, tgtx, tgty, w, h)) return;
    colourFillChecked(tgt, fillcolor, tgtx, tgty, w, h);
}

void oapiBlt(SURFHANDLE tgt, SURFHANDLE src, int tgtx, int tgty, int srcx, int srcy, int w, int h, DWORD ck) {
    const World *world = World::current();
    const hostsim::Surface *t = world != nullptr && ck == SURF_NO_CK ? world->surfaceAtHand(tgt) : nullptr;
    if (t != nullptr && world->surfaceAtHand(src) != nullptr && onlyBlt(*t, src, tgtx, tgty, srcx, srcy, w, h)) return;
    bltChecked(tgt, src, tgtx, tgty, srcx, srcy, w, h, ck);
}

namespace {

// Out of line, so the drawing calls that come many times a frame stay small.
[[gnu::cold, gnu::noinline]] int refused(World &w, const char *what) {
    w.misuse(what);
    return 0;
}

}  // namespace

extern "C" COLORREF SetTextColor(HDC hdc, COLORREF color) {
    World *w = World::current();
    if (w == nullptr) return 0;
    if (!w->drawsHudOn(hdc)) return refused(*w, "SetTextColor: not the HUD's device context while it is drawn");
    return w->setHudColour(color);
}

extern "C" BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int c) {
    World *w = World::current();
    if (w == nullptr) return FALSE;
    if (!w->drawsHudOn(hdc) || text == nullptr || c < 0)
        return refused(*w, "TextOutA: not the HUD's device context while it is drawn, or no text");
    w->addHudText(x, y, text, static_cast<size_t>(c));
    return TRUE;
}

void oapiOpenInputBox(char *title, bool (*clbk)(void *, char *, void *), char *, int vislen, void *usrdata) {
    World *w = World::current();
    if (w == nullptr) return;
    if (clbk == nullptr) {
        w->misuse("oapiOpenInputBox: no callback");
        return;
    }
    hostsim::InputBox box;
    box.open = true;
    box.title = title != nullptr ? std::string(title, strnlen(title, 256)) : std::string();
    box.callback = clbk;
    box.userData = usrdata;
    box.visibleLength = vislen;
    w->openInputBox(std::move(box));
}
