// The five lessons run from their buttons to their ends in virtual time.
#include <algorithm>
#include <map>
#include <set>

#include "ProgramFixture.h"
#include "Random.h"
#include "SimPeer.h"

namespace {

// What the user sees after one tick.
struct TickState {
  Nanos at_ms = 0;  // since the start sequence enabled the timer
  int step_count = 0;
  std::uint32_t interval = 0;
  TColor panel_color = 0;
  bool panel_visible = false;
  std::string caption;
  TColor caption_color = 0;
  int font_height = 0;
  TRect panel;
  std::string label1, label2;
  TColor words[4] = {};
  bool words_visible = false;   // the first word
  bool words_shown[4] = {};     // each word
  TRect life, prinato;          // the slogans
  int life_size = 0, prinato_size = 0;
};

// What is on the screen behind the closing message.
struct ClosingState {
  // Each default is the opposite of what a finished lesson must show, so a snapshot that was never
  // taken fails the checks instead of passing them by chance.
  bool seen = false;
  bool panel_visible = true;
  bool words_visible = true;
  bool side_panels = false;
  bool slogans_visible = false;
  bool timer_enabled = true;
  std::string label1, label2;
};

class LessonTest : public ProgramTest {
 protected:
  std::vector<TickState> ticks;
  // The screen once the start sequence has run, before the first tick.
  TickState before_first_tick;
  ClosingState closing;
  Nanos started = 0;
  // The generator's state when the lesson began.
  std::uint64_t seed_at_start = 0;
  // Runs after each tick has been recorded.
  std::function<void()> after_tick;
  // Adds the script's steps for the time the lesson runs, from its start.
  std::function<void()> mid_lesson;

