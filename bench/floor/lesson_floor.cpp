// The least work the platform needs for the lessons' pixels: one bare Qt
// window that paints the exercise screen's bars, stage, signal panel, words,
// slogans and counters as each lesson's ticks change them, on the lessons'
// own schedule, and measures every tick as the lesson benchmark measures the
// program's. It paints only the rectangles a tick changed, and each pixel of
// them once; a band that moves by less than its height is copied, not
// painted again. Of the program it uses only what decides the lessons' moves
// and sizes: the class library's random generator and rounding, and the Qt
// backend's choice of installed faces; none of its controls, windows or
// peers is linked.
// Usage: lesson_floor [--from-step N] [--freeze-after N] [lesson ...]
//   (default: all five; the options as for lesson_timing_bench)
#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <sys/timerfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "FloorStart.h"
#include "FontMapping.h"
#include "Graphics.h"
#include "PaintedPixels.h"
#include "PresentationFeedback.h"
#include "Random.h"
#include "ServerMarks.h"
#include "TickFigures.h"

namespace {

constexpr std::int64_t kNanosPerMs = 1'000'000;
constexpr int kBarHeight = 41;
constexpr int kLessonBarWidth = 161;
constexpr int kDesignStageWidth = 780;
constexpr int kDesignStageHeight = 620;

const QColor kBarColour(0x0E, 0x0E, 0x0E);
const QColor kWordGrey(0x33, 0x33, 0x33);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kSilver(192, 192, 192);

// The floor draws from the class library's generator (Random) as the lessons
// do, so that it makes the same moves in the same order; and it turns a size
// in points into pixels as the class library's fonts do.
int PointsToPixels(int points) { return MulDiv(points, kDesignPixelsPerInch, 72); }

// The faces the program draws its two designed faces with.
struct FontFace {
  bool verdana = false;  // else "MS Sans Serif"
  int pixels = 11;
  bool bold = false;
  auto operator<=>(const FontFace&) const = default;
};

// A face at one size, with the extents of the texts measured in it: a text
// is shaped once, not on every tick that resizes a label to it.
struct LoadedFont {
  explicit LoadedFont(const QFont& f) : font(f), metrics(f) {}
  QFont font;
  QFontMetrics metrics;
  QSize Extent(const QString& text) {
    auto it = extents.find(text);
    if (it == extents.end()) it = extents.insert(text, QSize(metrics.horizontalAdvance(text), metrics.height()));
    return *it;
  }

 private:
  QHash<QString, QSize> extents;
};

LoadedFont& Font(const FontFace& face) {
  static std::map<FontFace, std::unique_ptr<LoadedFont>> cache;
  auto& slot = cache[face];
  if (!slot) {
    QFont font;
    font.setFamilies(toolkit::qt::SubstituteFamilies(face.verdana ? "Verdana" : "MS Sans Serif"));
    font.setPixelSize(std::max(1, face.pixels));
    font.setBold(face.bold);
    slot = std::make_unique<LoadedFont>(font);
  }
  return *slot;
}

// One rectangle of the screen, in window coordinates.
struct Item {
  QRect rect;
  bool visible = true;
  bool filled = true;
  QColor fill;
  QString caption;
  FontFace font;
  QColor text;
  int text_flags = 0;
  bool operator==(const Item&) const = default;
};

// Stacking order, bottom first.
enum ItemId {
  kTopBar,
  kCloseButton,
  kBottomBar,
  kStepsDone,
  kStepsLeft,
  kStage,
  kWordTishina,
  kWordSmysl,
  kWordVredit,
  kWordKurit,
  kSloganLife,
  kSloganDecision,
  kSignal,
  kItemCount
};

class ExerciseScreen : public QWidget {
 public:
  ExerciseScreen() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    // Every pixel belongs to an opaque item: nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowTitle(QStringLiteral("Зорвела"));
  }

  std::array<Item, kItemCount> next;  // what the running tick changes

