/*
 * Turns a timed sequence of pictures into flashes per second and the area they cover. Analyse has
 * ShownTransitions pick the picture seen at each refresh and Compare measure what changed since
 * the refresh before; Steps then drops the small changes and ScanSeconds counts reversals in a
 * sliding second. General and red changes run through the same steps side by side and meet only in
 * the verdict. The states must be in time order, since they are walked forward once. Times stay
 * absolute until Analyse subtracts start from what it reports.
 */
#include "FlashAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace flash {

std::string Display::Describe() const {
  char text[160];
  std::snprintf(text, sizeof text, "%d x %d at %g Hz (10-degree field %d x %d, area limit %lld px)", width, height,
                refresh_hz, FieldWidth(), FieldHeight(), AreaLimit());
  return text;
}

namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  // The sRGB curve is linear near black and a power above it: channel 10 (0.039) takes the first
  // branch, channel 11 (0.043) the second.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

bool SaturatedRed(Rgb c) {
  const double r = Linear(c.r), sum = r + Linear(c.g) + Linear(c.b);
  // Black has a sum of 0, so the first test also keeps the division from being 0 / 0. Orange (255,
  // 128, 0) still passes, at about 1 / 1.22 = 0.82.
  return sum > 0 && r / sum >= 0.8;
}

// Pure red gives 320, while white gives 1 - 1 - 1 = -1 and so 0. White to red is therefore a full
// red change, and white to black none.
double RedMeasure(Rgb c) { return std::max(0.0, (Linear(c.r) - Linear(c.g) - Linear(c.b)) * 320); }

long long CountingFloor(const Display& display) {
  // The division rounds down: a field of 341 x 256 is 87296 pixels, so the floor is 872.
  return 1LL * display.FieldWidth() * display.FieldHeight() / 100;
}

Nanos Verdict::OverThreeTotal() const {
  Nanos total = 0;
  // A plain sum is right only because Merge leaves no overlapping periods; with overlaps the
  // shared time would count twice.
  for (const Period& p : over_three) total += p.to - p.from;
  return total;
}

namespace {

// Two pictures cut into the cells that every edge of either makes: each cell
// is one colour in each picture.
class CellGrid {
 public:
  CellGrid(const Picture& a, const Picture& b, const Display& display) : display_(display) {
    // The screen's own borders are edges even when nothing is painted, so a picture without fills
    // still has one cell to compare.
    xs_ = {0, display.width};
    ys_ = {0, display.height};
    for (const Picture* p : {&a, &b})
      for (const Fill& f : p->fills) {
        const Rect r = Clip(f.rect);
        if (r.Area() == 0) continue;
        xs_.insert(xs_.end(), {r.left, r.right});
        ys_.insert(ys_.end(), {r.top, r.bottom});
      }
    // Both lists must be sorted and free of duplicates before Paint runs: Find searches them by
    // halving, and the cell counts come from their sizes.
    Unique(xs_);
    Unique(ys_);
    before_ = Paint(a);
    after_ = Paint(b);
  }

  int Columns() const { return static_cast<int>(xs_.size()) - 1; }
  int Rows() const { return static_cast<int>(ys_.size()) - 1; }
  Rgb Before(int col, int row) const { return before_[Index(col, row)]; }
  Rgb After(int col, int row) const { return after_[Index(col, row)]; }

