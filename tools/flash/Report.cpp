/*
 * Runs the flash analysis over recorded lessons and prints the results as a Markdown table.
 * AnalyseLesson measures the length and all reported times from the recording's start, and
 * PrintTable only formats what it is given.
 */
#include "Report.h"

#include <cstdio>
#include <ostream>

namespace flash {

LessonVerdict AnalyseLesson(int lesson, const Display& display) {
  const LessonRecording recording = RecordLesson(lesson, display);
  return {lesson, display, recording.end - recording.start, Analyse(recording.states, display, recording.start)};
}

std::vector<LessonVerdict> AnalyseLessons(const Display& display) {
  std::vector<LessonVerdict> lessons;
  for (int lesson = 1; lesson <= kLessonCount; ++lesson) lessons.push_back(AnalyseLesson(lesson, display));
  return lessons;
}

std::string Clock(Nanos t) {
  // Rounding to tenths comes before the split, so that a carry reaches the minutes: 59.96 s is 600
  // tenths and prints as 1:00.0.
  const long long tenths = (t + kSecond / 20) / (kSecond / 10);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

namespace {

std::string Seconds(Nanos t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(t) / kSecond);
  return text;
}

}  // namespace

std::string Number(double flashes) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", flashes);
  return text;
}

void PrintTable(std::ostream& out, const std::vector<LessonVerdict>& lessons) {
  if (lessons.empty()) return;
  // The heading and the area shares use the first row's display, so all rows must come from the
  // same one.
  const Display& d = lessons.front().display;
  out << "Display " << d.Describe() << "; a transition counts from " << CountingFloor(d)
      << " px in one field.\n\n";
  out << "| Lesson | Length | Above 3 flashes/s | For | Peak flashes/s (at) | Peak red flashes/s (at) "
         "| Colour changes/s | Area: of screen, of limit | Over the limit from | Red | WCAG 2.3.1 |\n";
  out << "|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const LessonVerdict& l : lessons) {
    const Verdict& v = l.verdict;
    char area[64];
    std::snprintf(area, sizeof area, "%.1f %%, %.2f x", 100.0 * v.screen_area / (1.0 * d.width * d.height),
                  1.0 * v.field_area / d.AreaLimit());
    out << "| " << l.lesson << " | " << Clock(l.length) << " | ";
    // The span runs from the first stretch's start to the last one's end and may include calm
    // gaps; the total after it adds up only the stretches.
    if (v.over_three.empty())
      out << "never | - | ";
    else
      out << "from " << Clock(v.over_three.front().from) << " to " << Clock(v.over_three.back().to)
          << (v.over_three.size() > 1 ? " (" + std::to_string(v.over_three.size()) + " stretches)" : "") << " | "
          << Seconds(v.OverThreeTotal()) << " | ";
    // A peak of 0 has no moment worth showing, so it prints a dash.
    const auto peak = [](double flashes, Nanos at) {
      return flashes > 0 ? Number(flashes) + " (" + Clock(at) + ")" : std::string("-");
    };
    out << peak(v.peak_flashes, v.peak_at) << " | " << peak(v.peak_red_flashes, v.peak_red_at) << " | " << v.peak_colour_changes << " | " << area << " | "
        << (v.first_over_limit < 0 ? std::string("never") : Clock(v.first_over_limit)) << " | " << (v.red ? "yes" : "no") << " | "
        << (v.over_area_limit ? "fails" : v.over_three.empty() ? "passes" : "under the area limit") << " |\n";
  }
}

}  // namespace flash