  // Hands the tick's changes to Qt: each changed item's old and new place.
  void Commit() {
    QRegion dirty;
    for (int i = 0; i < kItemCount; ++i) {
      if (next[i] == shown_[i]) continue;
      if (i == kSignal && ScrollsBy(shown_[i], next[i])) {
        // The topmost, opaque band moved up or down as it is: its pixels are
        // copied, and only the rows it uncovers are painted.
        const int dy = next[i].rect.top() - shown_[i].rect.top();
        const QRect swept = shown_[i].rect.united(next[i].rect);
        shown_[i] = next[i];
        scroll(0, dy, swept);
        continue;
      }
      if (shown_[i].visible) dirty += shown_[i].rect;
      if (next[i].visible) dirty += next[i].rect;
      shown_[i] = next[i];
    }
    if (!dirty.isEmpty()) update(dirty);
  }

 protected:
  static bool ScrollsBy(const Item& shown, const Item& next) {
    Item moved = shown;
    moved.rect.moveTop(next.rect.top());
    return shown.visible && shown.filled && moved == next &&
           std::abs(next.rect.top() - shown.rect.top()) < shown.rect.height();
  }

  void paintEvent(QPaintEvent* event) override {
    // Each item's share of the region: what no opaque item above it hides.
    std::array<QRegion, kItemCount> own;
    QRegion covered;
    for (int i = kItemCount - 1; i >= 0; --i) {
      const Item& item = shown_[i];
      if (!item.visible) continue;
      own[i] = event->region().intersected(item.rect).subtracted(covered);
      if (item.filled) covered += item.rect;
    }
    QPainter painter(this);
    for (int i = 0; i < kItemCount; ++i) {
      const Item& item = shown_[i];
      if (own[i].isEmpty()) continue;
      painter.setClipRegion(own[i]);
      if (item.filled) painter.fillRect(item.rect, item.fill);
      if (!item.caption.isEmpty()) {
        painter.setFont(Font(item.font).font);
        painter.setPen(item.text);
        painter.drawText(item.rect, item.text_flags, item.caption);
      }
    }
  }

 private:
  std::array<Item, kItemCount> shown_;
};

// The lessons' pattern, as the exercise screen runs it.
class Lessons {
 public:
  Lessons(ExerciseScreen& screen, QSize display) : screen_(screen), width_(display.width()), height_(display.height()) {
    window_text_ = QApplication::palette().color(QPalette::WindowText);
    BuildScreen();
  }

  int step_count = 0;

  // What the lesson buttons prepare before the lesson's timer starts.
  void Start(int lesson) {
    Item& signal = At(kSignal);
    if (lesson <= 2) {
      signal.rect.setSize({273, 153});
      if (lesson == 1) {
        signal.fill = kWhite;
        signal.caption.clear();
      }
    }
    signal.visible = true;
    screen_.Commit();
  }

  // One tick of `lesson`; returns the next interval, or 0 once it finished.
  int Tick(int lesson) {
    switch (lesson) {
      case 1: return Lesson1();
      case 2: return Lesson2();
      case 3: return Lesson3();
      case 4: return Lesson4();
      default: return Lesson5();
    }
  }

 private:
  Item& At(ItemId id) { return screen_.next[id]; }
  int StageTop() const { return kBarHeight; }
  int StageHeight() const { return height_ - 2 * kBarHeight; }

  // A label sizes itself to its text; its left and top edges stay.
  void FitText(Item& label) {
    label.rect.setSize(Font(label.font).Extent(label.caption.isEmpty() ? QStringLiteral(" ") : label.caption));
  }

  // An unanchored control keeps its design centre's proportional place on the
  // stage, placed with its designed size.
  QPoint StagePlace(int centre_x, int centre_y, int width, int height) const {
    return {MulDiv(centre_x, width_, kDesignStageWidth) - width / 2,
            StageTop() + MulDiv(centre_y, StageHeight(), kDesignStageHeight) - height / 2};
  }

