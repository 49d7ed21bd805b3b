// What the compositor said of one lesson's ticks, summed up the same way for
// the program and its floor. Plain C++: the figures need no display.
//
// The compositor's frames are known only by the times it presented our
// commits: those times are the frame grid. A frame takes what was committed
// when it began, a fixed span before it is reported shown (weston's headless
// output reports a frame a fixed timer after drawing it), so a tick's first
// chance is the first frame that began after its deadline.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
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
  int frames = 0;
  int stale_frames = 0;  // showed an older tick than the latest due when sampled
  int stale_within_drawing = 0;  // of them: sampled within that tick's drawing time of its deadline
  int out_of_order = 0;
  std::vector<double> cycle_ms;
  double sampling_span_ms = 0;  // from the frame's start to its report

  double FirstFrameShare() const {
    return long_phases.presented ? 100.0 * frames_late[0] / long_phases.presented : 0;
  }
  double MissedShare(int missed) const {
    return long_phases.presented ? 100.0 * missed / long_phases.presented : 0;
  }

  static PresentationFigures Of(const std::vector<PresentedTick>& ticks) {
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
    auto sampled = [span](std::int64_t frame) { return frame - span; };
    // A phase is seen for sure only if it lasts a whole cycle.
    const std::int64_t cycle = f.cycle_ms.size() >= 10 ? static_cast<std::int64_t>(Percentile(f.cycle_ms, 0.5) * 1e6)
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
      // the whole cycles from the deadline to the frame's start count.
      const auto first_chance = std::find_if(grid.begin(), grid.end(),
                                             [&](std::int64_t frame) { return sampled(frame) > t.deadline; });
      const auto shown = std::lower_bound(grid.begin(), grid.end(), t.presented);
      const auto between = std::max<std::ptrdiff_t>(0, shown - first_chance);
      const auto whole_cycles = std::max<std::int64_t>(0, (sampled(t.presented) - t.deadline) / cycle);
      const int k = 1 + static_cast<int>(std::max<std::int64_t>(between, whole_cycles));
      ++f.frames_late[std::min(k, kLateBins) - 1];
      if (k == 1) continue;
      // The time the tick had to make its first chance: until the first
      // frame that began after its deadline, or on an idle compositor, which
      // begins a frame as a commit comes, one cycle.
      const std::int64_t time_left = between > 0 ? sampled(*first_chance) - t.deadline : cycle;
      const std::int64_t drawing = t.DrawingNs();
      if (drawing > time_left)
        ++f.missed_within_drawing;
      else if (t.delivered - t.deadline + drawing > time_left)
        ++f.missed_delivered_late;
      else
        ++f.missed_other;
    }

    // Each frame shows the latest tick presented at it; it is stale when a
    // later drawn tick was already due when the frame was sampled, and could
    // not have shown that tick if sampled within its drawing time.
    std::vector<std::size_t> shown_at(grid.size(), 0);
    for (std::size_t i = 0; i < ticks.size(); ++i)
      if (ticks[i].fate == PresentedTick::Fate::kPresented)
        shown_at[std::lower_bound(grid.begin(), grid.end(), ticks[i].presented) - grid.begin()] = i;
    std::size_t latest_due = 0;
    std::size_t next = 0;
    for (std::size_t frame = 0; frame < grid.size(); ++frame) {
      for (; next < ticks.size() && ticks[next].deadline <= sampled(grid[frame]); ++next)
        if (ticks[next].fate != PresentedTick::Fate::kNotDrawn) latest_due = next;
      if (latest_due <= shown_at[frame]) continue;
      ++f.stale_frames;
      const PresentedTick& due = ticks[latest_due];
      if (sampled(grid[frame]) - due.deadline < due.DrawingNs()) ++f.stale_within_drawing;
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
                "%d out of order; cycle p50 %.2f p99 %.2f ms over %zu frames that followed one another; frame start "
                "to shown %.2f ms\n",
                who, lesson, frames, stale_frames, stale_within_drawing, out_of_order, Percentile(cycle_ms, 0.5),
                Percentile(cycle_ms, 0.99), cycle_ms.size(), sampling_span_ms);
    // One line for the script that sets runs side by side.
    std::printf("figures %s lesson %d first_frame_pct %.2f missed_within_drawing_pct %.2f "
                "missed_delivered_late_pct %.2f missed_other_pct %.2f short_presented_pct %.2f stale_frames %d "
                "stale_within_drawing %d out_of_order %d latency_p50_ms %.2f latency_p99_ms %.2f cycle_p50_ms %.2f\n",
                who, lesson, FirstFrameShare(), MissedShare(missed_within_drawing),
                MissedShare(missed_delivered_late), MissedShare(missed_other),
                short_phases.PresentedShare(), stale_frames, stale_within_drawing, out_of_order,
                Percentile(latency_ms, 0.5), Percentile(latency_ms, 0.99), Percentile(cycle_ms, 0.5));
    std::fflush(stdout);
  }
};

}  // namespace bench
