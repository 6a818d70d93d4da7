// Drawing the modules do: fills and blits on surfaces (recorded so tests can read what is shown), HUD
// text on the host's device context, and the input box.
#include <cstring>

#include "world/world.h"

using hostsim::World;

namespace {

const size_t kMaxOps = 512;

hostsim::Surface *surfaceOf(World &w, SURFHANDLE s, const char *caller) {
    auto it = w.surfaces.find(World::toId(s));
    if (s == nullptr || it == w.surfaces.end()) {
        w.misuse(std::string(caller) + ": " + (s == nullptr ? "null" : "invalid") + " surface");
        return nullptr;
    }
    return &it->second;
}

void record(hostsim::Surface &s, const hostsim::SurfaceOp &op) {
    bool whole = op.kind == "fill" && op.x == 0 && op.y == 0 &&
                 ((op.w == 0 && op.h == 0) || (op.w >= s.width && op.h >= s.height));
    if (whole) s.ops.clear();
    if (s.ops.size() >= kMaxOps) s.ops.erase(s.ops.begin());
    s.ops.push_back(op);
}

HDC hudContext(World &w) { return reinterpret_cast<HDC>(&w.hudLines); }

}  // namespace

DWORD oapiGetColour(DWORD red, DWORD green, DWORD blue) { return (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF); }

void oapiColourFill(SURFHANDLE tgt, DWORD fillcolor, int tgtx, int tgty, int w, int h) {
    World *world = World::current();
    if (world == nullptr) return;
    hostsim::Surface *s = surfaceOf(*world, tgt, "oapiColourFill");
    if (s == nullptr) return;
    hostsim::SurfaceOp op;
    op.kind = "fill";
    op.x = tgtx;
    op.y = tgty;
    op.w = w;
    op.h = h;
    op.colour = fillcolor;
    record(*s, op);
}

void oapiBlt(SURFHANDLE tgt, SURFHANDLE src, int tgtx, int tgty, int srcx, int srcy, int w, int h, DWORD) {
    World *world = World::current();
    if (world == nullptr) return;
    hostsim::Surface *t = surfaceOf(*world, tgt, "oapiBlt");
    if (t == nullptr || surfaceOf(*world, src, "oapiBlt") == nullptr) return;
    hostsim::SurfaceOp op;
    op.kind = "blt";
    op.x = tgtx;
    op.y = tgty;
    op.w = w;
    op.h = h;
    op.source = src;
    op.srcX = srcx;
    op.srcY = srcy;
    record(*t, op);
}

extern "C" COLORREF SetTextColor(HDC hdc, COLORREF color) {
    World *w = World::current();
    if (w == nullptr) return 0;
    if (hdc != hudContext(*w) || !w->drawingHud) {
        w->misuse("SetTextColor: not the HUD's device context while it is drawn");
        return 0;
    }
    COLORREF old = w->hudColour;
    w->hudColour = color;
    return old;
}

extern "C" BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int c) {
    World *w = World::current();
    if (w == nullptr) return FALSE;
    if (hdc != hudContext(*w) || !w->drawingHud || text == nullptr || c < 0) {
        w->misuse("TextOutA: not the HUD's device context while it is drawn, or no text");
        return FALSE;
    }
    hostsim::HudText t;
    t.x = x;
    t.y = y;
    t.colour = w->hudColour;
    t.text.assign(text, strnlen(text, static_cast<size_t>(c)));
    w->hudLines.push_back(t);
    return TRUE;
}

void oapiOpenInputBox(char *title, InputBoxClbk clbk, char *, int vislen, void *usrdata) {
    World *w = World::current();
    if (w == nullptr) return;
    if (clbk == nullptr) {
        w->misuse("oapiOpenInputBox: no callback");
        return;
    }
    w->inputBox.open = true;
    w->inputBox.title = title != nullptr ? std::string(title, strnlen(title, 256)) : std::string();
    w->inputBox.callback = clbk;
    w->inputBox.userData = usrdata;
    w->inputBox.visibleLength = vislen;
    w->event("inputbox", w->inputBox.title);
}

namespace hostsim {

void World::drawHud() {
    Vessel *v = vesselById(focus);
    hudLines.clear();
    if (!hudOn || v == nullptr || !v->ready) return;
    VESSEL2 *cb = callbacksFor(v, "clbkDrawHUD");
    if (cb == nullptr) return;
    HUDPAINTSPEC hps{hudWidth, hudHeight, hudWidth / 2, hudHeight / 2, 1.0, 10};
    hudColour = RGB(0, 255, 0);
    drawingHud = true;
    CallScope scope(*this, v);
    cb->clbkDrawHUD(hudMode, &hps, hudContext(*this));
    drawingHud = false;
    std::string text;
    for (const auto &line : hudLines) text += (text.empty() ? "" : " | ") + line.text;
    if (text != lastHudText) {
        lastHudText = text;
        event("hud", v->name + ": " + (text.empty() ? "(none)" : text));
    }
}

}  // namespace hostsim