  void BuildScreen() {
    const FontFace sans11{false, 11, false};
    for (Item& item : screen_.next) item.visible = false;
    At(kTopBar) = {QRect(0, 0, width_, kBarHeight), true, true, kBarColour, {}, sans11, {}, 0};
    At(kCloseButton) = {QRect(width_ - 65, 8, 47, 22), true, false, {}, QStringLiteral("X"), {false, 16, true},
                        kSilver, Qt::AlignCenter | Qt::TextSingleLine};
    At(kBottomBar) = {QRect(0, height_ - kBarHeight, width_, kBarHeight), true, true, kBarColour, {}, sans11, {}, 0};
    const int counter_top = height_ - kBarHeight + 8;
    for (auto [id, left] : {std::pair{kStepsDone, width_ - 64}, std::pair{kStepsLeft, width_ - 134}}) {
      Item& counter = At(id);
      counter = {QRect(left, counter_top, 0, 0), true, true, kBarColour, QStringLiteral("0"), {false, 16, false},
                 kWordGrey, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine};
      FitText(counter);
    }
    At(kStage) = {QRect(0, StageTop(), width_, StageHeight()), true, true, kBlack, {}, sans11, {}, 0};

    const struct {
      ItemId id;
      const char* caption;
      int centre_x, centre_y, width, height;
    } words[] = {{kWordTishina, "Тишина", 201, 241, 94, 29},
                 {kWordSmysl, "Смысл", 502, 241, 79, 29},
                 {kWordVredit, "Вредить", 356, 123, 98, 29},
                 {kWordKurit, "Курить", 349, 342, 81, 29}};
    for (const auto& w : words)
      At(w.id) = {QRect(StagePlace(w.centre_x, w.centre_y, w.width, w.height), QSize(w.width, w.height)), false,
                  true, kBlack, QString::fromUtf8(w.caption), {false, 24, false}, kWordGrey,
                  Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine};

    const int slogan_flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    At(kSloganLife) = {QRect(48, StageTop() + 552, 159, 29), false, true, kBlack, QStringLiteral("ЖИЗНЬ ОДНА"),
                       {false, 24, false}, kWhite, slogan_flags};
    At(kSloganDecision) = {QRect(520, StageTop() + 512, 244, 29), false, true, kBlack,
                           QStringLiteral("РЕШЕНИЕ ПРИНЯТО"), {false, 24, false}, kWhite, slogan_flags};
    At(kSignal) = {QRect(StagePlace(361, 239, 273, 153), QSize(273, 153)), false, true, kRed,
                   QStringLiteral("КУРИМ?"), {true, 48, true}, window_text_, Qt::AlignCenter | Qt::TextSingleLine};
    screen_.Commit();
  }

  void ShowCounters() {
    SetCaption(kStepsDone, QString::number(step_count));
    SetCaption(kStepsLeft, QString::number(kStepLimit - step_count));
  }

  void SetCaption(ItemId id, const QString& caption) {
    Item& item = At(id);
    if (item.caption == caption) return;
    item.caption = caption;
    FitText(item);
  }

  void Finish(bool hide_words) {
    At(kSignal).visible = false;
    if (hide_words)
      for (ItemId id : {kWordTishina, kWordSmysl, kWordVredit, kWordKurit}) At(id).visible = false;
    // The lesson bar comes back and the stage, with what lies on it, moves
    // right by its width.
    for (ItemId id : {kSloganLife, kSloganDecision}) At(id).rect.translate(kLessonBarWidth, 0);
  }

  // The band: the signal panel stretched to the stage's width.
  void Band(int top, int height) { At(kSignal).rect = QRect(0, StageTop() + top, width_, height); }