  // The area of the marked cells on the screen and the most of it inside
  // any one 10-degree field. The best field has an edge on a cell edge.
  Change Measure(const std::vector<char>& marked) const {
    Change change;
    std::vector<Rect> cells;
    for (int row = 0; row < Rows(); ++row)
      for (int col = 0; col < Columns(); ++col)
        if (marked[Index(col, row)]) cells.push_back({xs_[col], ys_[row], xs_[col + 1], ys_[row + 1]});
    if (cells.empty()) return change;
    // Cells do not overlap, so their areas add up to the exact marked area.
    for (const Rect& c : cells) change.screen_area += c.Area();
    const int fw = std::min(display_.FieldWidth(), display_.width);
    const int fh = std::min(display_.FieldHeight(), display_.height);
    std::vector<int> lefts, tops;
    for (const Rect& c : cells) {
      // As a field slides, its overlap with a cell stops growing or starts to shrink only where
      // their left edges or their right edges meet, so the maximum lies at such a place. A cell
      // from 500 to 900 and a field 341 wide give 500 and 559.
      lefts.insert(lefts.end(), {c.left, c.right - fw});
      tops.insert(tops.end(), {c.top, c.bottom - fh});
    }
    // The field is kept on the screen. Clamping can make several candidates equal, which is why
    // duplicates are removed after it and not before.
    for (int& x : lefts) x = std::clamp(x, 0, display_.width - fw);
    for (int& y : tops) y = std::clamp(y, 0, display_.height - fh);
    Unique(lefts);
    Unique(tops);
    for (int x : lefts)
      for (int y : tops) {
        long long inside = 0;
        for (const Rect& c : cells) {
          const int w = std::min(c.right, x + fw) - std::max(c.left, x);
          const int h = std::min(c.bottom, y + fh) - std::max(c.top, y);
          // Both sides must be tested: for a cell outside the field in both directions, two
          // negative lengths would multiply to a positive area.
          if (w > 0 && h > 0) inside += 1LL * w * h;
        }
        change.field_area = std::max(change.field_area, inside);
      }
    return change;
  }

  std::size_t Index(int col, int row) const { return static_cast<std::size_t>(row) * Columns() + col; }

 private:
  Rect Clip(Rect r) const {
    // A rectangle wholly off the screen comes out with its right edge at or before its left, or
    // its bottom likewise against its top. Its Area is then 0 and the callers skip it.
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, display_.width),
            std::min(r.bottom, display_.height)};
  }
  static void Unique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  }
  static int Find(const std::vector<int>& edges, int at) {
    // The lookup is exact and not merely the nearest edge, because the constructor added the edges
    // of every clipped fill of both pictures.
    return static_cast<int>(std::lower_bound(edges.begin(), edges.end(), at) - edges.begin());
  }
  std::vector<Rgb> Paint(const Picture& p) const {
    // Cells that no fill covers keep the default colour, black. Later fills overwrite earlier
    // ones, which gives the painting order.
    std::vector<Rgb> cells(static_cast<std::size_t>(Columns()) * Rows());
    for (const Fill& f : p.fills) {
      const Rect r = Clip(f.rect);
      if (r.Area() == 0) continue;
      for (int row = Find(ys_, r.top); row < Find(ys_, r.bottom); ++row)
        for (int col = Find(xs_, r.left); col < Find(xs_, r.right); ++col) cells[Index(col, row)] = f.colour;
    }
    return cells;
  }

  const Display& display_;
  std::vector<int> xs_, ys_;
  std::vector<Rgb> before_, after_;
};

Transition Compare(const Picture& a, const Picture& b, const Display& display, Nanos at) {
  Transition t;
  t.at = at;
  const CellGrid grid(a, b, display);
  // One comparison per cell stands for all its pixels. The marks use the grid's own Index, so
  // Measure can read them back.
  const std::size_t n = static_cast<std::size_t>(grid.Columns()) * grid.Rows();
  std::vector<char> brighter(n), darker(n), red_up(n), red_down(n);
  for (int row = 0; row < grid.Rows(); ++row)
    for (int col = 0; col < grid.Columns(); ++col) {
      const Rgb from = grid.Before(col, row), to = grid.After(col, row);
      if (from == to) continue;
      const std::size_t i = grid.Index(col, row);
      const double l1 = RelativeLuminance(from), l2 = RelativeLuminance(to);
      // From luminance 1.0 to 0.85 the change is large enough, but the darker side is not below
      // 0.8, so nothing is marked; from 0.7 to 1.0 the cell is marked brighter.
      if (std::abs(l2 - l1) >= 0.1 && std::min(l1, l2) < 0.8) (l2 > l1 ? brighter : darker)[i] = 1;
      // This test is independent of the one above: black to pure red raises the luminance by 0.21
      // and the red measure by 320, so the cell is marked in both kinds.
      if (SaturatedRed(from) || SaturatedRed(to)) {
        const double r1 = RedMeasure(from), r2 = RedMeasure(to);
        if (std::abs(r2 - r1) > 20) (r2 > r1 ? red_up : red_down)[i] = 1;
      }
    }
  t.brighter = grid.Measure(brighter);
  t.darker = grid.Measure(darker);
  t.red_up = grid.Measure(red_up);
  t.red_down = grid.Measure(red_down);
  const long long floor = CountingFloor(display);
  // Each direction must reach the floor by itself. With a floor of 872, 500 pixels brighter and
  // 500 darker do not count as a colour change.
  t.colour_changed = t.brighter.field_area >= floor || t.darker.field_area >= floor ||
                     t.red_up.field_area >= floor || t.red_down.field_area >= floor;
  return t;
}

