// Windows stand where their user put them: the window system reports the
// move, the form takes it without moving the window again, and the class
// library works from that place (a display change, the desktop's edges).
#include <algorithm>
#include <vector>

#include "ProgramFixture.h"
#include "SimPeer.h"

namespace {

using toolkit::Facet;
using toolkit::sim::PeerEvent;

TPoint PlaceOf(const TForm* form) { return {form->Left(), form->Top()}; }

TPoint WindowPlaceOf(const toolkit::sim::SimBackend& sim, const TForm* form) {
  const toolkit::sim::SimPeer* peer = sim.PeerOf(form);
  return peer ? TPoint{peer->Bounds().Left, peer->Bounds().Top} : TPoint{-1, -1};
}

// How often the window of `form` was told its place since the log was cleared.
int PlacementsTold(const toolkit::sim::SimBackend& sim, const TForm* form) {
  const auto& log = sim.PeerLog();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [form](const PeerEvent& e) {
    return e.kind == PeerEvent::kMirrored && e.control == form && e.facets.Has(Facet::kPlacement);
  }));
}

// The primary is 1024 x 768 at 0, 0; the user drags the launcher onto a
// second monitor, or part of it off every monitor; then the display changes.
struct StrandedCase {
  const char* name;
  TRect desktop_before;
  TPoint dragged_to;
  TSize primary_after;
  TRect desktop_after;
  TPoint shift;
  // Where the launcher's corner is after the change, from its width and
  // height, as the desktop keeps it: wholly on the desktop where it fits.
  TPoint (*expected)(int width, int height);
};

const StrandedCase kStranded[] = {
    {"TheRightMonitorUnplugged", {0, 0, 1024 + 1280, 1024}, {1300, 200}, {1024, 768}, {0, 0, 1024, 768}, {0, 0},
     [](int w, int h) { return TPoint{1024 - w, std::min(200, 768 - h)}; }},
    {"TheLeftMonitorUnplugged", {-1280, 0, 1024 + 1280, 1024}, {-1000, 150}, {1024, 768}, {0, 0, 1024, 768}, {0, 0},
     [](int, int h) { return TPoint{0, std::min(150, 768 - h)}; }},
    // The monitors stay: the window stays where its user put it.
    {"BothMonitorsStay", {0, 0, 1024 + 1280, 1024}, {1300, 200}, {1024, 768}, {0, 0, 1024 + 1280, 1024}, {0, 0},
     [](int, int) { return TPoint{1300, 200}; }},
    // The monitor the launcher was dragged onto is made the primary: the
    // coordinates count from its corner now.
    {"TheOtherMonitorMadeThePrimary", {0, 0, 1024 + 1280, 1024}, {1300, 200}, {1280, 1024},
     {-1024, 0, 1024 + 1280, 1024}, {-1024, 0}, [](int, int) { return TPoint{276, 200}; }},
    // Dragged half off the single monitor's bottom right; the monitor then
    // grows, and the window is wholly on it again.
    {"DraggedPartlyOffThenTheMonitorGrows", {0, 0, 1024, 768}, {700, 500}, {1280, 1024}, {0, 0, 1280, 1024}, {0, 0},
     [](int w, int h) { return TPoint{std::min(700, 1280 - w), std::min(500, 1024 - h)}; }},
};

void PrintTo(const StrandedCase& c, std::ostream* os) { *os << c.name; }

class UserMovesTest : public ProgramTest {};

class StrandedWindowTest : public ProgramTest, public ::testing::WithParamInterface<StrandedCase> {};

}  // namespace