  int Lesson1() {
    const int interval = kStepLimit - step_count;
    if (interval == 10) {
      Finish(true);
      return 0;
    }
    Item& signal = At(kSignal);
    if (signal.fill == kBlack) {
      signal.fill = kWhite;
      ++step_count;
      ShowCounters();
    } else {
      signal.fill = kBlack;
    }
    const std::pair<ItemId, int> words[] = {
        {kWordKurit, 100}, {kWordSmysl, 150}, {kWordVredit, 200}, {kWordTishina, 300}};
    for (auto [id, threshold] : words) {
      Item& word = At(id);
      word.visible = true;
      word.text = word.text == kBlack && step_count >= threshold ? kWordGrey : kBlack;
      FitText(word);
    }
    return interval;
  }

  int Lesson2() {
    const int interval = kStepLimit - step_count;
    if (interval == 10) {
      Finish(false);
      return 0;
    }
    Item& signal = At(kSignal);
    if (signal.fill == kRed) {
      signal.fill = step_count >= 100 ? kWhite : kBlack;
      if (step_count >= 200) signal.text = kRed;
      if (step_count >= 300) {
        signal.fill = kBlack;
        signal.caption = QStringLiteral("ГУБИМ!");
      }
      ++step_count;
      ShowCounters();
    } else {
      signal.fill = kRed;
    }
    return interval;
  }

  int Lesson3() {
    const int s = step_count;
    const int interval = Random(450) + 1;
    Item& signal = At(kSignal);
    Band(signal.rect.top() - StageTop(), s);
    if (s == 450) {
      Finish(false);
      return 0;
    }
    if (signal.fill != kRed) {
      signal.fill = kRed;
      return interval;
    }
    signal.fill = s >= 300 ? kBlack : s >= 100 ? kWhite : kBlack;
    if (s >= 200) signal.text = kRed;
    if (s >= 300)
      signal.caption = QStringLiteral("ГУБИМ!");
    else if (s > 138)
      signal.caption = QStringLiteral("БРОСЬ БРОСЬ БРОСЬ БРОСЬ БРОСЬ");
    else if (s > 135)
      signal.caption = QStringLiteral("БРОСЬ БРОСЬ БРОСЬ БРОСЬ");
    else if (s > 132)
      signal.caption = QStringLiteral("БРОСЬ БРОСЬ БРОСЬ");
    else if (s >= 130)
      signal.caption = QStringLiteral("БРОСЬ БРОСЬ");
    else if (s >= 120)
      signal.caption = QStringLiteral("ВОЗЬМИ СИГАРЕТУ");
    else if (s >= 100)
      signal.caption = QStringLiteral("ПРОДОЛЖАЕМ КУРИТЬ");
    if (s >= 300) signal.font.pixels = PointsToPixels(Random(100) + 1);
    ++step_count;
    ShowCounters();
    return interval;
  }

  int Lesson4() {
    const int s = step_count;
    const int interval = kStepLimit - step_count;
    Item& signal = At(kSignal);
    signal.caption = QStringLiteral("ЦЕЛЬ - ЖИТЬ");
    Band(Random(height_), 40);
    if (s == 450) {
      Finish(false);
      return 0;
    }
    if (signal.fill != kWhite) {
      signal.fill = kWhite;
    } else {
      signal.fill = kBlack;
      ++step_count;
      ShowCounters();
    }
    return interval;
  }

  int Lesson5() {
    At(kSignal).caption = QStringLiteral("ЗОРВЕЛА");
    Band(step_count, 40);
    ++step_count;
    for (ItemId id : {kSloganLife, kSloganDecision}) {
      Item& slogan = At(id);
      slogan.visible = true;
      const int top = Random(height_);
      const int left = Random(width_);
      slogan.rect.moveTo(left, StageTop() + top);
      slogan.font.pixels = PointsToPixels(Random(30) + 1);
      FitText(slogan);
    }
    SetCaption(kStepsDone, QString::number(step_count));
    if (step_count >= height_ + 200) {
      Finish(false);
      return 0;
    }
    return 50;
  }

  static constexpr int kStepLimit = 450;
  ExerciseScreen& screen_;
  const int width_;
  const int height_;
  QColor window_text_;
};

