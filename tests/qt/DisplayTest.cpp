// The display: text measures, font faces, and a start without one.
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "QtDesktop.h"

namespace {

TEST(QtDisplay, TextExtentFollowsTheTextAndTheFont) {
  TFont font;
  const TSize one = backend->TextExtent(font, "Старт");
  const TSize two = backend->TextExtent(font, "СтартСтарт");
  EXPECT_GT(one.cx, 0);
  EXPECT_NEAR(two.cx, 2 * one.cx, 2);
  EXPECT_EQ(two.cy, one.cy);
  TFont big;
  big.SetHeight(-48);
  EXPECT_GT(backend->TextExtent(big, "Старт").cy, 3 * one.cy);
  TFont bold;
  bold.SetStyle(fsBold);
  EXPECT_GT(backend->TextExtent(bold, "Старт").cx, one.cx);
}

// Measures are kept per face and text, and a face keeps a bounded number of
// texts: every measure, first or repeated, in any order, is the face's own.
TEST(QtDisplay, ARepeatedMeasureIsTheFacesOwn) {
  std::vector<std::string> texts = {"ЖИЗНЬ ОДНА", "РЕШЕНИЕ ПРИНЯТО", ""};
  for (int n = 0; n < 100; ++n) texts.push_back(std::to_string(n * 37));
  for (int pass = 0; pass < 2; ++pass)
    for (int points : {1, 8, 17, 30})
      for (const std::string& text : texts) {
        TFont font;
        font.SetSize(points);
        const QFontMetrics metrics(toolkit::qt::MapFont(font));
        const TSize extent = backend->TextExtent(font, text);
        ASSERT_EQ(extent.cx, metrics.horizontalAdvance(QString::fromStdString(text))) << points << " pt: " << text;
        ASSERT_EQ(extent.cy, metrics.height()) << points << " pt";
      }
}

// Numbers, the counters' texts, are measured by adding up their digits where
// the face lets them be: what that gives must be Qt's own shaping, to the
// pixel, in every face the layouts use and at every size the lessons and the
// denser displays set, whatever the number's length.
TEST(QtDisplay, ANumberMeasuresAsQtShapesIt) {
  std::vector<std::string> numbers = {"00", "0001", "1111111111", "98765432109876543210", "4444444444444444444444"};
  for (int n = 0; n <= 1200; n += (n < 200 ? 1 : 7)) numbers.push_back(std::to_string(n));
  for (const char* name : {"MS Sans Serif", "Verdana", "Courier New"})
    for (const TFontStyles style : {TFontStyles{}, TFontStyles{fsBold}})
      for (const int pixels : {1, 8, 11, 13, 16, 24, 32, 48, 96}) {
        TFont font;
        font.SetName(name);
        font.SetStyle(style);
        font.SetHeight(-pixels);
        const QFontMetrics metrics(toolkit::qt::MapFont(font));
        for (const std::string& number : numbers) {
          const TSize extent = backend->TextExtent(font, number);
          ASSERT_EQ(extent.cx, metrics.horizontalAdvance(QString::fromStdString(number)))
              << name << (style ? " bold " : " ") << pixels << " px: " << number;
          ASSERT_EQ(extent.cy, metrics.height());
        }
      }
}

TEST(QtDisplay, DesignedFacesAreDrawnInInstalledFacesWithCyrillic) {
  for (const char* designed : {"MS Sans Serif", "Verdana"}) {
    SCOPED_TRACE(designed);
    TFont font;
    font.SetName(designed);
    font.SetHeight(-13);
    const QFontInfo drawn(toolkit::qt::MapFont(font));
    EXPECT_NE(drawn.family(), QString::fromLatin1(designed));
    EXPECT_TRUE(QFontDatabase::writingSystems(drawn.family()).contains(QFontDatabase::Cyrillic)) << drawn.family().toStdString();
    EXPECT_EQ(drawn.pixelSize(), 13);
  }
}

// The program built next to the tests, or an empty string.
QString ProgramPath() {
  const QString program = QCoreApplication::applicationDirPath() + "/../zorvela";
  return QFileInfo::exists(program) ? program : QString();
}

// How a start of the program in `environment` ended.
struct Ended {
  bool finished = false;
  bool normal_exit = false;
  int code = -1;
  QString error;  // what it wrote to standard error
};

Ended RunProgram(const QString& program, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, {});
  Ended ended;
  ended.finished = process.waitForFinished(10000);
  ended.normal_exit = process.exitStatus() == QProcess::NormalExit;
  ended.code = process.exitCode();
  ended.error = QString::fromUtf8(process.readAllStandardError());
  return ended;
}

