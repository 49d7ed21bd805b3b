// What the compositor said of one lesson's ticks, summed up the same way for
// the program and its floor. Plain C++: the figures need no display.
//
// The compositor's frames are known by the times it presented our commits:
// those times are the frame grid. A frame takes what was committed when it
// began, so a tick's first chance is the first frame that began after its
// deadline. When each frame began is the compositor's own word where its
// timeline is read (weston's "timeline" debug stream); without it, a frame is
// taken to have begun a fixed span before it was shown, the shortest commit
// to shown (weston's headless output reports a frame a fixed timer after it
// has drawn it, so the span is that timer and the quickest drawing).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "TickFigures.h"  // Percentile

namespace bench {

struct PresentedTick {
  enum class Fate { kNotDrawn, kOwed, kPresented, kDiscarded };
  // On the compositor's clock.
  std::int64_t deadline = 0;
  std::int64_t delivered = 0;
  std::int64_t commit = 0;
  std::int64_t phase_ns = 0;  // until the next tick's deadline
  Fate fate = Fate::kNotDrawn;
  std::int64_t presented = 0;
  std::int64_t refresh_ns = 0;  // the compositor's nominal cycle, as it says

  // The time the tick took to draw, from its delivery to its commit: no frame
  // that began sooner than this after its deadline could have shown it.
  std::int64_t DrawingNs() const { return commit - delivered; }
};

// A frame as the compositor's timeline tells it, on the compositor's clock:
// when it began drawing, taking in what was committed by then, and the time
// it then reported it shown.
struct CompositorFrame {
  std::int64_t began = 0;
  std::int64_t presented = 0;
  std::int64_t cycle_ns = 0;  // since the frame before, if drawn right after it; else 0
};

struct PresentationFigures {
  struct Counts {
    int ticks = 0, drawn = 0, committed = 0, presented = 0, discarded = 0;
    double PresentedShare() const { return drawn ? 100.0 * presented / drawn : 0; }
  };
  Counts long_phases;   // phases of at least one compositor cycle
  Counts short_phases;  // shorter: seen only if a frame falls inside them
  std::vector<double> latency_ms;  // deadline to presented, long phases
  static constexpr int kLateBins = 4;  // k = 1, 2, 3, 4 or more
  std::array<int, kLateBins> frames_late{};
  int missed_within_drawing = 0;  // k > 1: the frame began within the tick's drawing time of its deadline
  int missed_delivered_late = 0;  // k > 1: the tick came too late after its deadline to be drawn in time
  int missed_other = 0;
  // Each tick that missed its first chance, to be told apart in the log.
  struct Miss {
    std::size_t tick = 0;
    int k = 0;
    const char* why = "";
    double late_ms = 0, drawing_ms = 0, time_left_ms = 0;
  };
  std::vector<Miss> misses;
  int frames = 0;
  int stale_frames = 0;  // showed an older tick than the latest due when sampled
  int stale_within_drawing = 0;  // of them: sampled within that tick's drawing time of its deadline
  int out_of_order = 0;
  std::vector<double> cycle_ms;
  double sampling_span_ms = 0;  // the shortest commit to shown
  int frames_timed = 0;  // frames whose start the compositor's timeline gave

  double FirstFrameShare() const {
    return long_phases.presented ? 100.0 * frames_late[0] / long_phases.presented : 0;
  }
  double MissedShare(int missed) const {
    return long_phases.presented ? 100.0 * missed / long_phases.presented : 0;
  }

