// The presentation figures from made-up compositor answers: a compositor
// that begins a frame every 17 ms and reports it shown 16 ms later, and
// ticks that reach it early, late, or just after a frame began; and the
// frames read from a made-up compositor timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "CompositorTimeline.h"
#include "PresentationFigures.h"

namespace bench {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kCycle = 17 * kMs;
constexpr std::int64_t kSpan = 16 * kMs;

// A tick drawn `drawing_ms` after being delivered `late_ms` after its
// deadline, shown by the first frame that began at or after its commit, as
// weston shows a commit.
PresentedTick Shown(double deadline_ms, double late_ms, double drawing_ms, double phase_ms = 50) {
  PresentedTick t;
  t.deadline = static_cast<std::int64_t>(deadline_ms * kMs);
  t.delivered = t.deadline + static_cast<std::int64_t>(late_ms * kMs);
  t.commit = t.delivered + static_cast<std::int64_t>(drawing_ms * kMs);
  t.phase_ns = static_cast<std::int64_t>(phase_ms * kMs);
  const std::int64_t frame_start = (t.commit + kCycle - 1) / kCycle * kCycle;
  t.fate = PresentedTick::Fate::kPresented;
  t.presented = frame_start + kSpan;
  t.refresh_ns = 16'666'667;
  return t;
}

// `own` ticks amid a compositor that draws a frame every cycle for ticks of
// its own: the grid the figures read the cycle from. Ticks follow one
// another, so none of those is due while `own` are drawn and shown.
std::vector<PresentedTick> AmidRunningFrames(const std::vector<PresentedTick>& own, int frames) {
  std::int64_t first_due = INT64_MAX;
  std::int64_t last_frame = INT64_MIN;
  for (const PresentedTick& t : own) {
    first_due = std::min(first_due, t.deadline);
    last_frame = std::max(last_frame, t.presented - kSpan);
  }
  std::vector<PresentedTick> ticks;
  for (int i = 0; i < frames; ++i) {
    // The first commit starts the compositor; each later one waits for the
    // frame ahead of it to end.
    PresentedTick running = i == 0 ? Shown(-1, 0, 1, 17) : Shown(17.0 * i - 5, 0, 1, 17);
    if (running.deadline < first_due || running.deadline >= last_frame) ticks.push_back(running);
  }
  ticks.insert(std::find_if(ticks.begin(), ticks.end(), [&](const PresentedTick& t) { return t.deadline > first_due; }),
               own.begin(), own.end());
  return ticks;
}

// A tick shown by a compositor that was idle: it begins a frame as the
// commit comes.
PresentedTick ShownWhenIdle(double deadline_ms, double late_ms, double drawing_ms) {
  PresentedTick t = Shown(deadline_ms, late_ms, drawing_ms);
  t.presented = t.commit + kSpan;
  return t;
}

TEST(PresentationFigures, CountsFramesFromTheDeadlineToTheOneThatShowedTheTick) {
  struct Case {
    const char* what;
    double deadline_ms, late_ms, drawing_ms;
    int k;
    int within_drawing, delivered_late, other;
    int stale, stale_within_drawing;
  } cases[] = {
      {"drawn well before the next frame began", 342, 0, 1, 1, 0, 0, 0, 0, 0},
      // The frame that began just after the deadline showed the tick before.
      {"committed just after a frame began: that frame could not have had it", 339.5, 0, 1, 2, 1, 0, 0, 1, 1},
      {"delivered late past one whole frame", 342, 18, 1, 2, 0, 1, 0, 0, 0},
      {"delivered late past two frames", 342, 35, 1, 3, 0, 1, 0, 0, 0},
      // Drawn in time for that frame, had it come at once.
      {"delivered too late for the frame that began just after the deadline", 339.5, 1, 0.2, 2, 0, 1, 0, 1, 0},
      {"delivered at once and drawn for longer than a cycle", 342, 0.5, 17.5, 2, 1, 0, 0, 0, 0},
  };
  // The compositor's timeline, where it is read, tells of every frame, those
  // that showed none of our ticks too.
  std::vector<CompositorFrame> every_frame;
  for (int i = 0; i < 40; ++i) every_frame.push_back({i * kCycle, i * kCycle + kSpan, i > 0 ? kCycle : 0});
  for (const auto& [timeline, with] : {std::pair{std::vector<CompositorFrame>{}, "guessed frame starts"},
                                       std::pair{every_frame, "the compositor's timeline"}})
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(with);
    const std::vector<PresentedTick> ticks = AmidRunningFrames({Shown(c.deadline_ms, c.late_ms, c.drawing_ms)}, 30);
    const PresentationFigures f = PresentationFigures::Of(ticks, timeline);
    EXPECT_NEAR(Percentile(f.cycle_ms, 0.5), 17.0, 1e-6);
    EXPECT_NEAR(f.sampling_span_ms, 16.0, 1e-6);
    std::array<int, PresentationFigures::kLateBins> expected{};
    expected[0] = static_cast<int>(ticks.size()) - 1;  // the running frames' own ticks
    ++expected[c.k - 1];
    EXPECT_EQ(f.frames_late, expected);
    EXPECT_EQ(f.missed_within_drawing, c.within_drawing);
    EXPECT_EQ(f.missed_delivered_late, c.delivered_late);
    EXPECT_EQ(f.missed_other, c.other);
    EXPECT_EQ(f.out_of_order, 0);
    EXPECT_EQ(f.stale_frames, c.stale);
    EXPECT_EQ(f.stale_within_drawing, c.stale_within_drawing);
  }
}