// One counted change of direction: +1 brighter (or redder), -1 the other way.
struct Step {
  Nanos at;
  int direction;
  long long field_area, screen_area;
};

// The steps of one kind, with at least `floor` pixels in a field.
std::vector<Step> Steps(const std::vector<Transition>& transitions, bool red, long long floor) {
  std::vector<Step> steps;
  for (const Transition& t : transitions) {
    const Change& down = red ? t.red_down : t.darker;
    const Change& up = red ? t.red_up : t.brighter;
    // One transition can yield two steps at the same moment, when one part of the screen darkens
    // while another brightens. Changes then sees two directions.
    if (down.field_area >= floor) steps.push_back({t.at, -1, down.field_area, down.screen_area});
    if (up.field_area >= floor) steps.push_back({t.at, +1, up.field_area, up.screen_area});
  }
  return steps;
}

// Opposing changes among steps[first, last): each is half a flash, so that
// seven in a second are more than three flashes.
int Changes(const std::vector<Step>& steps, std::size_t first, std::size_t last) {
  // Direction 0 matches no step, so the first step counts as a change. Steps of +1, +1, -1, +1
  // make three changes.
  int changes = 0, direction = 0;
  for (std::size_t i = first; i < last; ++i)
    if (steps[i].direction != direction) {
      ++changes;
      direction = steps[i].direction;
    }
  return changes;
}

struct Scan {
  int peak = 0;  // opposing changes, twice the flashes
  Nanos peak_at = 0;
  std::vector<Period> over_three;
};

// Every second that begins at a step, counted.
Scan ScanSeconds(const std::vector<Step>& steps) {
  Scan scan;
  // One past the last step of the window. It only moves forward, as the steps are in time order,
  // and ends beyond first, so steps[last - 1] exists. A step exactly one second after the first is
  // left out.
  std::size_t last = 0;
  for (std::size_t first = 0; first < steps.size(); ++first) {
    last = std::max(last, first);
    while (last < steps.size() && steps[last].at < steps[first].at + kSecond) ++last;
    const int changes = Changes(steps, first, last);
    // The strict comparison keeps the earliest of several equally busy seconds.
    if (changes > scan.peak) {
      scan.peak = changes;
      scan.peak_at = steps[first].at;
    }
    // Seven changes are 3.5 flashes; six are exactly three and still allowed. Windows that overlap
    // or touch are joined into one stretch.
    if (changes > 6) {
      const Period p{steps[first].at, steps[last - 1].at};
      if (!scan.over_three.empty() && p.from <= scan.over_three.back().to)
        scan.over_three.back().to = std::max(scan.over_three.back().to, p.to);
      else
        scan.over_three.push_back(p);
    }
  }
  return scan;
}

std::vector<Period> Merge(std::vector<Period> a, const std::vector<Period>& b) {
  a.insert(a.end(), b.begin(), b.end());
  // Only the last merged period is looked at below, which works only when the starts ascend: 1 to
  // 3 s and 2 to 5 s become 1 to 5 s.
  std::sort(a.begin(), a.end(), [](const Period& x, const Period& y) { return x.from < y.from; });
  std::vector<Period> merged;
  for (const Period& p : a)
    if (!merged.empty() && p.from <= merged.back().to)
      merged.back().to = std::max(merged.back().to, p.to);
    else
      merged.push_back(p);
  return merged;
}

}  // namespace

