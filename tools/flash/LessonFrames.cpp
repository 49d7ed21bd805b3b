#include "LessonFrames.h"

#include <stdexcept>

#include "Controls.h"
#include "Forms.h"
#include "Program.h"
#include "SimBackend.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_warning.h"

namespace flash {

namespace {

Rgb ToRgb(TColor colour, toolkit::Backend& backend) {
  if (IsSystemColor(colour)) colour = backend.SystemColor(colour);
  return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
          static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Paints a control and what lies on it, as a window system stacks them:
// the windowless controls on their parent's surface, the windowed ones over
// those, each clipped to its parent.
void Paint(const TControl& control, const Rect& clip, toolkit::Backend& backend, Picture& picture) {
  if (!control.Visible()) return;
  const TRect r = control.ScreenRect();
  const Rect own = Intersect({r.Left, r.Top, r.Right, r.Bottom}, clip);
  if (own.Area() == 0) return;
  const toolkit::PaintedLook look = control.Look();
  if (look.filled) picture.fills.push_back({own, ToRgb(look.fill, backend)});
  const auto* parent = dynamic_cast<const TWinControl*>(&control);
  if (!parent) return;
  for (bool windowed : {false, true})
    for (const TControl* child : parent->Controls())
      if (child->IsWindowed() == windowed) Paint(*child, own, backend, picture);
}

Picture ScreenOf(const TForm& form, const Display& display, toolkit::Backend& backend) {
  Picture picture;
  // What the screen shows outside the window: black.
  picture.fills.push_back({{0, 0, display.width, display.height}, {0, 0, 0}});
  Paint(form, {0, 0, display.width, display.height}, backend, picture);
  return picture;
}

}  // namespace

LessonRecording RecordLesson(int lesson, const Display& display) {
  if (lesson < 1 || lesson > kLessonCount) throw std::invalid_argument("no such lesson");
  LessonRecording recording;
  recording.lesson = lesson;
  toolkit::sim::SimBackend sim{{display.width, display.height}};
  bool recording_on = false;
  sim.on_paint = [&] {
    if (!recording_on || !Form1) return;
    if (!Form1->Visible()) {
      recording_on = false;
      recording.end = sim.Now();
      return;
    }
    State state{sim.Now(), ScreenOf(*Form1, display, sim)};
    if (!recording.states.empty() && recording.states.back().at == state.at)
      recording.states.back() = std::move(state);
    else
      recording.states.push_back(std::move(state));
  };
  sim.After(0, [&] { sim.Click(Form2->SpeedButton10); });
  sim.After(0, [&] {
    TSpeedButton* const buttons[] = {Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton4,
                                     Form1->SpeedButton5, Form1->SpeedButton6};
    // The warning before the first lesson of the run, read and taken.
    sim.on_shown = [&](TForm* form) {
      if (form == FormWarning) sim.Next([&] { sim.Click(FormWarning->SpeedButton1); });
    };
    sim.Answer(mrYes);
    sim.Answer(mrOk);
    recording_on = true;
    if (!sim.Click(buttons[lesson - 1])) throw std::runtime_error("the lesson button cannot be reached");
    recording.start = sim.Now();
  });
  // Long enough for the longest lesson; the closing message is taken with its
  // default button.
  sim.Wait(600 * kSecond);
  sim.After(0, [&] { sim.CloseWindow(Form2); });
  RunProgram(sim);
  if (recording.end == 0) throw std::runtime_error("lesson " + std::to_string(lesson) + " did not end");
  return recording;
}

}  // namespace flash