TEST(PresentationFigures, AnIdleCompositorCountsTheWholeCyclesALateTickLost) {
  // Ticks 50 ms apart: the compositor draws only when one is committed.
  std::vector<PresentedTick> ticks;
  for (int i = 0; i < 12; ++i) ticks.push_back(ShownWhenIdle(50.0 * i + 0.5, i == 6 ? 40 : 0, 1));
  // Committed at once, but shown a cycle later than the commit allowed.
  ticks[9].presented += kCycle;
  const PresentationFigures f = PresentationFigures::Of(ticks);
  EXPECT_EQ(f.frames_late[0], 10);
  EXPECT_EQ(f.frames_late[1], 1);
  EXPECT_EQ(f.frames_late[2], 1);
  EXPECT_EQ(f.missed_delivered_late, 1);
  EXPECT_EQ(f.missed_other, 1);
  EXPECT_EQ(f.stale_frames, 0);
}

TEST(PresentationFigures, AFrameShowingAnOlderTickThanOneDueIsStale) {
  // Due at 176 ms but drawn so slowly that the frame begun at 187 ms still
  // shows the tick before it, a short one.
  PresentedTick before = Shown(175, 0, 0.5, 1);
  PresentedTick slow = Shown(176, 0, 30, 17);
  const PresentationFigures f = PresentationFigures::Of(AmidRunningFrames({before, slow}, 20));
  EXPECT_EQ(f.stale_frames, 1);
  EXPECT_EQ(f.stale_within_drawing, 1);
  EXPECT_EQ(f.short_phases.ticks, 1);
  EXPECT_EQ(f.short_phases.presented, 1);
}

TEST(PresentationFigures, SeparatesDiscardedShortPhasesAndCountsPresentationsOutOfOrder) {
  std::vector<PresentedTick> ticks = AmidRunningFrames({}, 10);
  PresentedTick superseded = Shown(171, 0, 0.5, 5);
  superseded.fate = PresentedTick::Fate::kDiscarded;
  PresentedTick undrawn = Shown(176, 0, 0.5, 5);
  undrawn.fate = PresentedTick::Fate::kNotDrawn;
  // Reported shown before a tick ahead of it: the compositor broke order.
  PresentedTick early = Shown(181, 0, 0.5, 50);
  early.presented = ticks[8].presented - kMs;
  ticks.insert(ticks.end(), {superseded, undrawn, early});
  const PresentationFigures f = PresentationFigures::Of(ticks);
  EXPECT_EQ(f.short_phases.ticks, 2);
  EXPECT_EQ(f.short_phases.drawn, 1);
  EXPECT_EQ(f.short_phases.committed, 1);
  EXPECT_EQ(f.short_phases.discarded, 1);
  EXPECT_EQ(f.short_phases.presented, 0);
  EXPECT_EQ(f.out_of_order, 1);
}

TEST(PresentationFigures, AFrameBeganWhenTheCompositorsTimelineSaysSo) {
  // The frame begun at 340 ms took 5 ms longer to draw than the others: by
  // the shortest commit to shown it began at 345 ms, after the tick due at
  // 342 ms, which seems then to have missed it. It had begun before.
  std::vector<PresentedTick> ticks = AmidRunningFrames({Shown(342, 0, 1)}, 30);
  const std::int64_t slow_frame = 340 * kMs;
  std::set<std::int64_t> shown;
  for (PresentedTick& t : ticks) {
    if (t.presented == slow_frame + kSpan) t.presented += 5 * kMs;
    shown.insert(t.presented);
  }
  std::vector<CompositorFrame> timeline;
  for (std::int64_t presented : shown) {
    const std::int64_t began = presented == slow_frame + kSpan + 5 * kMs ? slow_frame : presented - kSpan;
    timeline.push_back({began, presented, timeline.empty() ? 0 : presented - timeline.back().presented});
  }
  // Another surface's frame, shown while ours were idle, is passed over.
  timeline.push_back({-40 * kMs, -24 * kMs, 0});

  const PresentationFigures guessed = PresentationFigures::Of(ticks);
  EXPECT_EQ(guessed.frames_late[1], 1);
  EXPECT_EQ(guessed.missed_other, 1);
  ASSERT_EQ(guessed.misses.size(), 1u);
  EXPECT_EQ(ticks[guessed.misses[0].tick].deadline, 342 * kMs);

  const PresentationFigures told = PresentationFigures::Of(ticks, timeline);
  EXPECT_EQ(told.frames_timed, told.frames);
  EXPECT_EQ(told.frames_late[0], static_cast<int>(ticks.size()));
  EXPECT_TRUE(told.misses.empty());
  EXPECT_NEAR(Percentile(told.cycle_ms, 0.5), 17.0, 1e-6);
}

