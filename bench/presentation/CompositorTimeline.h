// Reads the frames out of weston's "timeline" debug stream, as
// `weston-debug timeline -o FILE` writes it: an object a line, such as
//   { "T":[1198, 529779482], "N":"core_repaint_begin", "wo":2 }
//   { "T":[1198, 547380318], "N":"core_repaint_finished", "wo":2, "vblank_monotonic":[1198, 547378841] }
// with times on CLOCK_MONOTONIC. A frame is a repaint begun on an output and
// then reported finished, at the time wp_presentation reports it shown; the
// output draws frame after frame between its repaint loop's enter_loop and
// exit_loop, and the time between two of those is its cycle.
// Plain C++: tested on made-up streams.
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "PresentationFigures.h"

namespace bench {

namespace timeline_detail {

// The [seconds, nanoseconds] pair after "name": in `line`.
inline bool TimeField(const std::string& line, const char* name, std::int64_t& ns) {
  const std::string key = std::string("\"") + name + "\":";
  const std::size_t at = line.find(key);
  long long seconds = 0;
  long long nanos = 0;
  int end = 0;  // set only once the closing bracket is read
  if (at == std::string::npos ||
      std::sscanf(line.c_str() + at + key.size(), " [%lld , %lld ]%n", &seconds, &nanos, &end) != 2 || end == 0)
    return false;
  ns = seconds * 1'000'000'000 + nanos;
  return true;
}

inline bool IntField(const std::string& line, const char* name, long long& value) {
  const std::string key = std::string("\"") + name + "\":";
  const std::size_t at = line.find(key);
  return at != std::string::npos && std::sscanf(line.c_str() + at + key.size(), " %lld", &value) == 1;
}

inline bool Names(const std::string& line, const char* event) {
  return line.find(std::string("\"N\":\"") + event + "\"") != std::string::npos;
}

}  // namespace timeline_detail

// `to_compositor_clock` is added to every time: the presentation clock's
// reading less CLOCK_MONOTONIC's at one instant. Lines that are not a
// repaint's are passed over, as is a line cut short by a writer still busy.
inline std::vector<CompositorFrame> ReadTimelineFrames(std::istream& in, std::int64_t to_compositor_clock) {
  using namespace timeline_detail;
  std::vector<CompositorFrame> frames;
  std::map<long long, std::int64_t> begun;  // output -> its repaint's start
  std::map<long long, std::int64_t> last_shown;  // output -> its last frame, while its loop runs
  std::string line;
  while (std::getline(in, line)) {
    long long output = 0;
    std::int64_t time = 0;
    if (!IntField(line, "wo", output) || !TimeField(line, "T", time)) continue;
    if (Names(line, "core_repaint_begin")) {
      begun[output] = time;
    } else if (Names(line, "core_repaint_finished")) {
      // An idle output reports a frame finished as it starts its loop again,
      // without having begun one.
      std::int64_t shown = 0;
      const auto started = begun.find(output);
      if (started != begun.end() && TimeField(line, "vblank_monotonic", shown)) {
        const auto before = last_shown.find(output);
        frames.push_back({started->second + to_compositor_clock, shown + to_compositor_clock,
                          before != last_shown.end() ? shown - before->second : 0});
        last_shown[output] = shown;
      }
      if (started != begun.end()) begun.erase(started);
    } else if (Names(line, "core_repaint_exit_loop") || Names(line, "core_repaint_enter_loop")) {
      // The loop stops when a frame leaves nothing more to draw, and a repaint
      // that found nothing to draw posts no frame; the first frame of a new
      // loop began when a commit came, not a cycle after the last.
      begun.erase(output);
      last_shown.erase(output);
    }
  }
  return frames;
}

}  // namespace bench