  // `timeline`: the frames the compositor's timeline told of, in any order;
  // those of other surfaces and times are passed over.
  static PresentationFigures Of(const std::vector<PresentedTick>& ticks,
                                std::vector<CompositorFrame> timeline = {}) {
    PresentationFigures f;
    std::vector<std::int64_t> grid;
    std::int64_t refresh = 0;
    for (const PresentedTick& t : ticks) {
      if (t.fate != PresentedTick::Fate::kPresented) continue;
      grid.push_back(t.presented);
      refresh = t.refresh_ns;
    }
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    f.frames = static_cast<int>(grid.size());
    const std::int64_t nominal = refresh > 0 ? refresh : 16'666'667;
    // The cycle of a compositor that kept drawing: a frame whose tick was
    // committed before the frame ahead of it was shown began as soon as that
    // one ended. Other frames began when an idle compositor got a commit.
    for (const PresentedTick& t : ticks) {
      if (t.fate != PresentedTick::Fate::kPresented) continue;
      const auto at = std::lower_bound(grid.begin(), grid.end(), t.presented);
      if (at != grid.begin() && t.commit < *(at - 1))
        f.cycle_ms.push_back(static_cast<double>(*at - *(at - 1)) / 1e6);
    }
    // A frame shows what was committed when the compositor began drawing it,
    // a fixed span before it reports it shown. The shortest commit to shown is
    // that span: a commit that came just as a frame began, as the first
    // commit after an idle spell always does.
    std::int64_t span = nominal;
    for (const PresentedTick& t : ticks)
      if (t.fate == PresentedTick::Fate::kPresented) span = std::min(span, t.presented - t.commit);
    f.sampling_span_ms = static_cast<double>(span) / 1e6;
    // The span is the quickest frame's: at 3840x2160 pixman draws a frame in
    // 3 to 8 ms, and one that took longer began that much sooner than the span
    // says, so only the timeline tells which ticks it could have shown.
    // Frames of one output are shown in the order they began: sorted by
    // their start, the timeline is sorted by their shown time too.
    std::sort(timeline.begin(), timeline.end(),
              [](const CompositorFrame& a, const CompositorFrame& b) { return a.began < b.began; });
    // The timeline's times went through another clock: equal to a few
    // microseconds, where frames are a cycle apart.
    constexpr std::int64_t kSameFrame = 1'000'000;
    std::vector<std::int64_t> began(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
      began[i] = grid[i] - span;
      const auto told = std::lower_bound(timeline.begin(), timeline.end(), grid[i] - kSameFrame,
                                         [](const CompositorFrame& frame, std::int64_t t) { return frame.presented < t; });
      if (told != timeline.end() && told->presented <= grid[i] + kSameFrame) {
        began[i] = told->began;
        ++f.frames_timed;
      }
    }
    auto frame_at = [&grid](std::int64_t presented) {
      return static_cast<std::size_t>(std::lower_bound(grid.begin(), grid.end(), presented) - grid.begin());
    };
    // The timeline knows every frame's cycle, those of other surfaces too.
    if (f.frames_timed > 0 && !ticks.empty()) {
      f.cycle_ms.clear();
      for (const CompositorFrame& frame : timeline)
        if (frame.cycle_ns > 0 && frame.presented >= ticks.front().deadline && frame.presented <= grid.back())
          f.cycle_ms.push_back(static_cast<double>(frame.cycle_ns) / 1e6);
    }
    // A tick's chances are the frames the compositor began after its
    // deadline: all of them where its timeline tells, those it drew for other
    // surfaces too, else the frames that showed our ticks. In order of their
    // start, each with the latest time a frame begun by then was shown: a
    // compositor drawing a frame at a deadline begins the next only once that
    // one is shown, which without the timeline is not known.
    std::vector<CompositorFrame> guessed;
    for (std::size_t i = 0; i < grid.size(); ++i) guessed.push_back({began[i], grid[i], 0});
    std::vector<std::int64_t> busy_until(timeline.size());
    for (std::size_t i = 0; i < timeline.size(); ++i)
      busy_until[i] = std::max(timeline[i].presented, i > 0 ? busy_until[i - 1] : timeline[i].presented);
    struct Chances {
      std::size_t first = 0, shown = 0;
      std::int64_t free = 0;  // when the compositor could begin a frame after the deadline
    };
    // Null where `frames` do not have the one that showed the tick.
    // `busy_until` is empty where it is not known.
    auto place = [&](const std::vector<CompositorFrame>& frames, const std::vector<std::int64_t>& busy_until,
                     const PresentedTick& t) -> std::optional<Chances> {
      Chances c;
      c.first = static_cast<std::size_t>(
          std::partition_point(frames.begin(), frames.end(),
                               [&](const CompositorFrame& frame) { return frame.began <= t.deadline; }) -
          frames.begin());
      c.free = c.first > 0 && !busy_until.empty() ? std::max(t.deadline, busy_until[c.first - 1]) : t.deadline;
      c.shown = static_cast<std::size_t>(
          std::partition_point(frames.begin(), frames.end(),
                               [&](const CompositorFrame& frame) { return frame.presented < t.presented - kSameFrame; }) -
          frames.begin());
      if (c.shown == frames.size() || frames[c.shown].presented > t.presented + kSameFrame) return std::nullopt;
      return c;
    };
    // A phase is seen for sure only if it lasts a whole cycle. A compositor
    // that drew our frames one at a time with idle spells between shows few
    // cycles; its timeline still tells how long each frame took from its
    // start to being shown, which a cycle is no shorter than: at 3840x2160
    // some 20 ms, where the refresh it names is 16.7.
    std::vector<double> frame_ms;
    if (f.frames_timed >= 10)
      for (std::size_t i = 0; i < grid.size(); ++i) frame_ms.push_back(static_cast<double>(grid[i] - began[i]) / 1e6);
    const std::int64_t cycle = f.cycle_ms.size() >= 10 ? static_cast<std::int64_t>(Percentile(f.cycle_ms, 0.5) * 1e6)
                               : frame_ms.size() >= 10
                                   ? std::max(nominal, static_cast<std::int64_t>(Percentile(frame_ms, 0.5) * 1e6))
                                   : nominal;

    std::int64_t last_presented = 0;
    for (const PresentedTick& t : ticks) {
      Counts& counts = t.phase_ns >= cycle ? f.long_phases : f.short_phases;
      ++counts.ticks;
      if (t.fate == PresentedTick::Fate::kNotDrawn) continue;
      ++counts.drawn;
      if (t.fate == PresentedTick::Fate::kDiscarded) {
        ++counts.committed;
        ++counts.discarded;
      }
      if (t.fate != PresentedTick::Fate::kPresented) continue;
      ++counts.committed;
      ++counts.presented;
      if (t.presented < last_presented) ++f.out_of_order;
      last_presented = std::max(last_presented, t.presented);
      if (&counts != &f.long_phases) continue;
      f.latency_ms.push_back(static_cast<double>(t.presented - t.deadline) / 1e6);
      // k counts the frames sampled after the deadline up to the one that
      // showed the tick. An idle compositor draws no frames to count: there
      // the whole cycles count from the time it was free to begin one, the
      // deadline or the end of the frame it was drawing then.
      const std::vector<CompositorFrame>* frames = &timeline;
      std::optional<Chances> chances = place(timeline, busy_until, t);
      if (!chances) chances = place(*(frames = &guessed), {}, t);
      const std::int64_t free = chances->free;
      const auto between = std::max<std::int64_t>(
          0, static_cast<std::int64_t>(chances->shown) - static_cast<std::int64_t>(chances->first));
      const auto whole_cycles = std::max<std::int64_t>(0, ((*frames)[chances->shown].began - free) / cycle);
      const int k = 1 + static_cast<int>(std::max<std::int64_t>(between, whole_cycles));
      ++f.frames_late[std::min(k, kLateBins) - 1];
      if (k == 1) continue;
      // The time the tick had to make its first chance: until the first
      // frame that began after its deadline, or on an idle compositor, which
      // begins a frame as a commit comes, one cycle from the time it was free.
      const std::int64_t time_left =
          between > 0 ? (*frames)[chances->first].began - t.deadline : free - t.deadline + cycle;
      const std::int64_t drawing = t.DrawingNs();
      const char* why = "otherwise";
      if (drawing > time_left) {
        ++f.missed_within_drawing;
        why = "within the drawing time";
      } else if (t.delivered - t.deadline + drawing > time_left) {
        ++f.missed_delivered_late;
        why = "delivered too late";
      } else {
        ++f.missed_other;
      }
      f.misses.push_back({static_cast<std::size_t>(&t - ticks.data()), k, why,
                          static_cast<double>(t.delivered - t.deadline) / 1e6, static_cast<double>(drawing) / 1e6,
                          static_cast<double>(time_left) / 1e6});
    }

    // Each frame shows the latest tick presented at it; it is stale when a
    // later drawn tick was already due when the frame was sampled, and could
    // not have shown that tick if sampled within its drawing time.
    std::vector<std::size_t> shown_at(grid.size(), 0);
    for (std::size_t i = 0; i < ticks.size(); ++i)
      if (ticks[i].fate == PresentedTick::Fate::kPresented)
        shown_at[frame_at(ticks[i].presented)] = i;
    std::size_t latest_due = 0;
    std::size_t next = 0;
    for (std::size_t frame = 0; frame < grid.size(); ++frame) {
      for (; next < ticks.size() && ticks[next].deadline <= began[frame]; ++next)
        if (ticks[next].fate != PresentedTick::Fate::kNotDrawn) latest_due = next;
      if (latest_due <= shown_at[frame]) continue;
      ++f.stale_frames;
      const PresentedTick& due = ticks[latest_due];
      if (began[frame] - due.deadline < due.DrawingNs()) ++f.stale_within_drawing;
    }
    return f;
  }

