// Flashes as WCAG 2.3.1 counts them, from what a display shows frame by
// frame. A picture is a list of filled rectangles painted in order; the
// display shows, at each refresh, the last picture handed to it before that
// refresh. Between two shown frames every pixel whose relative luminance
// changes by at least a tenth of the maximum, with the darker of the two
// below 0.80, takes part in a general transition (brighter or darker); every
// pixel saturated red in either frame (R/(R+G+B) >= 0.8) whose (R-G-B)x320
// changes by more than 20 takes part in a red transition. A flash is a pair
// of opposing transitions; each transition is half a flash, so that seven
// opposing transitions in a second are more than three flashes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flash {

using Nanos = long long;
constexpr Nanos kSecond = 1'000'000'000;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  long long Area() const { return right > left && bottom > top ? 1LL * (right - left) * (bottom - top) : 0; }
};

struct Fill {
  Rect rect;
  Rgb colour;
};

// What one state of the screen shows: later fills lie over earlier ones.
struct Picture {
  std::vector<Fill> fills;
};

// A picture handed to the display at `at`.
struct State {
  Nanos at = 0;
  Picture picture;
};

struct Display {
  int width = 1024;
  int height = 768;
  double refresh_hz = 60;
  // WCAG's 10-degree field at a typical viewing distance: 341 x 256 on a
  // 1024 x 768 display, scaled with the display.
  int FieldWidth() const { return (width * 341 + 512) / 1024; }
  int FieldHeight() const { return (height * 256 + 384) / 768; }
  // The area limit: a quarter of that field.
  long long AreaLimit() const { return 1LL * FieldWidth() * FieldHeight() / 4; }
  Nanos FramePeriod() const { return static_cast<Nanos>(kSecond / refresh_hz + 0.5); }
  std::string Describe() const;
};

double RelativeLuminance(Rgb c);
bool SaturatedRed(Rgb c);
// (R-G-B) x 320 of the linear components, negative values as zero.
double RedMeasure(Rgb c);

// One direction of change between two consecutive shown frames.
struct Change {
  long long screen_area = 0;  // pixels on the whole screen
  long long field_area = 0;   // most pixels inside any one 10-degree field
};

// What changed between one shown frame and the next.
struct Transition {
  Nanos at = 0;  // when the later frame is shown
  Change brighter, darker;
  Change red_up, red_down;
  bool ColourChanged() const { return colour_changed; }
  bool colour_changed = false;
};

// A second of flashing above three a second.
struct Period {
  Nanos from = 0, to = 0;  // from the first to the last transition counted
};

struct Verdict {
  int frames = 0;  // shown frames analysed
  // Most general and red flashes, and colour changes, in any one second, and
  // when that second begins (from the start of the sequence).
  double peak_flashes = 0;
  Nanos peak_at = 0;
  double peak_red_flashes = 0;
  Nanos peak_red_at = 0;
  int peak_colour_changes = 0;
  // Stretches where some second holds more than three flashes (general or
  // red); their total length.
  std::vector<Period> over_three;
  Nanos OverThreeTotal() const;
  // The largest area of one counted transition during those stretches (or
  // over the whole sequence where there are none).
  long long field_area = 0;
  long long screen_area = 0;
  bool red = false;  // red flashes above three a second
  // Above three a second with the area over WCAG's limit: fails 2.3.1.
  bool over_area_limit = false;
  // Whether the screen shows a saturated red at all.
  bool shows_red = false;
  // When a change first covers more than the area limit; -1: never.
  Nanos first_over_limit = -1;
};

// Shows `states` (in time order) on `display` from the first refresh after
// the first state to a second after the last one, and counts. `start` is the
// moment the reported times are taken from.
std::vector<Transition> ShownTransitions(const std::vector<State>& states, const Display& display);
Verdict Analyse(const std::vector<State>& states, const Display& display, Nanos start);

// The smallest area a transition must have, in one 10-degree field, to be
// counted as a flash: a hundredth of the field, so that an edge moving by a
// pixel or two is motion, not a flash.
long long CountingFloor(const Display& display);

}  // namespace flash