TEST(PresentationFigures, ATickDueWhileAFrameIsDrawnHasItsFirstChanceOnceThatOneIsShown) {
  // The frame that showed the tick due at 100 ms took 19 ms to draw and be
  // shown: the tick due at 102 ms, drawn at once, waits for it, and is shown
  // by the next frame, the first that could begin, 19 ms after its deadline.
  PresentedTick before = ShownWhenIdle(100, 0, 1);
  before.phase_ns = 2 * kMs;
  before.presented = 120 * kMs;
  PresentedTick waiting = ShownWhenIdle(102, 0, 1);
  waiting.presented = 137 * kMs;
  const std::vector<CompositorFrame> timeline = {{101 * kMs, 120 * kMs, 0}, {121 * kMs, 137 * kMs, 17 * kMs}};
  const PresentationFigures f = PresentationFigures::Of({before, waiting}, timeline);
  EXPECT_EQ(f.long_phases.presented, 1);
  EXPECT_EQ(f.frames_late[0], 1);
  EXPECT_TRUE(f.misses.empty());
}

TEST(PresentationFigures, AnIdleCompositorsCycleIsNoShorterThanItsFramesTake) {
  // Each frame takes 20 ms from its start to being shown, as pixman's do at
  // 3840x2160: a tick drawn in 17.5 ms, whose frame began as it was
  // committed, lost no cycle of this compositor, though more than the 16.7 ms
  // refresh it names.
  std::vector<PresentedTick> ticks;
  std::vector<CompositorFrame> timeline;
  for (int i = 0; i < 12; ++i) {
    PresentedTick t = ShownWhenIdle(50.0 * i + 0.5, 0, i == 6 ? 17.5 : 1);
    t.presented = t.commit + 20 * kMs;
    ticks.push_back(t);
    timeline.push_back({t.commit, t.presented, 0});
  }
  EXPECT_EQ(PresentationFigures::Of(ticks).frames_late[1], 1);
  const PresentationFigures f = PresentationFigures::Of(ticks, timeline);
  EXPECT_EQ(f.frames_late[0], 12);
  EXPECT_TRUE(f.misses.empty());
}

TEST(CompositorTimeline, AFrameIsARepaintBegunAndThenReportedFinished) {
  std::istringstream stream(R"({ "id":2, "type":"weston_output", "name":"headless" }
{ "T":[10, 0], "N":"core_repaint_enter_loop", "wo":2 }
{ "T":[10, 100], "N":"core_repaint_finished", "wo":2, "vblank_monotonic":[10, 90] }
{ "T":[10, 1000000], "N":"core_repaint_begin", "wo":2 }
{ "T":[10, 1100000], "N":"core_flush_damage", "ws":3, "wo":2 }
{ "T":[10, 5000000], "N":"core_repaint_posted", "wo":2 }
{ "T":[10, 21000000], "N":"core_repaint_finished", "wo":2, "vblank_monotonic":[10, 20999000] }
{ "T":[10, 22000000], "N":"core_repaint_begin", "wo":2 }
{ "T":[10, 38000000], "N":"core_commit_damage", "ws":3 }
{ "T":[10, 39000000], "N":"core_repaint_finished", "wo":2, "vblank_monotonic":[10, 38999000] }
{ "T":[10, 40000000], "N":"core_repaint_begin", "wo":2 }
{ "T":[10, 40100000], "N":"core_repaint_exit_loop", "wo":2 }
{ "T":[11, 0], "N":"core_repaint_enter_loop", "wo":2 }
{ "T":[11, 100], "N":"core_repaint_finished", "wo":2, "vblank_monotonic":[11, 90] }
{ "T":[11, 1000000], "N":"core_repaint_begin", "wo":2 }
{ "T":[11, 17000000], "N":"core_repaint_finished", "wo":2, "vblank_monotonic":[11, 169)");
  const std::int64_t ahead = -5'000'000'000;
  const std::vector<CompositorFrame> frames = ReadTimelineFrames(stream, ahead);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].began, 5'001'000'000);
  EXPECT_EQ(frames[0].presented, 5'020'999'000);
  EXPECT_EQ(frames[0].cycle_ns, 0);  // the first of its loop
  EXPECT_EQ(frames[1].began, 5'022'000'000);
  EXPECT_EQ(frames[1].presented, 5'038'999'000);
  EXPECT_EQ(frames[1].cycle_ns, 18'000'000);
}

}  // namespace
}  // namespace bench
