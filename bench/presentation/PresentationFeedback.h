// Asks a Wayland compositor, for the commits of one window's surface, when
// each reached the screen (wp_presentation): what a person would see, not
// just what was handed to the display. The program's benchmark and its floor
// both record their ticks through this, so that the two compare. Qt and
// libwayland only: the floor links nothing of the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "PresentationFigures.h"

class QWindow;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_output;
struct wl_surface;
struct wp_presentation;
struct wp_presentation_feedback;

namespace bench {

class PresentationFeedback {
 public:
  // Null, with the reason in `why`, unless `window` is shown on a Wayland
  // compositor that offers wp_presentation.
  static std::unique_ptr<PresentationFeedback> For(QWindow* window, std::string& why);
  ~PresentationFeedback();
  PresentationFeedback(const PresentationFeedback&) = delete;
  PresentationFeedback& operator=(const PresentationFeedback&) = delete;

  // Before a tick's work: asks about the surface's next commit, unless the
  // last request is still waiting for one (a tick that drew nothing does not
  // commit). Times are CLOCK_MONOTONIC.
  void BeginTick(std::int64_t deadline, std::int64_t delivered);
  // After the tick's paint: sends what Qt queued at once, so that the commit
  // time is real, and records the tick. `drawn` says whether the tick painted
  // anything, and so committed; `phase_ns` is how long its picture is meant
  // to stay, until the next tick's deadline.
  void EndTick(bool drawn, std::int64_t phase_ns);
  // Takes the answers that arrived, without waiting.
  void Collect();
  // Waits up to `timeout_ms` for the answers still owed.
  void WaitForAnswers(int timeout_ms);

  const std::vector<PresentedTick>& Ticks() const { return ticks_; }
  std::string ClockName() const;
  // The compositor's clock's reading less CLOCK_MONOTONIC's, now.
  std::int64_t CompositorClockAhead() const { return ToCompositorClock(0); }

 private:
  struct Request {
    PresentationFeedback* owner = nullptr;
    wp_presentation_feedback* proxy = nullptr;
    std::size_t tick = 0;  // the first tick it answers for
    bool answered = false;
  };
  PresentationFeedback(wl_display* display, wl_surface* surface);
  bool Bind(std::string& why);
  std::int64_t CompositorNow() const;
  std::int64_t ToCompositorClock(std::int64_t monotonic) const;
  void Answer(Request& request, PresentedTick::Fate fate, std::int64_t time, std::int64_t refresh);
  std::size_t Owed() const;

  static void OnClockId(void* data, wp_presentation*, std::uint32_t clock_id);
  static void OnSyncOutput(void*, wp_presentation_feedback*, wl_output*) {}
  static void OnPresented(void* data, wp_presentation_feedback* feedback, std::uint32_t tv_sec_hi,
                          std::uint32_t tv_sec_lo, std::uint32_t tv_nsec, std::uint32_t refresh,
                          std::uint32_t seq_hi, std::uint32_t seq_lo, std::uint32_t flags);
  static void OnDiscarded(void* data, wp_presentation_feedback* feedback);

  wl_display* display_;
  wl_surface* surface_;
  wl_event_queue* queue_ = nullptr;
  wl_display* display_on_queue_ = nullptr;  // a wrapper whose new objects answer on queue_
  wl_registry* registry_ = nullptr;
  wp_presentation* presentation_ = nullptr;
  int clock_id_ = -1;
  std::deque<Request> requests_;  // stable addresses: each is its proxy's listener data
  Request* waiting_ = nullptr;    // asked for, not yet carried by a commit
  PresentedTick tick_;            // the tick between BeginTick and EndTick
  std::vector<PresentedTick> ticks_;
};

// One lesson's ticks as the compositor showed them. The binding is made at
// the first tick, when the lesson's window is surely on screen.
class LessonPresentation {
 public:
  void BeginTick(QWindow* window, std::int64_t deadline, std::int64_t delivered);
  void EndTick(bool drawn, std::int64_t phase_ns);
  // Waits for the answers still owed and prints the figures; the last tick
  // closes the lesson's window and is left out. Prints nothing off Wayland.
  // When BENCH_COMPOSITOR_TIMELINE names the file weston's timeline stream
  // is written to, each frame's start is read from it.
  void Print(const char* who, int lesson);

 private:
  bool tried_ = false;
  std::string why_;
  std::unique_ptr<PresentationFeedback> feedback_;
};

}  // namespace bench
