// What the host shows and delivers around a frame: the HUD it draws for the focus vessel, the cockpit
// redraws vessels asked for, the input box and the record of multifunction-display operations.
#include <algorithm>
#include <cstdio>

#include "world/world.h"

namespace hostsim {

namespace {

// Whether the lines joined by " | " (after the first non-empty text) spell text, without joining them.
bool spells(const std::vector<HudText> &lines, const std::string &text) {
    size_t at = 0;
    for (const HudText &line : lines) {
        if (at > 0) {
            if (text.compare(at, 3, " | ") != 0) return false;
            at += 3;
        }
        if (text.compare(at, line.text.size(), line.text) != 0) return false;
        at += line.text.size();
    }
    return at == text.size();
}

}  // namespace

void World::drawHud() {
    Vessel *v = vesselById(focus);
    hudUsed = 0;
    if (!hudOn || v == nullptr || !v->ready) return trimHudLines();
    VESSEL2 *cb = callbacksFor(v, "clbkDrawHUD");
    if (cb == nullptr) return trimHudLines();
    HUDPAINTSPEC hps = hudSpec;
    hudColour = RGB(0, 255, 0);
    drawingHud = true;
    CallScope scope(*this, v);
    cb->clbkDrawHUD(hudMode, &hps, hudContext());
    drawingHud = false;
    trimHudLines();
    if (!hudChanged) return;
    hudChanged = false;
    if (spells(hudLines, lastHudText)) return;
    lastHudText.clear();
    for (const auto &line : hudLines) {
        if (!lastHudText.empty()) lastHudText += " | ";
        lastHudText += line.text;
    }
    if (sink) event("hud", v->name + ": " + (lastHudText.empty() ? "(none)" : lastHudText));
}

void World::dropHudLines() {
    hudChanged = true;
    while (hudLines.size() > hudUsed) {
        hudSpareLines.push_back(std::move(hudLines.back()));
        hudLines.pop_back();
    }
}

void World::addHudLine(int x, int y, const char *text, size_t count) {
    if (hudSpareLines.empty()) {
        hudLines.emplace_back();
    } else {
        hudLines.push_back(std::move(hudSpareLines.back()));
        hudSpareLines.pop_back();
    }
    HudText &t = hudLines[hudUsed++];
    t.x = x;
    t.y = y;
    t.colour = hudColour;
    setHudText(t, text, count);
}

void World::setHudText(HudText &line, const char *text, size_t count) {
    line.text.assign(text, strnlen(text, count));
    hudChanged = true;
}

void World::deliverRedraws() {
    // Requests made while delivering wait for the next frame; both lists keep their storage.
    if (redrawQueue.empty()) return;
    redrawsDue.clear();
    redrawsDue.swap(redrawQueue);
    for (const auto &r : redrawsDue) {
        Vessel *v = vesselById(r.first);
        const VcArea *a = v != nullptr ? v->vc.area(r.second) : nullptr;
        // Only areas of the loaded cockpit that redraw on request get the event.
        if (a == nullptr || a->redraw != PANEL_REDRAW_USER) continue;
        VESSEL2 *cb = callbacksFor(v, "clbkVCRedrawEvent");
        if (cb == nullptr) continue;
        CallScope scope(*this, v);
        cb->clbkVCRedrawEvent(r.second, PANEL_REDRAW_USER, nullptr);
    }
}

void World::setHud(bool on, int mode, int width, int height) {
    hudOn = on;
    hudMode = mode;
    hudSpec = HUDPAINTSPEC{width, height, width / 2, height / 2, 1.0, 10};
}

void World::openInputBox(InputBox opened) {
    box = std::move(opened);
    box.owner = attributedModule();
    event("inputbox", box.title);
}

bool World::typeIntoInputBox(const std::string &text) {
    const InputBox typedInto = box;
    if (!typedInto.open || typedInto.callback == nullptr) return false;
    // The host hands the callback a buffer of its own, bounded like its edit box.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    box.open = false;
    ++callbackDepth;
    const bool accepted = typedInto.callback(nullptr, buffer, typedInto.userData);
    --callbackDepth;
    if (!accepted) box.open = true;
    flushDeletions();
    return true;
}

void World::recordMfd(const MfdCall &call) {
    appendBounded(mfdCalls, call, RECORD_LIMIT);
    event("mfd", call.kind + " " + std::to_string(call.mfd) + " " + std::to_string(call.arg));
}

void World::requestRedraw(const Vessel &v, int area) {
    const auto request = std::make_pair(v.id, area);
    if (std::find(redrawQueue.begin(), redrawQueue.end(), request) == redrawQueue.end()) redrawQueue.push_back(request);
}

}  // namespace hostsim