// Wakes at exact deadlines, as the program's timers do: a timerfd armed with
// an absolute monotonic time, watched by the event loop.
class DeadlineClock {
 public:
  DeadlineClock() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "timerfd_create");
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  }
  ~DeadlineClock() {
    notifier_.reset();
    close(fd_);
  }
  QSocketNotifier& Notifier() { return *notifier_; }

  void WakeAt(std::int64_t deadline) {
    itimerspec setting{};
    setting.it_value.tv_sec = static_cast<time_t>(deadline / 1'000'000'000);
    setting.it_value.tv_nsec = static_cast<long>(deadline % 1'000'000'000);
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &setting, nullptr);
  }
  void Acknowledge() {
    std::uint64_t expirations = 0;
    const ssize_t got = read(fd_, &expirations, sizeof expirations);
    (void)got;
  }

 private:
  int fd_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Each lesson runs on a new exercise screen, as the launcher opens one.
bench::TickFigures RunLesson(int lesson, int from_step, std::size_t freeze_after, QSize display,
                             DeadlineClock& clock) {
  bench::TickFigures figures;
  figures.lesson = lesson;
  bench::PaintedPixels painted_pixels;
  bench::LessonPresentation presentation;
  ExerciseScreen screen;
  screen.setGeometry(0, 0, display.width(), display.height());
  screen.setFixedSize(display);
  Lessons lessons(screen, display);
  QEventLoop loop;
  screen.show();
  lessons.step_count = from_step;
  lessons.Start(lesson);

  std::int64_t deadline = 0;
  std::int64_t period = bench::FirstIntervalMs(lesson) * kNanosPerMs;
  auto connection = QObject::connect(&clock.Notifier(), &QSocketNotifier::activated, [&] {
    clock.Acknowledge();
    const bench::TickStart start = bench::TickStart::Now();
    const std::int64_t delivered = bench::MonotonicNanos();
    if (delivered < deadline) {
      clock.WakeAt(deadline);
      return;
    }
    // A tick late by more than its period comes once, at its latest deadline.
    const std::int64_t nominal = deadline + ((delivered - deadline) / period) * period;
    presentation.BeginTick(screen.windowHandle(), nominal, delivered);
    const int next_interval = lessons.Tick(lesson);
    screen.Commit();
    const std::int64_t handled = bench::MonotonicNanos();
    // The closing tick draws the finished screen before the window goes, as
    // the program's draws its side panels back: the lesson's last phase, a
    // millisecond long, is then passed over by a frame in both, not shown by
    // the floor alone for want of a later commit.
    QCoreApplication::sendPostedEvents(&screen, QEvent::UpdateRequest);
    const bench::PaintedPixels::Count painted = painted_pixels.Take();
    presentation.EndTick(painted.pixels > 0, next_interval * kNanosPerMs);
    const std::int64_t done = bench::MonotonicNanos();
    figures.Record(nominal, delivered, handled, done, start, next_interval);
    figures.RecordPainted(painted.pixels, painted.paints);
    if (next_interval == 0) {
      screen.hide();
      loop.quit();
      return;
    }
    if (figures.work_ms.size() == freeze_after) return;
    period = static_cast<std::int64_t>(next_interval) * kNanosPerMs;
    deadline = nominal + period;
    clock.WakeAt(deadline);
  });
  // The program's screen is drawn whole twice before its lesson's first
  // tick: as it opens, and as the lesson's start widens its stage. The second
  // frame also leaves its window the second buffer its ticks then draw into
  // while the compositor holds the first; without it the floor's first ticks
  // would each make one, and at 3840x2160 run late by a period or more.
  QTimer::singleShot(250, &screen, qOverload<>(&QWidget::update));
  // The program's benchmark gives its screen half a second to appear before
  // the lesson starts.
  QTimer::singleShot(500, [&] {
    deadline = bench::MonotonicNanos() + period;
    clock.WakeAt(deadline);
  });
  loop.exec();
  QObject::disconnect(connection);
  presentation.Print("floor", lesson);
  return figures;
}

// One line of what a tick leaves on the screen: the interval it set (0 once
// the lesson is over, "-" before the first tick), the signal panel, the four
// words, the two slogans and the counters; in the same words as the test that
// holds the floors in step with the program writes the program's.
std::string Describe(const std::array<Item, kItemCount>& items, int interval) {
  const auto colour = [](const QColor& c) { return QString::asprintf("%02x%02x%02x", c.red(), c.green(), c.blue()); };
  QString line = QStringLiteral("interval=") + (interval < 0 ? QStringLiteral("-") : QString::number(interval));
  const Item& signal = items[kSignal];
  line += QStringLiteral(" signal=");
  if (signal.visible)
    line += QString::asprintf("%d,%d,%d,%d,", signal.rect.x(), signal.rect.y(), signal.rect.width(),
                              signal.rect.height()) +
            colour(signal.fill) + "," + signal.caption + "," + colour(signal.text) + "," +
            QString::number(signal.font.pixels);
  else
    line += QStringLiteral("hidden");
  for (ItemId id : {kWordKurit, kWordSmysl, kWordVredit, kWordTishina})
    line += QStringLiteral(" word=") + (items[id].visible ? colour(items[id].text) : QStringLiteral("hidden"));
  for (ItemId id : {kSloganLife, kSloganDecision}) {
    const Item& slogan = items[id];
    line += QStringLiteral(" slogan=") +
            (slogan.visible ? QString::asprintf("%d,%d,%d", slogan.rect.x(), slogan.rect.y(), slogan.font.pixels)
                            : QStringLiteral("hidden"));
  }
  line += QStringLiteral(" done=") + items[kStepsDone].caption + QStringLiteral(" left=") + items[kStepsLeft].caption;
  return line.toStdString();
}

// The lesson's ticks one after another, without a clock or a window on the
// screen: one line a tick, from the start on.
void RecordLesson(int lesson, QSize display) {
  ExerciseScreen screen;
  Lessons lessons(screen, display);
  lessons.Start(lesson);
  std::printf("%s\n", Describe(screen.next, -1).c_str());
  for (;;) {
    const int next_interval = lessons.Tick(lesson);
    screen.Commit();
    std::printf("%s\n", Describe(screen.next, next_interval).c_str());
    if (next_interval == 0) break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> app = bench::StartFloor(argc, argv);
  // lesson_floor --record LESSON: the lesson's ticks, for the test.
  if (argc == 3 && std::strcmp(argv[1], "--record") == 0) {
    const int lesson = std::atoi(argv[2]);
    if (lesson < 1 || lesson > 5) return 2;
    RecordLesson(lesson, {1024, 768});
    return 0;
  }
  bench::InstallServerMarks();
  int from_step = 0;
  std::size_t freeze_after = 0;
  std::vector<int> chosen;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from-step") == 0 && i + 1 < argc)
      from_step = std::clamp(std::atoi(argv[++i]), 0, 440);
    else if (std::strcmp(argv[i], "--freeze-after") == 0 && i + 1 < argc)
      freeze_after = static_cast<std::size_t>(std::max(1, std::atoi(argv[++i])));
    else if (const int n = std::atoi(argv[i]); n >= 1 && n <= 5)
      chosen.push_back(n);
  }
  if (chosen.empty()) chosen = {1, 2, 3, 4, 5};

  const QSize display = QGuiApplication::primaryScreen()->geometry().size();
  std::printf("display %dx%d\n", display.width(), display.height());
  DeadlineClock clock;
  for (int lesson : chosen) {
    const bench::TickFigures figures = RunLesson(lesson, from_step, freeze_after, display, clock);
    figures.Print("floor");
    // The program's benchmark shows its launcher between lessons.
    QEventLoop pause;
    QTimer::singleShot(200, &pause, &QEventLoop::quit);
    pause.exec();
  }
  return 0;
}