  // `who` names the runner: "program" or "floor".
  void Print(const char* who, int lesson) const {
    for (const auto& [what, c] : {std::pair{"phases of a cycle or more", &long_phases},
                                  std::pair{"shorter phases", &short_phases}})
      std::printf("%s lesson %d presented: %s: %d ticks, drawn %d, committed %d, presented %d (%.1f %%), discarded "
                  "%d\n",
                  who, lesson, what, c->ticks, c->drawn, c->committed, c->presented, c->PresentedShare(), c->discarded);
    std::printf("%s lesson %d presented: deadline to presented p50 %.2f p95 %.2f p99 %.2f max %.2f ms; frames late "
                "k=1 %.1f %%, k=2 %d, k=3 %d, k>=4 %d; missed k=1 within the drawing time %.1f %%, delivered too "
                "late to be drawn in time %.1f %%, otherwise %.1f %%\n",
                who, lesson, Percentile(latency_ms, 0.5), Percentile(latency_ms, 0.95), Percentile(latency_ms, 0.99),
                Percentile(latency_ms, 1.0), FirstFrameShare(), frames_late[1], frames_late[2], frames_late[3],
                MissedShare(missed_within_drawing), MissedShare(missed_delivered_late), MissedShare(missed_other));
    std::printf("%s lesson %d presented: %d frames, %d stale (%d sampled within the drawing time of the tick due), "
                "%d out of order; cycle p50 %.2f p99 %.2f ms over %zu frames that followed one another; shortest "
                "commit to shown %.2f ms; frame starts from the compositor's timeline for %d of the %d frames\n",
                who, lesson, frames, stale_frames, stale_within_drawing, out_of_order, Percentile(cycle_ms, 0.5),
                Percentile(cycle_ms, 0.99), cycle_ms.size(), sampling_span_ms, frames_timed, frames);
    for (const Miss& m : misses)
      std::printf("%s lesson %d presented: tick %zu shown at k=%d, missed %s: delivered %.2f ms after its "
                  "deadline, drawn in %.2f ms, with %.2f ms from the deadline to its first chance\n",
                  who, lesson, m.tick, m.k, m.why, m.late_ms, m.drawing_ms, m.time_left_ms);
    // One line for the script that sets runs side by side.
    std::printf("figures %s lesson %d first_frame_pct %.2f missed_within_drawing_pct %.2f "
                "missed_delivered_late_pct %.2f missed_other_pct %.2f short_presented_pct %.2f stale_frames %d "
                "stale_within_drawing %d out_of_order %d latency_p50_ms %.2f latency_p99_ms %.2f cycle_p50_ms %.2f "
                "timed_frames_pct %.2f long_presented %d first_frame %d missed_within_drawing %d "
                "missed_delivered_late %d missed_other %d short_drawn %d short_presented %d\n",
                who, lesson, FirstFrameShare(), MissedShare(missed_within_drawing),
                MissedShare(missed_delivered_late), MissedShare(missed_other),
                short_phases.PresentedShare(), stale_frames, stale_within_drawing, out_of_order,
                Percentile(latency_ms, 0.5), Percentile(latency_ms, 0.99), Percentile(cycle_ms, 0.5),
                frames ? 100.0 * frames_timed / frames : 0.0, long_phases.presented, frames_late[0],
                missed_within_drawing, missed_delivered_late, missed_other, short_phases.drawn,
                short_phases.presented);
    std::fflush(stdout);
  }
};

}  // namespace bench
