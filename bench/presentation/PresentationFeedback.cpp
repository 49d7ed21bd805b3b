/*
 * Asks the compositor when the frame of each tick was shown and matches the answers to the ticks.
 * BeginTick() places a request on the surface, the tick's own commit carries it, and EndTick()
 * ties it to the tick's record; the answer comes later through a listener and fills in that
 * record. A tick's times are nanoseconds on the compositor's presentation clock.
 * LessonPresentation connects at a lesson's first tick, and its Print() waits for the answers
 * still owed before it works out the figures.
 */
#include "PresentationFeedback.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <poll.h>
#include <time.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "CompositorTimeline.h"

#include "presentation-time-client-protocol.h"

namespace bench {
namespace {

std::int64_t Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The data pointer is the address of presentation_, which Bind() hands over. Binding at version 1
// at most keeps the compositor to the events of that version.
const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
      if (std::strcmp(interface, wp_presentation_interface.name) != 0) return;
      auto** presentation = static_cast<wp_presentation**>(data);
      *presentation = static_cast<wp_presentation*>(
          wl_registry_bind(registry, name, &wp_presentation_interface, std::min<std::uint32_t>(version, 1)));
    },
    [](void*, wl_registry*, std::uint32_t) {}};

}  // namespace

std::unique_ptr<PresentationFeedback> PresentationFeedback::For(QWindow* window, std::string& why) {
  // Must come first: the native resources asked for below go by names that the Wayland platform
  // plugin knows.
  if (QGuiApplication::platformName() != QLatin1String("wayland")) {
    why = "not on Wayland";
    return nullptr;
  }
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  auto* surface = window ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window)) : nullptr;
  if (!display || !surface) {
    why = "the window has no Wayland surface";
    return nullptr;
  }
  std::unique_ptr<PresentationFeedback> feedback(new PresentationFeedback(display, surface));
  // On failure the half-bound object is destroyed here, which is why the destructor tests each
  // handle.
  if (!feedback->Bind(why)) return nullptr;
  return feedback;
}

PresentationFeedback::PresentationFeedback(wl_display* display, wl_surface* surface)
    : display_(display), surface_(surface) {}

// Everything of ours answers on a queue of our own, so that Qt's dispatching
// never calls our listeners and ours never calls Qt's.
bool PresentationFeedback::Bind(std::string& why) {
  queue_ = wl_display_create_queue(display_);
  // New proxies inherit the queue of the one they are made from. Setting it on a wrapper puts the
  // registry, and all that is bound through it, on our queue from the start, while Qt's own
  // display proxy keeps its queue.
  display_on_queue_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display_on_queue_), queue_);
  registry_ = wl_display_get_registry(display_on_queue_);
  wl_registry_add_listener(registry_, &kRegistryListener, &presentation_);
  wl_display_roundtrip_queue(display_, queue_);
  if (!presentation_) {
    why = "the compositor offers no wp_presentation";
    return false;
  }
  static const wp_presentation_listener listener = {&PresentationFeedback::OnClockId};
  wp_presentation_add_listener(presentation_, &listener, this);
  // The first round trip brought the list of globals; this one brings the clock_id event that
  // binding calls forth.
  wl_display_roundtrip_queue(display_, queue_);
  if (clock_id_ < 0) {
    why = "the compositor named no presentation clock";
    return false;
  }
  return true;
}

// Proxies go before the queue they are attached to. Display and surface are Qt's and are left
// alone.
PresentationFeedback::~PresentationFeedback() {
  for (Request& request : requests_)
    if (!request.answered && request.proxy) wp_presentation_feedback_destroy(request.proxy);
  if (presentation_) wp_presentation_destroy(presentation_);
  if (registry_) wl_registry_destroy(registry_);
  if (display_on_queue_) wl_proxy_wrapper_destroy(display_on_queue_);
  if (queue_) wl_event_queue_destroy(queue_);
}

std::string PresentationFeedback::ClockName() const {
  switch (clock_id_) {
    case CLOCK_MONOTONIC: return "CLOCK_MONOTONIC";
    case CLOCK_MONOTONIC_RAW: return "CLOCK_MONOTONIC_RAW";
    default: return "clock " + std::to_string(clock_id_);
  }
}