  // Runs one lesson from its button to its end and back to the launcher.
  void RunLesson(int lesson, Nanos longest = Ms(300'000)) {
    OpenExerciseScreen();
    StartLesson(lesson);
    Then([this, lesson] {
      started = sim.Now();
      seed_at_start = RandSeed;
      TTimer* timer = LessonTimer(*Form1, lesson);
      before_first_tick = Snapshot(timer);
      auto tick = timer->OnTimer;
      timer->OnTimer = [this, tick, timer](TObject* sender) {
        tick(sender);
        Record(timer);
        if (after_tick) after_tick();
      };
      sim.responder = [this, timer](const toolkit::MessageBoxRequest& box) {
        EXPECT_EQ(box.text, "Занятие окончено.Повторить не ранее чем через 3 часа.");
        EXPECT_EQ(box.caption, "zorvela");
        EXPECT_EQ(box.type, TMsgDlgType::mtCustom);
        closing.seen = true;
        closing.panel_visible = Form1->Panel6->Visible();
        closing.words_visible = Form1->LabelTishina1->Visible() || Form1->LabelTishina2->Visible() ||
                                Form1->LabelTishina3->Visible() || Form1->LabelTishina4->Visible();
        closing.side_panels = Form1->PanelLeft->Visible() && Form1->PanelRight->Visible();
        closing.slogans_visible = Form1->Capt_life->Visible() && Form1->Capt_prinato->Visible();
        closing.timer_enabled = timer->Enabled();
        closing.label1 = Form1->Label1->Caption();
        closing.label2 = Form1->Label2->Caption();
        return toolkit::sim::BoxAnswer{mrOk, Ms(2000)};
      };
    });
    if (mid_lesson) mid_lesson();
    sim.Wait(longest);
    Then([] {
      EXPECT_EQ(Application->ModalLevel(), 0) << "the exercise screen is still open";
      EXPECT_TRUE(Form2->Active());
    });
    RunToExit();
    ASSERT_TRUE(closing.seen);
  }

  void Record(TTimer* timer) { ticks.push_back(Snapshot(timer)); }

  TickState Snapshot(TTimer* timer) const {
    TickState s;
    s.at_ms = (Application->Timers().Now() - started) / kNanosPerMs;
    s.step_count = StepCount;
    s.interval = timer->Interval();
    s.panel_color = Form1->Panel6->Color();
    s.panel_visible = Form1->Panel6->Visible();
    s.caption = Form1->Panel6->Caption();
    s.caption_color = Form1->Panel6->Font().Color();
    s.font_height = Form1->Panel6->Font().Height();
    s.panel = Form1->Panel6->BoundsRect();
    s.label1 = Form1->Label1->Caption();
    s.label2 = Form1->Label2->Caption();
    TLabel* words[] = {Form1->LabelTishina1, Form1->LabelTishina2, Form1->LabelTishina3, Form1->LabelTishina4};
    for (int i = 0; i < 4; ++i) {
      s.words[i] = words[i]->Font().Color();
      s.words_shown[i] = words[i]->Visible();
    }
    s.words_visible = words[0]->Visible();
    s.life = Form1->Capt_life->BoundsRect();
    s.prinato = Form1->Capt_prinato->BoundsRect();
    s.life_size = Form1->Capt_life->Font().Size();
    s.prinato_size = Form1->Capt_prinato->Font().Size();
    return s;
  }

  // The draws a lesson makes, one after another, from the generator's state
  // when it began.
  struct Draws {
    explicit Draws(std::uint64_t seed) : state(seed) {}
    int Below(int n) {
      const std::uint64_t kept = RandSeed;
      RandSeed = state;
      const int value = Random(n);
      state = RandSeed;
      RandSeed = kept;
      return value;
    }
    std::uint64_t state;
  };

  // Lessons 2 to 5 start with the signal panel as designed, until their first tick.
  void ExpectTheDesignedPanelBeforeTheFirstTick() const {
    EXPECT_TRUE(before_first_tick.panel_visible);
    EXPECT_EQ(before_first_tick.panel_color, clRed);
    EXPECT_EQ(before_first_tick.caption, "КУРИМ?");
    EXPECT_EQ(before_first_tick.panel.Width(), 273);
    EXPECT_EQ(before_first_tick.panel.Height(), 153);
  }

  // The tick (1-based) on which `pred` first holds, or 0.
  int FirstTick(const std::function<bool(const TickState&)>& pred) const {
    for (std::size_t i = 0; i < ticks.size(); ++i)
      if (pred(ticks[i])) return static_cast<int>(i + 1);
    return 0;
  }
  // Ticks are numbered from 1, as FirstTick returns them. A 0 from FirstTick becomes a huge index
  // here, and at() throws instead of reading outside the vector.
  const TickState& Tick(int n) const { return ticks.at(static_cast<std::size_t>(n - 1)); }
};

constexpr TColor kGrey = 3355443;

}  // namespace

TEST_F(LessonTest, Lesson1FlashesFasterWithWordsJoiningAndEndsOnTick881) {
  RunLesson(1);
  ASSERT_EQ(ticks.size(), 881u);
  EXPECT_EQ(Tick(1).at_ms, 500);
  EXPECT_EQ(Tick(1).interval, 450u);
  EXPECT_EQ(Tick(1).panel_color, clBlack);
  EXPECT_TRUE(Tick(1).words_visible);
  EXPECT_EQ(Tick(2).at_ms, 950);
  EXPECT_EQ(Tick(2).panel_color, clWhite);
  EXPECT_EQ(Tick(2).label1, "1");
  EXPECT_EQ(Tick(2).label2, "449");
  EXPECT_EQ(Tick(1).label1, "0");
  // Each word first shows on the tick its threshold is reached.
  const struct {
    int word;
    int tick;
    Nanos at;
  } thresholds[] = {{0, 200, 80'249}, {1, 300, 112'849}, {2, 400, 140'449}, {3, 600, 180'649}};
  for (const auto& t : thresholds) {
    EXPECT_EQ(FirstTick([&](const TickState& s) { return s.words[t.word] == kGrey; }), t.tick) << t.word;
    EXPECT_EQ(Tick(t.tick).at_ms, t.at) << t.word;
  }
  // A word past its threshold is grey exactly while the panel is white.
  for (int n = 601; n <= 880; ++n)
    for (TColor w : Tick(n).words) EXPECT_EQ(w == kGrey, Tick(n).panel_color == clWhite) << n;
  EXPECT_EQ(Tick(880).at_ms, 203'329);
  EXPECT_EQ(Tick(880).interval, 11u);
  // The panel the start sequence leaves: white and empty, the words hidden.
  EXPECT_EQ(before_first_tick.panel_color, clWhite);
  EXPECT_EQ(before_first_tick.caption, "");
  EXPECT_TRUE(before_first_tick.panel_visible);
  EXPECT_EQ(before_first_tick.panel.Width(), 273);
  EXPECT_EQ(before_first_tick.panel.Height(), 153);
  for (bool shown : before_first_tick.words_shown) EXPECT_FALSE(shown);
  // Tick by tick (0: before the first): the panel, and which words are grey.
  const struct {
    int tick;
    Nanos at;
    TColor panel;
    bool grey[4];
  } timeline[] = {{0, 0, clWhite, {true, true, true, true}},  // hidden, in their designed grey
                  {1, 500, clBlack, {false, false, false, false}},
                  {2, 950, clWhite, {false, false, false, false}},
                  {199, 79'898, clBlack, {false, false, false, false}},
                  {200, 80'249, clWhite, {true, false, false, false}},
                  {201, 80'600, clBlack, {false, false, false, false}},
                  {300, 112'849, clWhite, {true, true, false, false}},
                  {400, 140'449, clWhite, {true, true, true, false}},
                  {599, 180'498, clBlack, {false, false, false, false}},
                  {600, 180'649, clWhite, {true, true, true, true}},
                  {880, 203'329, clWhite, {true, true, true, true}}};
  for (const auto& row : timeline) {
    const TickState& s = row.tick == 0 ? before_first_tick : Tick(row.tick);
    if (row.tick > 0) {
      EXPECT_EQ(s.at_ms, row.at) << row.tick;
    }
    EXPECT_EQ(s.panel_color, row.panel) << row.tick;
    for (int w = 0; w < 4; ++w) EXPECT_EQ(s.words[w] == kGrey, row.grey[w]) << row.tick << " word " << w;
  }
  // Every word shows from the first tick to the last before the end, and the
  // panel stays empty.
  for (int n = 1; n <= 880; ++n) {
    EXPECT_EQ(Tick(n).caption, "") << n;
    for (int w = 0; w < 4; ++w) EXPECT_TRUE(Tick(n).words_shown[w]) << n << " word " << w;
  }
  EXPECT_EQ(Tick(881).at_ms, 203'340);
  EXPECT_EQ(Tick(881).interval, 10u);
  EXPECT_EQ(closing.label1, "440");
  EXPECT_EQ(closing.label2, "10");
  EXPECT_FALSE(closing.panel_visible);
  EXPECT_FALSE(closing.words_visible);
  EXPECT_TRUE(closing.side_panels);
  EXPECT_FALSE(closing.timer_enabled);
  EXPECT_EQ(StepCount, 440);
}

TEST_F(LessonTest, Lesson2PulsesRedWithAnEscalatingSecondColourAndEndsOnTick880) {
  RunLesson(2);
  ExpectTheDesignedPanelBeforeTheFirstTick();
  ASSERT_EQ(ticks.size(), 880u);
  EXPECT_EQ(Tick(1).at_ms, 500);
  EXPECT_EQ(Tick(1).panel_color, clBlack);
  EXPECT_EQ(Tick(1).label1, "1");
  EXPECT_EQ(Tick(1).label2, "449");
  EXPECT_EQ(Tick(2).at_ms, 950);
  EXPECT_EQ(Tick(2).interval, 449u);
  EXPECT_EQ(Tick(2).panel_color, clRed);
  const auto first_white = FirstTick([](const TickState& s) { return s.panel_color == clWhite; });
  const auto first_red_caption = FirstTick([](const TickState& s) { return s.caption_color == clRed; });
  const auto first_gubim = FirstTick([](const TickState& s) { return s.caption == "ГУБИМ!"; });
  EXPECT_EQ(first_white, 201);
  EXPECT_EQ(Tick(201).at_ms, 80'500);
  EXPECT_EQ(first_red_caption, 401);
  EXPECT_EQ(Tick(401).at_ms, 140'500);
  EXPECT_EQ(first_gubim, 601);
  EXPECT_EQ(Tick(601).at_ms, 180'500);
  EXPECT_EQ(Tick(601).panel_color, clBlack);
  // From step 301 on no white is ever seen.
  for (int n = 601; n <= 880; ++n) EXPECT_NE(Tick(n).panel_color, clWhite) << n;
  EXPECT_EQ(Tick(879).at_ms, 202'879);
  EXPECT_EQ(Tick(880).at_ms, 202'890);
  EXPECT_EQ(closing.label1, "440");
  EXPECT_EQ(closing.label2, "10");
  EXPECT_FALSE(closing.panel_visible);
}

TEST_F(LessonTest, Lesson3GrowsABandAtRandomIntervalsWithEscalatingCaptions) {
  const std::uint64_t seed_before = RandSeed;
  RunLesson(3);
  ExpectTheDesignedPanelBeforeTheFirstTick();
  ASSERT_EQ(ticks.size(), 900u);
  EXPECT_EQ(Tick(1).at_ms, 1000);
  // Each tick comes exactly the interval drawn by the tick before.
  for (int n = 2; n <= 900; ++n) EXPECT_EQ(Tick(n).at_ms, Tick(n - 1).at_ms + Tick(n - 1).interval) << n;
  for (const TickState& s : ticks) {
    EXPECT_GE(s.interval, 1u);
    EXPECT_LE(s.interval, 450u);
  }
  // Band geometry: full width from the left edge, height n div 2, top where the
  // proportional rule put the panel when the lesson started.
  for (int n = 1; n <= 899; ++n) {
    EXPECT_EQ(Tick(n).panel, Bounds(0, 188, 1024, n / 2)) << n;
  }
  // Captions by s, the count before the off-phase tick (tick 2s + 1).
  const struct {
    int s;
    TColor color;
    const char* caption;
    TColor lettering;
  } table[] = {{0, clBlack, "КУРИМ?", clWindowText},
               {99, clBlack, "КУРИМ?", clWindowText},
               {100, clWhite, "ПРОДОЛЖАЕМ КУРИТЬ", clWindowText},
               {120, clWhite, "ВОЗЬМИ СИГАРЕТУ", clWindowText},
               {132, clWhite, "БРОСЬ БРОСЬ", clWindowText},
               {133, clWhite, "БРОСЬ БРОСЬ БРОСЬ", clWindowText},
               {135, clWhite, "БРОСЬ БРОСЬ БРОСЬ", clWindowText},
               {136, clWhite, "БРОСЬ БРОСЬ БРОСЬ БРОСЬ", clWindowText},
               {138, clWhite, "БРОСЬ БРОСЬ БРОСЬ БРОСЬ", clWindowText},
               {139, clWhite, "БРОСЬ БРОСЬ БРОСЬ БРОСЬ БРОСЬ", clWindowText},
               {199, clWhite, "БРОСЬ БРОСЬ БРОСЬ БРОСЬ БРОСЬ", clWindowText},
               {200, clWhite, "БРОСЬ БРОСЬ БРОСЬ БРОСЬ БРОСЬ", clRed},
               {299, clWhite, "БРОСЬ БРОСЬ БРОСЬ БРОСЬ БРОСЬ", clRed},
               {300, clBlack, "ГУБИМ!", clRed},
               {449, clBlack, "ГУБИМ!", clRed}};
  for (const auto& row : table) {
    const TickState& off = Tick(2 * row.s + 1);
    EXPECT_EQ(off.panel_color, row.color) << row.s;
    EXPECT_EQ(off.caption, row.caption) << row.s;
    EXPECT_EQ(off.caption_color, row.lettering) << row.s;
    EXPECT_EQ(off.step_count, row.s + 1) << row.s;
    if (row.s == 449) continue;  // tick 900 ends the lesson instead
    const TickState& red = Tick(2 * row.s + 2);
    EXPECT_EQ(red.panel_color, clRed) << row.s;
    EXPECT_EQ(red.caption, row.caption) << row.s;
  }
  // Below step 301 the designed font; from then on a random size of 1 to 100 points.
  EXPECT_EQ(Tick(599).font_height, -48);
  for (int n = 601; n <= 899; n += 2) {
    EXPECT_LE(Tick(n).font_height, -1) << n;
    EXPECT_GE(Tick(n).font_height, -133) << n;
  }
  EXPECT_EQ(closing.label1, "450");
  EXPECT_EQ(closing.label2, "0");
  EXPECT_FALSE(closing.panel_visible);
  // One draw on every tick and a second on the 150 off-phase ticks from s = 300.
  const std::uint64_t seed_after = RandSeed;
  RandSeed = seed_before;
  for (int i = 0; i < 1050; ++i) Random(1);
  EXPECT_EQ(RandSeed, seed_after);
}

TEST_F(LessonTest, Lesson4JumpsAndFlashesFasterUntilTheIntervalIsZero) {
  RunLesson(4);
  ASSERT_EQ(ticks.size(), 901u);
  EXPECT_EQ(Tick(1).at_ms, 1000);
  EXPECT_EQ(Tick(1).panel_color, clWhite);
  EXPECT_EQ(Tick(1).label1, "0");
  EXPECT_EQ(Tick(2).at_ms, 1450);
  EXPECT_EQ(Tick(2).panel_color, clBlack);
  EXPECT_EQ(Tick(2).label1, "1");
  EXPECT_EQ(Tick(2).label2, "449");
  int white_flashes = 0;
  for (int n = 1; n <= 900; ++n) {
    const TickState& s = Tick(n);
    white_flashes += s.panel_color == clWhite;
    EXPECT_EQ(s.caption, "ЦЕЛЬ - ЖИТЬ");
    EXPECT_EQ(s.panel.Left, 0);
    EXPECT_EQ(s.panel.Width(), 1024);
    EXPECT_EQ(s.panel.Height(), 40);
    EXPECT_GE(s.panel.Top, 0);
    EXPECT_LT(s.panel.Top, 768);
  }
  EXPECT_EQ(white_flashes, 450);
  ExpectTheDesignedPanelBeforeTheFirstTick();
  // Each tick, the last included, draws the band's top below the screen's
  // height: 0 to 767, the whole range.
  Draws draws(seed_at_start);
  int lowest = 768, highest = -1;
  for (int n = 1; n <= 901; ++n) {
    const int top = draws.Below(768);
    lowest = std::min(lowest, top);
    highest = std::max(highest, top);
    if (n <= 900) {
      EXPECT_EQ(Tick(n).panel.Top, top) << n;
    }
  }
  EXPECT_EQ(draws.state, RandSeed) << "one draw a tick";
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 767);
  EXPECT_EQ(Tick(899).at_ms, 203'948);
  EXPECT_EQ(Tick(900).at_ms, 203'949);
  EXPECT_EQ(Tick(901).at_ms, 203'950);
  EXPECT_EQ(Tick(901).interval, 0u);
  EXPECT_EQ(closing.label1, "450");
  EXPECT_EQ(closing.label2, "0");
  EXPECT_EQ(StepCount, 450);
}

TEST_F(LessonTest, Lesson5SlidesTheBandDownAmongJumpingSlogans) {
  RunLesson(5);
  ASSERT_EQ(ticks.size(), 968u);
  EXPECT_EQ(Tick(1).at_ms, 1000);
  for (int n = 1; n <= 968; ++n) {
    const TickState& s = Tick(n);
    EXPECT_EQ(s.at_ms, 1000 + (n - 1) * 50) << n;
    EXPECT_EQ(s.panel.Top, n - 1) << n;
    EXPECT_EQ(s.label1, std::to_string(n)) << n;
    EXPECT_EQ(s.label2, "0") << n;
    EXPECT_EQ(s.caption, "ЗОРВЕЛА") << n;
    EXPECT_EQ(s.panel_color, clRed) << n;
  }
  EXPECT_EQ(Tick(968).at_ms, 49'350);
  ExpectTheDesignedPanelBeforeTheFirstTick();
  // Six draws a tick: each slogan's top below the height, left below the
  // width and size of 1 to 30 points.
  Draws draws(seed_at_start);
  std::set<int> sizes;
  for (int n = 1; n <= 968; ++n) {
    const TickState& s = Tick(n);
    const struct {
      const TRect& place;
      int size;
      const char* which;
    } slogans[] = {{s.life, s.life_size, "life"}, {s.prinato, s.prinato_size, "prinato"}};
    for (const auto& slogan : slogans) {
      EXPECT_EQ(slogan.place.Top, draws.Below(768)) << n << " " << slogan.which;
      EXPECT_EQ(slogan.place.Left, draws.Below(1024)) << n << " " << slogan.which;
      EXPECT_EQ(slogan.size, draws.Below(30) + 1) << n << " " << slogan.which;
      sizes.insert(slogan.size);
    }
  }
  EXPECT_EQ(draws.state, RandSeed) << "six draws a tick";
  EXPECT_EQ(*sizes.begin(), 1);
  EXPECT_EQ(*sizes.rbegin(), 30);
  EXPECT_EQ(closing.label1, "968");
  EXPECT_EQ(closing.label2, "0");
  EXPECT_TRUE(closing.slogans_visible);
  EXPECT_FALSE(closing.panel_visible);
}

TEST_F(LessonTest, Lesson5LengthFollowsTheDisplayHeight) {
  sim.SetScreenSize({1920, 1080});
  RunLesson(5);
  ASSERT_EQ(ticks.size(), 1280u);
  EXPECT_EQ(ticks.back().at_ms, 64'950);
}

// The display shrinks below where the band would end while it slides (a
// resolution changed, a phone turned): the lesson ends at the next tick
// instead of sliding on for ever.
TEST_F(LessonTest, Lesson5EndsWhenTheDisplayShrinksBelowTheBand) {
  after_tick = [this] {
    // Tick 880 leaves the top at 879, while a height of 600 allows only 600 + 200 = 800 ticks. The
    // limit is thus already behind the band, and an end test for the exact value would never be
    // met.
    if (ticks.size() == 880) sim.SetScreenSize({800, 600});
  };
  RunLesson(5);
  ASSERT_EQ(ticks.size(), 881u);
  EXPECT_EQ(closing.label1, "881");
  EXPECT_FALSE(closing.panel_visible);
}

// ---------------------------------------------- the display changes mid-lesson

namespace {

// A change of the display 10 s into a lesson. Before it the primary is
// 1024 x 768 at the desktop's 0, 0, alone or with a 1280 x 1024 monitor to
// its right.
struct DisplayChange {
  const char* name;
  bool second_monitor;  // the 1280 x 1024 one, at 1024, 0
  TSize primary;        // after the change
  TRect desktop;        // after, counted from the new primary's corner
  TPoint shift;         // how far the coordinates moved with the primary
};

const DisplayChange kDisplayChanges[] = {
    {"Shrinks", false, {800, 600}, {0, 0, 800, 600}, {0, 0}},
    {"Grows", false, {1920, 1200}, {0, 0, 1920, 1200}, {0, 0}},
    // The other monitor is the primary now; the launcher's monitor is gone.
    {"LosesItsPrimary", true, {1280, 1024}, {0, 0, 1280, 1024}, {-1024, 0}},
    {"GainsAMonitorOnTheLeft", false, {1024, 768}, {-1280, 0, 1024 + 1280, 1024}, {0, 0}},
    // Both monitors stay; the other one is made the primary.
    {"PrimaryMovesToTheOtherMonitor", true, {1280, 1024}, {-1024, 0, 1024 + 1280, 1024}, {-1024, 0}},
};

void PrintTo(const DisplayChange& change, std::ostream* os) { *os << change.name; }

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

class DisplayChangeTest : public LessonTest,
                          public ::testing::WithParamInterface<std::tuple<int, DisplayChange>> {};

}  // namespace

// Whatever the display does mid-lesson, the exercise screen covers the
// primary again at once with its bars refitted, and the lesson runs on to the
// end it has on an unchanged display: lessons 1 to 4 never read the display
// for their end, and lesson 5 ends when its step count reaches the new
// height + 200.
TEST_P(DisplayChangeTest, TheScreenCoversThePrimaryAgainAndTheLessonEndsAsOnAnUnchangedOne) {
  // Named copies: lambdas below capture them (clang 14 captures no binding).
  const int lesson = std::get<0>(GetParam());
  const DisplayChange change = std::get<1>(GetParam());
  if (change.second_monitor) sim.SetDesktop({0, 0, 1024 + 1280, 1024});
  const int W = change.primary.cx;
  const int H = change.primary.cy;
  TRect launcher_before;
  int changed_at_tick = 0;
  mid_lesson = [&] {
    sim.After(Ms(10'000), [&] {
      launcher_before = Form2->BoundsRect();
      const int steps = StepCount;
      changed_at_tick = static_cast<int>(ticks.size());
      sim.ChangeDisplay(change.primary, change.desktop, change.shift);
      // At once, before the next tick.
      EXPECT_EQ(Form1->BoundsRect(), Bounds(0, 0, W, H));
      ASSERT_NE(sim.PeerOf(Form1), nullptr);
      EXPECT_EQ(sim.PeerOf(Form1)->Bounds(), Bounds(0, 0, W, H)) << "the window was not refitted";
      EXPECT_EQ(Form1->Panel4->BoundsRect(), Bounds(0, 0, W, 41));
      EXPECT_EQ(Form1->Panel1->BoundsRect(), Bounds(0, H - 41, W, 41));
      EXPECT_EQ(Form1->Panel5->BoundsRect(), Bounds(0, 41, W, H - 82)) << "the stage spans the new display";
      EXPECT_EQ(Form1->SpeedButton1->ScreenRect(), Bounds(W - 65, 8, 47, 22)) << "\"X\" is not in its corner";
      EXPECT_EQ(Form1->Label1->ScreenRect().Left, W - 64);
      EXPECT_EQ(Form1->Label2->ScreenRect().Top, H - 41 + 8);
      EXPECT_TRUE(Inside(Form1->Label1->ScreenRect(), Bounds(0, 0, W, H)));
      // The lesson goes on where it was.
      EXPECT_EQ(StepCount, steps);
      EXPECT_TRUE(LessonTimer(*Form1, lesson)->Enabled());
      EXPECT_TRUE(Form1->Panel6->Visible());
      EXPECT_FALSE(Form1->PanelLeft->Visible());
      // The launcher under it stays where the window system kept it, and on
      // the desktop.
      const TRect kept = Bounds(launcher_before.Left + change.shift.X, launcher_before.Top + change.shift.Y,
                                launcher_before.Width(), launcher_before.Height());
      const TRect launcher = Form2->BoundsRect();
      if (launcher.Width() <= change.desktop.Width() && launcher.Height() <= change.desktop.Height()) {
        EXPECT_TRUE(Inside(launcher, change.desktop));
      } else {  // larger than the desktop: its corner, and title bar, on it
        EXPECT_EQ(launcher.Left, change.desktop.Left);
        EXPECT_EQ(launcher.Top, change.desktop.Top);
      }
      if (Inside(kept, change.desktop)) {
        EXPECT_EQ(Form2->BoundsRect(), kept);
      }
    });
  };
  RunLesson(lesson);
  ASSERT_GT(changed_at_tick, 1) << "the change came before the lesson ticked";
  ASSERT_LT(changed_at_tick, static_cast<int>(ticks.size())) << "the change came after the lesson";
  const struct {
    std::size_t ticks;
    const char* label1;
    const char* label2;
  } end[] = {{881, "440", "10"}, {880, "440", "10"}, {900, "450", "0"}, {901, "450", "0"}, {0, "", "0"}};
  const auto& expected = end[lesson - 1];
  if (lesson == 5) {
    ASSERT_EQ(ticks.size(), static_cast<std::size_t>(H + 200));
    EXPECT_EQ(closing.label1, std::to_string(H + 200));
  } else {
    ASSERT_EQ(ticks.size(), expected.ticks);
    EXPECT_EQ(closing.label1, expected.label1);
  }
  EXPECT_EQ(closing.label2, expected.label2);
  EXPECT_FALSE(closing.panel_visible);
  EXPECT_TRUE(closing.side_panels);
  // The bands of lessons 3 to 5 span the new width from the next tick on.
  if (lesson >= 3) {
    EXPECT_EQ(ticks.at(static_cast<std::size_t>(changed_at_tick)).panel.Width(), W);
  }
  if (lesson == 4) {
    for (std::size_t n = static_cast<std::size_t>(changed_at_tick); n < ticks.size(); ++n)
      EXPECT_LT(ticks[n].panel.Top, H) << n + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(EachLessonAndChange, DisplayChangeTest,
                         ::testing::Combine(::testing::Range(1, kLessons + 1), ::testing::ValuesIn(kDisplayChanges)),
                         [](const ::testing::TestParamInfo<DisplayChangeTest::ParamType>& info) {
                           return "Lesson" + std::to_string(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

// ------------------------------------------------------------ start sequence

TEST_F(LessonTest, AnyAnswerButYesChangesNothing) {
  OpenExerciseScreen();
  for (TModalResult answer : {mrNo, mrCancel}) {
    Then([this, answer] {
      // The answer is queued before the click, because the click opens the box and the checks that
      // follow it in this step need the box closed.
      sim.Answer(answer);
      ASSERT_TRUE(sim.Click(Form1->SpeedButton4));
      EXPECT_TRUE(Form1->PanelLeft->Visible());
      EXPECT_FALSE(Form1->Panel6->Visible());
      for (TTimer* t : LessonTimers(*Form1)) EXPECT_FALSE(t->Enabled());
      EXPECT_EQ(Form1->Label1->Caption(), "0");
    });
  }
  Then([this] {
    sim.Answer(mrNo);
    ASSERT_TRUE(sim.Click(Form1->SpeedButton6));
  });
  CloseExerciseScreen();
  RunToExit();
  // One box per click: after No or Cancel the get-ready box must not appear.
  ASSERT_EQ(sim.Boxes().size(), 3u);
  EXPECT_EQ(sim.Boxes()[0].request.text, "Запустить занятие №3");
  EXPECT_EQ(sim.Boxes()[0].request.type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(sim.Boxes()[2].request.text, "Запустить занятие №5");
}

TEST_F(LessonTest, TheGetReadyBoxStartsTheLessonHoweverItIsClosed) {
  for (TModalResult answer : {mrOk, mrCancel, mrNone}) {
    toolkit::sim::SimBackend local;
    TakeFlashWarningWhenShown(local);
    local.After(0, [&] { ASSERT_TRUE(local.Click(Form2->SpeedButton10)); });
    local.After(0, [&] {
      local.Answer(mrYes);
      local.Answer(answer);
      ASSERT_TRUE(local.Click(Form1->SpeedButton6));
      EXPECT_TRUE(Form1->Timer5->Enabled()) << answer;
      EXPECT_FALSE(Form1->PanelLeft->Visible()) << answer;
      EXPECT_EQ(Form1->Panel6->BoundsRect(), Bounds(338, 188, 273, 153)) << answer;
    });
    local.After(Ms(999), [&] { EXPECT_EQ(Form1->Label1->Caption(), "0"); });
    local.After(Ms(1), [&] { EXPECT_EQ(Form1->Label1->Caption(), "1"); });
    local.After(0, [&] { ASSERT_TRUE(local.Click(Form1->SpeedButton1)); });
    local.After(0, [&] { local.CloseWindow(Form2); });
    EXPECT_EQ(RunProgram(local), 0);
    ASSERT_EQ(local.Boxes().size(), 2u);
    EXPECT_EQ(local.Boxes()[1].request.text, "Приготовьтесь!!!!!");
    EXPECT_EQ(local.Boxes()[1].request.caption, "Information");
  }
}

TEST_F(LessonTest, ClosingMidLessonStopsEveryTimerAndTheNextScreenStartsAtZero) {
  // Filled in by a later step and captured by reference. It keeps hold of the closed screen, since
  // Form1 names another form once the exercise screen is opened again.
  TForm1* first = nullptr;
  OpenExerciseScreen();
  StartLesson(1);
  sim.Wait(Ms(60'000));
  Then([&] {
    first = Form1;
    EXPECT_GT(StepCount, 0);
  });
  CloseExerciseScreen();
  Then([&] {
    EXPECT_FALSE(first->Visible());
    for (TTimer* t : LessonTimers(*first)) EXPECT_FALSE(t->Enabled());
    // Stronger than the loop above: no timer in the whole application is waiting, not just none of
    // this form's.
    EXPECT_FALSE(Application->Timers().NextDeadline().has_value());
    EXPECT_TRUE(Form2->Active());
  });
  sim.Wait(Ms(10'000));  // nothing ticks on the hidden screen
  OpenExerciseScreen();
  Then([&] {
    EXPECT_EQ(Form1->Label1->Caption(), "0");
    EXPECT_EQ(Form1->Label2->Caption(), "0");
  });
  StartLesson(2);
  Then([] { EXPECT_EQ(StepCount, 0); });
  sim.Wait(Ms(500));
  Then([] { EXPECT_EQ(Form1->Label1->Caption(), "1"); });
  CloseExerciseScreen();
  RunToExit();
  EXPECT_EQ(sim.Boxes().size(), 4u) << "two lesson starts, no closing message";
}

// ------------------------------------------------------------- random draws

TEST(RandomDraw, BelowZeroReturnsZeroWithoutAdvancing) {
  // The generator is global state, so the tests that depend on its seed reset it first and do not
  // rely on the order in which tests run.
  ResetRandomGenerator();
  const std::uint64_t before = RandSeed;
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(RandSeed, before);
  for (int i = 0; i < 1000; ++i) {
    const int v = Random(7);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 7);
  }
  EXPECT_NE(RandSeed, before);
}

TEST(RandomDraw, StartsFromTheLibrarysSeedAndFollowsItsRecurrence) {
  ResetRandomGenerator();
  EXPECT_EQ(RandSeed, 22695478u);
  // The first values of a run, worked out separately from the recurrence.
  const int first_values[] = {1410184549, 672584604, 1915668986, 576821944, 167078712};
  for (int value : first_values) EXPECT_EQ(Random(0x7FFFFFFF), value % 0x7FFFFFFF);
  ResetRandomGenerator();
  // The range is applied as a remainder: 1410184549 % 450 = 199.
  EXPECT_EQ(Random(450), 1410184549 % 450);
}

TEST(RandomDraw, TwoRunsOfTheProgramDrawTheSameValues) {
  auto run = [] {
    std::vector<int> tops;
    toolkit::sim::SimBackend sim;
    TakeFlashWarningWhenShown(sim);
    sim.After(0, [&] { sim.Click(Form2->SpeedButton10); });
    sim.After(0, [&] {
      sim.Answer(mrYes);
      sim.Answer(mrOk);
      sim.Click(Form1->SpeedButton5);
      auto tick = Form1->Timer4->OnTimer;
      Form1->Timer4->OnTimer = [&tops, tick](TObject* s) {
        tick(s);
        tops.push_back(Form1->Panel6->Top());
      };
    });
    sim.Wait(Ms(300'000));
    sim.After(0, [&] { sim.CloseWindow(Form2); });
    RunProgram(sim);
    return tops;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), 901u);
  EXPECT_EQ(first, second);
  EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 100u) << "the band must jump around";
}

// ------------------------------------------------------------ failing handlers

namespace {

// A desktop that fails once, on the n-th measurement of a text after `armed`.
class FlakyDesktop : public toolkit::sim::SimBackend {
 public:
  bool armed = false;
  int fail_on = 1;
  TSize TextExtent(const TFont& font, const std::string& text) override {
    // The countdown moves only while armed is set, so the measurements made during start-up do not
    // use it up. With fail_on at 1 the first armed call throws; later calls take it below zero,
    // and it does not reach 0 again.
    if (armed && --fail_on == 0) throw Exception("Шрифт недоступен");
    return SimBackend::TextExtent(font, text);
  }
  bool fail_screen = false;
  TSize PrimaryScreenSize() override {
    if (fail_screen) {
      // Cleared before the throw, so the next query of the screen size succeeds.
      fail_screen = false;
      throw Exception("Экран недоступен");
    }
    return SimBackend::PrimaryScreenSize();
  }
};

}  // namespace

TEST(FailingHandlers, AnExceptionInATickIsShownAndTheLessonGoesOnToItsEnd) {
  FlakyDesktop sim;
  TakeFlashWarningWhenShown(sim);
  int ticks = 0;
  sim.After(0, [&] { ASSERT_TRUE(sim.Click(Form2->SpeedButton10)); });
  sim.After(0, [&] {
    sim.Answer(mrYes);
    sim.Answer(mrOk);
    ASSERT_TRUE(sim.Click(Form1->SpeedButton3));
    auto tick = Form1->Timer2->OnTimer;
    Form1->Timer2->OnTimer = [&ticks, tick](TObject* s) {
      ++ticks;
      tick(s);
    };
    // The first counter update of lesson 2 fails mid-tick.
    sim.armed = true;
  });
  sim.Wait(Ms(300'000));
  sim.After(0, [&] { sim.CloseWindow(Form2); });
  EXPECT_EQ(RunProgram(sim), 0);
  ASSERT_EQ(sim.Boxes().size(), 4u);
  EXPECT_EQ(sim.Boxes()[2].request.text, "Шрифт недоступен.");
  EXPECT_EQ(sim.Boxes()[2].request.type, TMsgDlgType::mtError);
  EXPECT_EQ(sim.Boxes()[3].request.text, "Занятие окончено.Повторить не ранее чем через 3 часа.");
  EXPECT_EQ(ticks, 880) << "the timer kept its schedule through the failed tick";
  EXPECT_EQ(StepCount, 440);
}

TEST(FailingHandlers, AnExceptionInAnActivationIsShownAndTheScreenStaysUsable) {
  FlakyDesktop sim;
  sim.After(0, [&] {
    // Set just before the click, so the failing size query is the one made while the exercise
    // screen is being activated. The click still returns true, because the exception is shown in a
    // box and does not reach the caller.
    sim.fail_screen = true;
    ASSERT_TRUE(sim.Click(Form2->SpeedButton10));
  });
  sim.After(0, [&] {
    ASSERT_EQ(sim.Boxes().size(), 1u);
    EXPECT_EQ(sim.Boxes()[0].request.text, "Экран недоступен.");
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(Form1->Active());
    // The box's closing activated the screen again, and this time it worked.
    EXPECT_EQ(Form1->BoundsRect(), Bounds(0, 0, 1024, 768));
    ASSERT_TRUE(sim.Click(Form1->SpeedButton1));
  });
  sim.After(0, [&] {
    EXPECT_TRUE(Form2->Active());
    sim.CloseWindow(Form2);
  });
  EXPECT_EQ(RunProgram(sim), 0);
  EXPECT_FALSE(sim.ScriptExhausted());
}
