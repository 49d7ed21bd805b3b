// The flash count on sequences whose answer is known, then on the lessons.
#include <gtest/gtest.h>

#include "FlashAnalysis.h"
#include "Report.h"

using namespace flash;

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0};

// `seconds` of a rectangle switching between two colours `hz` times a
// second (a full period each), on a black screen.
std::vector<State> SquareWave(double hz, double seconds, Rect where, Rgb on, Rgb off, const Display& d) {
  std::vector<State> states;
  const double half = kSecond / hz / 2;
  for (int i = 0; i * half <= seconds * kSecond; ++i) {
    Picture p;
    p.fills.push_back({{0, 0, d.width, d.height}, kBlack});
    p.fills.push_back({where, i % 2 ? off : on});
    states.push_back({kSecond + static_cast<Nanos>(i * half + 0.5), p});
  }
  return states;
}

Rect FullScreen(const Display& d) { return {0, 0, d.width, d.height}; }

}  // namespace

TEST(FlashAnalysis, FullScreenSquareWavesAtEachRefreshRate) {
  const struct {
    double hz;
    double flashes;
    bool over_three;
  } cases[] = {{2, 2, false}, {3, 3, false}, {4, 4, true}, {25, 25, true}};
  for (double refresh : {60.0, 120.0})
    for (const auto& c : cases) {
      Display d;
      d.refresh_hz = refresh;
      const Verdict v = Analyse(SquareWave(c.hz, 5, FullScreen(d), kWhite, kBlack, d), d, kSecond);
      SCOPED_TRACE(std::to_string(c.hz) + " Hz shown at " + std::to_string(refresh) + " Hz");
      EXPECT_EQ(v.peak_flashes, c.flashes);
      EXPECT_EQ(!v.over_three.empty(), c.over_three);
      EXPECT_EQ(v.over_area_limit, c.over_three);
      EXPECT_EQ(v.peak_red_flashes, 0) << "black and white are no saturated red";
      if (c.over_three) {
        EXPECT_NEAR(static_cast<double>(v.OverThreeTotal()) / kSecond, 5, 0.6);
        EXPECT_EQ(v.screen_area, 1024 * 768);
        EXPECT_EQ(v.field_area, 341 * 256);
      }
    }
}

TEST(FlashAnalysis, RedAgainstBlackIsARedFlashAndAGeneralOne) {
  const Display d;
  const Verdict v = Analyse(SquareWave(5, 3, FullScreen(d), kRed, kBlack, d), d, kSecond);
  EXPECT_TRUE(v.red);
  EXPECT_EQ(v.peak_red_flashes, 5);
  EXPECT_EQ(v.peak_flashes, 5) << "pure red is 0.21 of white's luminance above black";
  const Verdict dark_red = Analyse(SquareWave(5, 3, FullScreen(d), Rgb{96, 0, 0}, kBlack, d), d, kSecond);
  EXPECT_EQ(dark_red.peak_flashes, 0) << "a dark red changes luminance by less than a tenth";
  EXPECT_EQ(dark_red.peak_red_flashes, 5) << "but it is a saturated red flash";
}

TEST(FlashAnalysis, AreaBelowTheLimitFlashesWithoutFailing) {
  const Display d;
  // 200 x 100 = 20000 px, under a quarter of the 341 x 256 field (21824).
  const Verdict small = Analyse(SquareWave(10, 3, {400, 300, 600, 400}, kWhite, kBlack, d), d, kSecond);
  EXPECT_EQ(small.peak_flashes, 10);
  EXPECT_EQ(small.field_area, 20000);
  EXPECT_FALSE(small.over_area_limit);
  // A full-width band 64 px tall is at the limit in one field; 65 px is over.
  for (int height : {64, 65}) {
    const Verdict band = Analyse(SquareWave(10, 3, {0, 100, d.width, 100 + height}, kWhite, kBlack, d), d, kSecond);
    EXPECT_EQ(band.field_area, 341 * height);
    EXPECT_EQ(band.over_area_limit, height > 64) << height << " px";
  }
  // An edge moving a pixel at a time is motion, not a flash.
  std::vector<State> moving;
  for (int i = 0; i < 100; ++i) {
    Picture p;
    p.fills.push_back({FullScreen(d), kBlack});
    p.fills.push_back({{0, i, d.width, i + 40}, kRed});
    moving.push_back({kSecond + i * kSecond / 20, p});
  }
  EXPECT_EQ(Analyse(moving, d, kSecond).peak_flashes, 0);
}

TEST(FlashAnalysis, TheDisplaySetsTheFieldAndTheFrames) {
  Display d{1920, 1080, 144};
  EXPECT_EQ(d.FieldWidth(), 639);
  EXPECT_EQ(d.FieldHeight(), 360);
  EXPECT_EQ(d.AreaLimit(), 639 * 360 / 4);
  EXPECT_NE(d.Describe().find("1920 x 1080 at 144 Hz"), std::string::npos) << d.Describe();
  // 45 Hz shown at 60 Hz: some states never reach the screen.
  Display sixty;
  const std::vector<Transition> shown = ShownTransitions(SquareWave(45, 1, FullScreen(sixty), kWhite, kBlack, sixty), sixty);
  int changes = 0;
  for (const Transition& t : shown) changes += t.ColourChanged();
  EXPECT_LT(changes, 90);
  EXPECT_GT(changes, 30);
}

// The lessons, run by the program itself.
TEST(FlashAnalysis, Lessons) {
  for (double refresh : {60.0, 120.0}) {
    Display d;
    d.refresh_hz = refresh;
    const std::vector<LessonVerdict> lessons = AnalyseLessons(d);
    SCOPED_TRACE(d.Describe());
    for (int lesson : {1, 2, 4}) {
      const Verdict& v = lessons[lesson - 1].verdict;
      SCOPED_TRACE("lesson " + std::to_string(lesson));
      ASSERT_FALSE(v.over_three.empty());
      // The flashing speeds up to the end: its last stretch reaches it.
      EXPECT_GE(v.over_three.back().to, lessons[lesson - 1].length - kSecond);
      EXPECT_GT(v.peak_flashes, 20);
      EXPECT_GT(v.peak_at, lessons[lesson - 1].length - 2 * kSecond);
    }
    // The signal panel, 273 x 153, is 1.9 times the limit.
    for (int lesson : {1, 2}) {
      EXPECT_EQ(lessons[lesson - 1].verdict.field_area, 273 * 153);
      EXPECT_TRUE(lessons[lesson - 1].verdict.over_area_limit);
    }
    EXPECT_FALSE(lessons[0].verdict.red);
    EXPECT_TRUE(lessons[1].verdict.red);
    // Lesson 3's band flashes red at random, over the limit.
    EXPECT_TRUE(lessons[2].verdict.red);
    EXPECT_TRUE(lessons[2].verdict.over_area_limit);
    // Lesson 4's band, 40 px tall, is under the limit in any one field.
    EXPECT_EQ(lessons[3].verdict.field_area, 341 * 40);
    EXPECT_FALSE(lessons[3].verdict.over_area_limit);
    // Lesson 5's band moves and does not flash.
    EXPECT_TRUE(lessons[4].verdict.over_three.empty());
  }
}