std::int64_t PresentationFeedback::CompositorNow() const { return Now(static_cast<clockid_t>(clock_id_)); }

// The two clocks drift apart slowly; read side by side, their offset now is
// exact to a microsecond or so.
std::int64_t PresentationFeedback::ToCompositorClock(std::int64_t monotonic) const {
  if (clock_id_ == CLOCK_MONOTONIC) return monotonic;
  const std::int64_t before = Now(CLOCK_MONOTONIC);
  const std::int64_t compositor = CompositorNow();
  const std::int64_t after = Now(CLOCK_MONOTONIC);
  // The compositor's reading is set against the midpoint of the two around it: with before 1000,
  // after 1400 and compositor 5200 the offset is 5200 - 1200 = 4000, so 900 becomes 4900.
  return monotonic + compositor - (before + (after - before) / 2);
}

// Call it before the tick draws: a request applies to the surface's next commit. Both times come
// in on CLOCK_MONOTONIC.
void PresentationFeedback::BeginTick(std::int64_t deadline, std::int64_t delivered) {
  Collect();
  // A request answered while no tick had drawn was carried by a commit of
  // Qt's own (an expose, say): it tells nothing of a tick.
  if (waiting_ && waiting_->answered) waiting_ = nullptr;
  // A request still unanswered from a tick that drew nothing is used again, so no second one is
  // placed.
  if (!waiting_) {
    // The listener and waiting_ keep this element's address, so requests_ must be a container that
    // does not move its elements as it grows.
    Request& request = requests_.emplace_back();
    request.owner = this;
    request.proxy = wp_presentation_feedback(presentation_, surface_);
    static const wp_presentation_feedback_listener listener = {
        &PresentationFeedback::OnSyncOutput, &PresentationFeedback::OnPresented, &PresentationFeedback::OnDiscarded};
    wp_presentation_feedback_add_listener(request.proxy, &listener, &request);
    waiting_ = &request;
  }
  tick_ = {};
  tick_.deadline = ToCompositorClock(deadline);
  tick_.delivered = ToCompositorClock(delivered);
}

void PresentationFeedback::EndTick(bool drawn, std::int64_t phase_ns) {
  wl_display_flush(display_);
  tick_.commit = CompositorNow();
  tick_.phase_ns = phase_ns;
  // A tick that drew nothing leaves the request waiting for the next one.
  if (drawn && waiting_) {
    tick_.fate = PresentedTick::Fate::kOwed;
    // The index this tick gets from the push_back below, so it must be taken before it. An index
    // stays good when ticks_ grows, where a pointer might not.
    waiting_->tick = ticks_.size();
    waiting_ = nullptr;
  }
  ticks_.push_back(tick_);
}

// Handles only events already read off the connection, so it does not block within a tick.
void PresentationFeedback::Collect() { wl_display_dispatch_queue_pending(display_, queue_); }

std::size_t PresentationFeedback::Owed() const {
  std::size_t owed = 0;
  for (const PresentedTick& tick : ticks_) owed += tick.fate == PresentedTick::Fate::kOwed;
  return owed;
}

// Answers are read off the connection by whichever thread reads it (Qt has
// one of its own); we read too, so as not to depend on it.
void PresentationFeedback::WaitForAnswers(int timeout_ms) {
  const std::int64_t give_up = Now(CLOCK_MONOTONIC) + static_cast<std::int64_t>(timeout_ms) * 1'000'000;
  while (Owed() > 0) {
    // Whole milliseconds: less than one left counts as none and ends the wait.
    const std::int64_t left_ms = (give_up - Now(CLOCK_MONOTONIC)) / 1'000'000;
    if (left_ms <= 0) break;
    while (wl_display_prepare_read_queue(display_, queue_) != 0) wl_display_dispatch_queue_pending(display_, queue_);
    wl_display_flush(display_);
    pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
    // Waits at most 20 ms a round, so that the answers owed and the time left are looked at again
    // even if nothing arrives. A prepared read must end in a read or a cancel, or other threads'
    // reads would be held up.
    if (poll(&fd, 1, static_cast<int>(std::min<std::int64_t>(left_ms, 20))) > 0)
      wl_display_read_events(display_);
    else
      wl_display_cancel_read(display_);
    wl_display_dispatch_queue_pending(display_, queue_);
  }
}