std::vector<Transition> ShownTransitions(const std::vector<State>& states, const Display& display) {
  std::vector<Transition> transitions;
  if (states.empty()) return transitions;
  const double period = kSecond / display.refresh_hz;
  // Each refresh is rounded from k times the exact period. Adding up a rounded period would drift,
  // as 60 Hz has 16666666.67 ns a frame.
  const auto refresh = [&](long long k) { return static_cast<Nanos>(std::llround(k * period)); };
  long long k = static_cast<long long>(std::floor(states.front().at / period));
  while (refresh(k) <= states.front().at) ++k;
  const Nanos end = states.back().at + kSecond;
  std::size_t shown = 0, next = 1;
  for (; refresh(k) <= end; ++k) {
    // The last picture handed over before this refresh.
    std::size_t now = shown;
    while (next < states.size() && states[next].at < refresh(k)) now = next++;
    // If several pictures arrive between two refreshes, only the last is compared and the others
    // are skipped as unseen. A refresh without a new picture still adds an empty transition, so
    // that the number of frames is right.
    if (now != shown) transitions.push_back(Compare(states[shown].picture, states[now].picture, display, refresh(k)));
    else transitions.push_back(Transition{refresh(k), {}, {}, {}, {}, false});
    shown = now;
  }
  return transitions;
}

Verdict Analyse(const std::vector<State>& states, const Display& display, Nanos start) {
  Verdict v;
  const std::vector<Transition> transitions = ShownTransitions(states, display);
  v.frames = static_cast<int>(transitions.size());
  for (const State& state : states)
    for (const Fill& f : state.picture.fills)
      if (SaturatedRed(f.colour) && f.rect.Area() >= CountingFloor(display)) v.shows_red = true;
  const long long floor = CountingFloor(display);
  const std::vector<Step> general = Steps(transitions, false, floor), red = Steps(transitions, true, floor);
  const Scan g = ScanSeconds(general), r = ScanSeconds(red);
  v.peak_flashes = g.peak / 2.0;
  // Without any step there is no peak time to shift, and subtracting start would report a
  // meaningless negative time.
  v.peak_at = g.peak ? g.peak_at - start : 0;
  v.peak_red_flashes = r.peak / 2.0;
  v.peak_red_at = r.peak ? r.peak_at - start : 0;
  v.red = r.peak > 6;
  v.over_three = Merge(g.over_three, r.over_three);
  for (Period& p : v.over_three) {
    p.from -= start;
    p.to -= start;
  }
  // Colour changes in any one second.
  std::vector<Nanos> changes;
  for (const Transition& t : transitions)
    if (t.ColourChanged()) changes.push_back(t.at);
  // These are all changes in the second, whatever their direction, so this figure can exceed twice
  // the flashes.
  for (std::size_t first = 0, last = 0; first < changes.size(); ++first) {
    while (last < changes.size() && changes[last] < changes[first] + kSecond) ++last;
    v.peak_colour_changes = std::max(v.peak_colour_changes, static_cast<int>(last - first));
  }
  // The area: of the changes inside the flashing stretches, or of all.
  const auto inside = [&](Nanos at) {
    if (v.over_three.empty()) return true;
    for (const Period& p : v.over_three)
      if (at - start >= p.from && at - start <= p.to) return true;
    return false;
  };
  for (const std::vector<Step>* steps : {&general, &red})
    for (const Step& s : *steps)
      if (inside(s.at)) {
        // The two maxima are taken separately and may come from different steps.
        v.field_area = std::max(v.field_area, s.field_area);
        v.screen_area = std::max(v.screen_area, s.screen_area);
      }
  // WCAG's failure: more than three flashes a second, each over the limit.
  const long long over = display.AreaLimit() + 1;
  // The steps are filtered anew before counting, as small steps between large ones must not add
  // reversals. A lesson can thus flash too often and still stay under the area limit.
  v.over_area_limit = ScanSeconds(Steps(transitions, false, over)).peak > 6 ||
                      ScanSeconds(Steps(transitions, true, over)).peak > 6;
  // Each list is in time order, so its first hit is its earliest; the comparison then keeps the
  // earlier of the general and the red one.
  for (const std::vector<Step>* steps : {&general, &red})
    for (const Step& s : *steps)
      if (s.field_area >= over && (v.first_over_limit < 0 || s.at - start < v.first_over_limit)) {
        v.first_over_limit = s.at - start;
        break;
      }
  return v;
}

}  // namespace flash