// Without a display: one line that says how to run it on a virtual one, in a
// command that works here, xvfb-run installed or not.
TEST(QtProgram, WithoutADisplayTellsHowToRunIt) {
  const QString program = ProgramPath();
  if (program.isEmpty()) GTEST_SKIP() << "the program is not built next to the tests";
  const QString xvfb_run = QStandardPaths::findExecutable("xvfb-run");
  ASSERT_FALSE(xvfb_run.isEmpty()) << "no xvfb-run here (Debian's xvfb)";
  const QTemporaryDir empty;
  struct Case {
    const char* what;
    QString path;
    bool install_first;
  };
  const Case cases[] = {
      {"xvfb-run on the PATH", QFileInfo(xvfb_run).path(), false},
      {"a fresh machine", empty.path(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment environment;
    environment.insert("PATH", c.path);
    const Ended ended = RunProgram(program, environment);
    ASSERT_TRUE(ended.finished);
    EXPECT_TRUE(ended.normal_exit);
    EXPECT_EQ(ended.code, 1);
    const QString& error = ended.error;
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith("zorvela: no display found")) << error.toStdString();
    // Named as it was started, so that the hint works for an installed program too.
    EXPECT_TRUE(error.contains("xvfb-run -a " + program)) << error.toStdString();
    EXPECT_EQ(error.contains("apt-get install xvfb"), c.install_first) << error.toStdString();
  }
}

// A platform that is not installed, however QT_QPA_PLATFORM names it: one
// line naming it and the installed ones, and exit code 1, never Qt's abort.
TEST(QtProgram, APlatformNotInstalledIsNamedInOneLine) {
  const QString program = ProgramPath();
  if (program.isEmpty()) GTEST_SKIP() << "the program is not built next to the tests";
  for (const char* platform : {"bogus", "bogus:size=800x600", "bogus;nowhere:fontconfig", ";"}) {
    SCOPED_TRACE(platform);
    QProcessEnvironment environment;
    environment.insert("QT_QPA_PLATFORM", platform);
    environment.insert("DISPLAY", ":0");
    const Ended ended = RunProgram(program, environment);
    ASSERT_TRUE(ended.finished);
    EXPECT_TRUE(ended.normal_exit) << "the program crashed or aborted";
    EXPECT_EQ(ended.code, 1);
    const QString& error = ended.error;
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QString("zorvela: no display platform named by QT_QPA_PLATFORM=") + platform +
                                 " is installed"))
        << error.toStdString();
    EXPECT_TRUE(error.contains("offscreen") && error.contains("xcb")) << error.toStdString();
  }
}

// A display named but not there (no X server at DISPLAY, no compositor at
// WAYLAND_DISPLAY): one line that says so and exit code 1, never Qt's abort.
TEST(QtProgram, WithADisplayThatDoesNotAnswerSaysSoInOneLine) {
  const QString program = ProgramPath();
  if (program.isEmpty()) GTEST_SKIP() << "the program is not built next to the tests";
  QString free_display;
  for (int n = 150; n < 250 && free_display.isEmpty(); ++n)
    if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)) && !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)))
      free_display = QString(":%1").arg(n);
  ASSERT_FALSE(free_display.isEmpty());
  const QString runtime = QDir::tempPath();
  struct Case {
    const char* what;
    QStringList environment;
    const char* names;
  };
  const Case cases[] = {
      {"X11", {"DISPLAY=" + free_display}, "DISPLAY="},
      {"Wayland", {"WAYLAND_DISPLAY=zorvela-nowhere", "XDG_RUNTIME_DIR=" + runtime}, "WAYLAND_DISPLAY=zorvela-nowhere"},
      {"Wayland without a runtime folder", {"WAYLAND_DISPLAY=zorvela-nowhere"}, "WAYLAND_DISPLAY=zorvela-nowhere"},
      {"both", {"DISPLAY=" + free_display, "WAYLAND_DISPLAY=zorvela-nowhere", "XDG_RUNTIME_DIR=" + runtime}, "DISPLAY="},
      // Qt reads the name in any case, and passes over platforms it has not.
      {"X11 asked for in capitals, with options", {"DISPLAY=" + free_display, "QT_QPA_PLATFORM=XCB:nocursor"}, "DISPLAY="},
      {"X11 after a platform not installed", {"DISPLAY=" + free_display, "QT_QPA_PLATFORM=bogus;xcb"}, "DISPLAY="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment environment;
    for (const QString& pair : c.environment) environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
    const Ended ended = RunProgram(program, environment);
    ASSERT_TRUE(ended.finished);
    EXPECT_TRUE(ended.normal_exit) << "the program crashed or aborted";
    EXPECT_EQ(ended.code, 1);
    const QString& error = ended.error;
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith("zorvela: cannot open a display")) << error.toStdString();
    EXPECT_TRUE(error.contains(c.names)) << error.toStdString();
  }
}

}  // namespace
