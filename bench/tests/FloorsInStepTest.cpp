// The floors redo the lessons' pixel work without the program's controls, so
// that the benchmarks can measure the program against the least work its
// pixels need; they are measured against it only while they do the same
// work. Each lesson runs here on the simulated desktop, in virtual time, and
// after every tick what its peers were told to draw (the signal panel's
// rectangle, colour, caption, lettering and size; each word's visibility and
// colour; the slogans' places and sizes; the counters) is written down line
// by line, in the words of the native floor's record (lesson_floor --record)
// and the web floor's (floor-record.mjs under node), which must say the same.
// The labels' sizes are left out: each platform measures its texts itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Forms.h"
#include "Lessons.h"
#include "Program.h"
#include "SimBackend.h"
#include "SimPeer.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

using toolkit::sim::Ms;
using toolkit::sim::SimBackend;
using toolkit::sim::SimPeer;

std::string Hex(SimBackend& sim, TColor colour) {
  const TColor rgb = (colour & 0xFF000000u) ? sim.SystemColor(colour) : colour;
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return text;
}

// A control's rectangle on its window, as its peer and its parents' peers hold it.
TRect OnWindow(const SimPeer& peer) {
  TRect r = peer.Bounds();
  for (const toolkit::Peer* p = peer.Parent(); p && p->Parent(); p = p->Parent()) {
    const TRect parent = static_cast<const SimPeer*>(p)->Bounds();
    r = Bounds(r.Left + parent.Left, r.Top + parent.Top, r.Width(), r.Height());
  }
  return r;
}

std::string Describe(SimBackend& sim, int interval) {
  std::string line = "interval=" + (interval < 0 ? std::string("-") : std::to_string(interval)) + " signal=";
  const SimPeer* signal = sim.PeerOf(Form1->Panel6);
  if (signal && signal->Visible()) {
    const TRect r = OnWindow(*signal);
    const toolkit::PaintedLook& look = signal->Look();
    line += std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Width()) + "," +
            std::to_string(r.Height()) + "," + Hex(sim, look.fill) + "," + look.caption + "," +
            Hex(sim, look.text_color) + "," + std::to_string(look.font.PixelHeight());
  } else {
    line += "hidden";
  }
  for (const TLabel* word : {Form1->LabelTishina1, Form1->LabelTishina2, Form1->LabelTishina3, Form1->LabelTishina4}) {
    const SimPeer* peer = sim.PeerOf(word);
    line += " word=" + (peer && peer->Visible() ? Hex(sim, peer->Look().text_color) : std::string("hidden"));
  }
  for (const TLabel* slogan : {Form1->Capt_life, Form1->Capt_prinato}) {
    const SimPeer* peer = sim.PeerOf(slogan);
    line += " slogan=";
    if (peer && peer->Visible()) {
      const TRect r = OnWindow(*peer);
      line += std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
              std::to_string(peer->Look().font.PixelHeight());
    } else {
      line += "hidden";
    }
  }
  const SimPeer* done = sim.PeerOf(Form1->Label1);
  const SimPeer* left = sim.PeerOf(Form1->Label2);
  line += " done=" + (done ? done->Look().caption : "?") + " left=" + (left ? left->Look().caption : "?");
  return line;
}

// The program's lesson on a 1024 x 768 simulated desktop, one line after the
// start and one after each tick, taken when the tick's changes are drawn.
std::vector<std::string> ProgramRecord(int lesson) {
  SimBackend sim{{1024, 768}};
  std::vector<std::string> lines;
  TTimer* timer = nullptr;
  bool ticked = false;
  sim.on_paint = [&] {
    if (!ticked) return;
    ticked = false;
    lines.push_back(Describe(sim, timer->Enabled() ? static_cast<int>(timer->Interval()) : 0));
  };
  sim.After(0, [&] { ASSERT_TRUE(sim.Click(Form2->SpeedButton10)); });
  sim.After(0, [&] {
    timer = LessonTimer(*Form1, lesson);
    // The first draw after a tick began: the closing one's is under its message.
    auto tick = timer->OnTimer;
    timer->OnTimer = [&ticked, tick](TObject* sender) {
      ticked = true;
      tick(sender);
    };
    ASSERT_TRUE(StartLessonOn(sim, lesson));
    lines.push_back(Describe(sim, -1));
  });
  sim.Wait(Ms(300'000));
  sim.After(0, [&] { sim.CloseWindow(Form2); });
  EXPECT_EQ(RunProgram(sim), 0);
  return lines;
}

std::vector<std::string> Output(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  return lines;
}

void ExpectTheSame(const std::vector<std::string>& program, const std::vector<std::string>& floor, const char* which) {
  ASSERT_FALSE(floor.empty()) << which << " wrote nothing";
  for (std::size_t i = 0; i < std::min(program.size(), floor.size()); ++i)
    ASSERT_EQ(floor[i], program[i]) << which << " parts from the program on tick " << i << " (0: the start)";
  EXPECT_EQ(floor.size(), program.size()) << which << " ran another number of ticks";
}

class FloorsInStep : public ::testing::TestWithParam<int> {};

TEST_P(FloorsInStep, TheFloorsDrawWhatTheProgramsPeersAreToldTickByTick) {
  const int lesson = GetParam();
  const std::vector<std::string> program = ProgramRecord(lesson);
  ASSERT_GT(program.size(), 800u);
  ExpectTheSame(program, Output(std::string(LESSON_FLOOR_PATH) + " --record " + std::to_string(lesson) + " 2>/dev/null"),
                "the native floor");
  if (std::string(NODE_PATH).empty()) GTEST_SKIP() << "no node here to run the web floor's page script";
  ExpectTheSame(program,
                Output(std::string(NODE_PATH) + " " + FLOOR_RECORD_SCRIPT + " " + WEB_FLOOR_PAGE + " " +
                       std::to_string(lesson)),
                "the web floor");
}

INSTANTIATE_TEST_SUITE_P(Lessons, FloorsInStep, ::testing::Range(1, 6));

}  // namespace
