// The head-up display's lines that every crewed vessel draws after the host's own HUD: the timed message,
// the battery charge coloured by level, the countdown and launch notices on the mission clock.
#pragma once

#include <cstddef>

#include "Orbitersdk.h"

namespace core {

const COLORREF hudGreen = RGB(0, 255, 0);
const COLORREF hudAmber = RGB(239, 219, 0);
const COLORREF hudRed = RGB(255, 0, 0);

// The left edge of the status lines.
inline int hudColumn(int width) { return static_cast<int>(width / 5.2); }

// A line formatted into a buffer of that capacity, drawn with the length the formatting returned (none
// after a failure, the buffer's when it was cut short).
void drawHudText(HDC hdc, int x, int y, const char *text, int formatted, std::size_t capacity);
template <std::size_t N>
void drawHudText(HDC hdc, int x, int y, const char (&text)[N]) {
    drawHudText(hdc, x, y, text, static_cast<int>(N - 1), N);
}

// A vessel's HUD message: one line, set by one call from any command or step, shown for 15 s of simulation
// time counted in the frames in which the HUD is drawn.
class HudMessage {
public:
    static constexpr std::size_t capacity = 260;
    static constexpr double seconds = 15.0;

    // The format is ours; a longer text is cut to the capacity.
    void show(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // Nothing to show: the vessel's class capabilities start from here.
    void clear();
    // The message while its time lasts, in the colour the device context holds; its time runs down by the
    // step drawn and stops at 0.
    void draw(HDC hdc, int height);
    double timeLeft() const { return timer; }

private:
    char text[capacity] = {};
    double timer = 0.0;
};

// The text of a line as it was last formatted, kept with the vessel, so that a line is formatted again only
// when what it shows changes.
struct HudLineText {
    char text[64] = {};
    int formatted = -1;  // what the formatting returned; -1 before the first
};

// The battery charge to a tenth of a percent: green above 10 %, amber from 5 to 10 % (both ends included),
// red below 5 %. A vessel with several batteries gives each line its label in front ("KLR  ", "ZUK7 ").
class BatteryLine {
public:
    BatteryLine() = default;
    explicit BatteryLine(const char *label) : label(label) {}
    // At the place of the status lines.
    void draw(HDC hdc, int width, int height, double charge);
    // At the given place.
    void drawAt(HDC hdc, int x, int y, double charge);

private:
    const char *label = "";  // a literal
    HudLineText line;
    // The charges that read as the text does (well clear of the halfway points between tenths); none at first.
    double low = 1.0, high = 0.0;
};

// The rescue timer's hours, minutes and seconds, each truncated, as the mission clock splits its time; in
// the colour the device context holds (drawn after the launch notices, in their amber).
class RescueTimerLine {
public:
    void draw(HDC hdc, int width, int height, double rescueTime);

private:
    HudLineText line;
    int hours = -1, minutes = -1, seconds = -1;  // what the text shows
    // The magnitudes of the time that show those fields (both ends included); none at first.
    double low = 1.0, high = 0.0;
};

// The launch notice from 0 until launchNoticeEnd s of mission time, the countdown notice before 0; both in
// amber, which the device context holds afterwards.
void drawLaunchNotices(HDC hdc, int width, int height, double missionElapsedTime, double launchNoticeEnd);

}  // namespace core