void PresentationFeedback::Answer(Request& request, PresentedTick::Fate fate, std::int64_t time,
                                  std::int64_t refresh) {
  request.answered = true;
  wp_presentation_feedback_destroy(request.proxy);
  // Together with answered, this keeps the destructor from destroying the proxy a second time.
  request.proxy = nullptr;
  // request.tick is not set yet. waiting_ keeps pointing here until the next BeginTick() sees it
  // answered and drops it.
  if (&request == waiting_) return;  // no tick carried it
  PresentedTick& tick = ticks_[request.tick];
  tick.fate = fate;
  tick.presented = time;
  tick.refresh_ns = refresh;
}

void PresentationFeedback::OnClockId(void* data, wp_presentation*, std::uint32_t clock_id) {
  static_cast<PresentationFeedback*>(data)->clock_id_ = static_cast<int>(clock_id);
}

void PresentationFeedback::OnPresented(void* data, struct wp_presentation_feedback*, std::uint32_t tv_sec_hi,
                                       std::uint32_t tv_sec_lo, std::uint32_t tv_nsec, std::uint32_t refresh,
                                       std::uint32_t, std::uint32_t, std::uint32_t) {
  auto& request = *static_cast<Request*>(data);
  // The seconds come as two 32-bit halves: high 1 and low 5 make 4294967296 + 5.
  const std::int64_t seconds = static_cast<std::int64_t>((static_cast<std::uint64_t>(tv_sec_hi) << 32) | tv_sec_lo);
  request.owner->Answer(request, PresentedTick::Fate::kPresented, seconds * 1'000'000'000 + tv_nsec, refresh);
}

void PresentationFeedback::OnDiscarded(void* data, struct wp_presentation_feedback*) {
  auto& request = *static_cast<Request*>(data);
  // The zeros are no times; the fate has to be looked at before them.
  request.owner->Answer(request, PresentedTick::Fate::kDiscarded, 0, 0);
}

void LessonPresentation::BeginTick(QWindow* window, std::int64_t deadline, std::int64_t delivered) {
  // Tried once a lesson, so a failure is not repeated at every tick; why_ keeps the reason for
  // Print(). Assigning a fresh object, as the benchmark does for each lesson, allows a new try on
  // the new window.
  if (!tried_) {
    tried_ = true;
    feedback_ = PresentationFeedback::For(window, why_);
  }
  if (feedback_) feedback_->BeginTick(deadline, delivered);
}

void LessonPresentation::EndTick(bool drawn, std::int64_t phase_ns) {
  if (feedback_) feedback_->EndTick(drawn, phase_ns);
}

void LessonPresentation::Print(const char* who, int lesson) {
  if (!feedback_) {
    if (tried_ && QGuiApplication::platformName() == QLatin1String("wayland"))
      std::printf("%s lesson %d presented: not measured: %s\n", who, lesson, why_.c_str());
    return;
  }
  // Static, so the note is printed once in the whole run and not for each lesson.
  static bool said = false;
  if (!said) {
    said = true;
    std::printf("presented: times as the compositor reports them, on %s; under a headless compositor they come from "
                "its own software timer, not from light on a panel, so the ratio to the floor is the figure to "
                "trust\n",
                feedback_->ClockName().c_str());
  }
  // Must come before the ticks are copied, or answers still on their way would be missing from the
  // copy.
  feedback_->WaitForAnswers(1000);
  std::vector<PresentedTick> ticks = feedback_->Ticks();
  // The last tick is left out of the figures, so a lesson of one tick has none. Only the copy is
  // shortened.
  if (!ticks.empty()) ticks.pop_back();
  std::vector<CompositorFrame> frames;
  // Without a readable timeline, frames stays empty and the figures are made from the ticks alone.
  if (const char* timeline = std::getenv("BENCH_COMPOSITOR_TIMELINE"); timeline && *timeline) {
    std::ifstream in(timeline);
    if (in)
      frames = ReadTimelineFrames(in, feedback_->CompositorClockAhead());
    else
      std::printf("%s lesson %d presented: the compositor's timeline %s could not be read: %s\n", who, lesson,
                  timeline, std::strerror(errno));
  }
  PresentationFigures::Of(ticks, std::move(frames)).Print(who, lesson);
}

}  // namespace bench