// The form takes the place its user gave the window, with no word to the
// window (which is there already); a display change then works from that
// place: a window left off the desktop comes back on it, one still on it
// stays, and the window is placed where the form says.
TEST_P(StrandedWindowTest, TheFormWorksFromTheUsersPlace) {
  const StrandedCase c = GetParam();
  sim.SetDesktop(c.desktop_before);
  Then([&] {
    sim.RecordPeers(true);
    ASSERT_TRUE(sim.MoveWindowByUser(Form2, c.dragged_to));
    EXPECT_EQ(PlaceOf(Form2), c.dragged_to) << "the form did not take its user's place";
    EXPECT_EQ(PlacementsTold(sim, Form2), 0) << "the window was told to move where it is";
    EXPECT_EQ(WindowPlaceOf(sim, Form2), c.dragged_to);
  });
  sim.Wait(Ms(100));
  Then([&] {
    EXPECT_EQ(PlaceOf(Form2), c.dragged_to) << "the window system's report moved the form again";
    sim.ClearPeerLog();
    sim.ChangeDisplay(c.primary_after, c.desktop_after, c.shift);
    const TPoint expected = c.expected(Form2->Width(), Form2->Height());
    EXPECT_EQ(PlaceOf(Form2), expected);
    EXPECT_EQ(WindowPlaceOf(sim, Form2), expected) << "the window is not where the form is";
    EXPECT_EQ(PlacementsTold(sim, Form2), 1);
  });
  RunToExit();
}

INSTANTIATE_TEST_SUITE_P(UserMoves, StrandedWindowTest, ::testing::ValuesIn(kStranded),
                         [](const ::testing::TestParamInfo<StrandedCase>& info) { return info.param.name; });

// The window system reports every move, the program's own too: the report
// of a move the program made finds the form there already, runs nothing and
// moves nothing.
TEST_F(UserMovesTest, AMoveTheProgramMakesIsNotReportedBack) {
  struct ProgramMove {
    const char* name;
    std::function<void()> move;
    TPoint expected;
  };
  const std::vector<ProgramMove> moves = {
      {"a new place", [] { Form2->SetBounds(40, 30, Form2->Width(), Form2->Height()); }, {40, 30}},
      {"a new left edge", [] { Form2->SetLeft(55); }, {55, 30}},
      {"centred again", [] { Form2->PlaceByPosition(); }, {-1, -1}},
  };
  for (const ProgramMove& m : moves) {
    Then([&] {
      SCOPED_TRACE(m.name);
      sim.RecordPeers(true);
      sim.ClearPeerLog();
      Application->Dispatch(m.move);
      const TPoint programs = PlaceOf(Form2);
      if (m.expected.X >= 0) {
        EXPECT_EQ(programs, m.expected);
      }
      EXPECT_EQ(WindowPlaceOf(sim, Form2), programs);
      const int flushes = sim.FlushCount();
      // The window system's report comes with the next look at the messages.
      sim.Next([&, programs, flushes] {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(PlaceOf(Form2), programs);
        EXPECT_EQ(WindowPlaceOf(sim, Form2), programs);
        EXPECT_EQ(sim.FlushCount(), flushes) << "the report of the program's own move ran as input";
        EXPECT_EQ(PlacementsTold(sim, Form2), 1) << "the window was told its place again";
      });
    });
  }
  RunToExit();
}

// A window a phone's window system moves (as it puts a window in its
// full-screen state) still covers the screen: the form keeps its bounds.
TEST(UserMovesOnAPhone, AReportedMoveLeavesTheWindowCoveringTheScreen) {
  toolkit::sim::SimBackend sim({390, 844});
  sim.SetCoarsePointer(true);
  sim.After(0, [&] {
    ASSERT_EQ(Form2->BoundsRect(), Bounds(0, 0, 390, 844));
    EXPECT_TRUE(sim.MoveWindowByUser(Form2, {12, 48}));
    EXPECT_EQ(Form2->BoundsRect(), Bounds(0, 0, 390, 844)) << "the move uncovered the screen";
    sim.ChangeDisplay({390, 844});
    EXPECT_EQ(WindowPlaceOf(sim, Form2), (TPoint{0, 0})) << "the window is not put back over the screen";
  });
  sim.After(0, [&] { EXPECT_TRUE(sim.CloseWindow(Form2)); });
  EXPECT_EQ(RunProgram(sim), 0);
}
