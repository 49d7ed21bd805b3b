// Several monitors: the class library counts from the primary monitor's
// top-left corner, wherever the window system puts that monitor, so the
// windows centred on the screen and the exercise screen are on the primary,
// and About is centred on all monitors together.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <ostream>

#include "QtDesktop.h"

// Rectangles and points as the failures print them.
void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}
void PrintTo(const QPoint& p, std::ostream* out) { *out << p.x() << "," << p.y(); }

namespace {

struct Arrangement {
  const char* what;
  QRect primary;
  QRect other;
};

// A laptop's primary beside a wider screen on its left, the same on the
// right, and a primary below the other monitor, so that both coordinates
// are mapped.
const Arrangement kArrangements[] = {
    {"primary on the right", {1920, 0, 1280, 1024}, {0, 0, 1920, 1080}},
    {"primary on the left", {0, 0, 1280, 1024}, {1280, 0, 1920, 1080}},
    {"primary below", {320, 1080, 1280, 1024}, {0, 0, 1920, 1080}},
};

// Set in the process that runs one arrangement: its index.
constexpr const char* kArrangementVariable = "ZORVELA_TEST_MONITORS";

// The offscreen platform adds its screens in the order of their names, and
// the first one added is the primary.
QByteArray OffscreenConfiguration(const Arrangement& a) {
  const auto screen = [](const char* name, QRect r) {
    return QJsonObject{{"name", name}, {"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
  };
  return QJsonDocument(QJsonObject{{"screens", QJsonArray{screen("1-primary", a.primary), screen("2-other", a.other)}}})
      .toJson();
}

// Where the client area of a window centred on `area` lies, in the window
// system's coordinates, for the outer size the window had when it was placed.
QPoint ClientCornerCentredOn(QRect area, QSize outer, TFormBorderStyle style) {
  const toolkit::FrameExtents f = toolkit::NominalFrame(style);
  return area.topLeft() +
         QPoint((area.width() - outer.width()) / 2 + f.left, (area.height() - outer.height()) / 2 + f.top);
}

QSize OuterSize(const TForm* form) { return {form->Width(), form->Height()}; }

// Runs in the process started for one arrangement.
void CheckWindowsOn(const Arrangement& a) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), a.primary) << "the offscreen platform's primary";
  const QRect span = a.primary.united(a.other);
  QScreen* primary = QGuiApplication::primaryScreen();

  // Pages and About shrink when they open, so the size they were centred
  // with is the one they had before.
  QSize placed;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([&] {
        EXPECT_EQ(Screen->Width(), a.primary.width());
        EXPECT_EQ(Screen->Height(), a.primary.height());
        EXPECT_EQ(QRect(Screen->DesktopLeft(), Screen->DesktopTop(), Screen->DesktopWidth(), Screen->DesktopHeight()),
                  span.translated(-a.primary.topLeft()))
            << "the desktop counted from the primary's corner";
        const QWidget* launcher = WidgetOf(Form2);
        EXPECT_EQ(launcher->geometry().topLeft(),
                  ClientCornerCentredOn(a.primary, OuterSize(Form2), Form2->BorderStyle()))
            << "the launcher centred on the primary";
        EXPECT_EQ(launcher->screen(), primary);
        placed = OuterSize(FormKurs1);
      })
      .Do([] { Click(Form2->SpeedButton1); })
      .WaitUntil("course page 1 shows", [] { return Shown(FormKurs1); })
      .Do([&] {
        EXPECT_EQ(WidgetOf(FormKurs1)->geometry().topLeft(),
                  ClientCornerCentredOn(a.primary, placed, FormKurs1->BorderStyle()))
            << "a page centred on the primary";
      })
      .Do([] { CloseWindow(FormKurs1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([&] { placed = OuterSize(FormAbout); })
      .Do([] { Click(Form2->SpeedButton9); })
      .WaitUntil("About shows", [] { return Shown(FormAbout); })
      .Do([&] {
        EXPECT_EQ(WidgetOf(FormAbout)->geometry().topLeft(),
                  ClientCornerCentredOn(span, placed, FormAbout->BorderStyle()))
            << "About centred on all monitors";
      })
      .Do([] { CloseWindow(FormAbout); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([&] {
        const QWidget* window = WidgetOf(Form1);
        EXPECT_EQ(window->geometry(), a.primary) << "the exercise screen covers the primary";
        EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
        EXPECT_EQ(window->screen(), primary);
      })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { Application->Dispatch([] { Form2->SetBounds(0, 0, Form2->Width(), Form2->Height()); }); })
      .WaitUntil("the launcher is at the primary's corner",
                 [&] {
                   const toolkit::FrameExtents f = toolkit::NominalFrame(Form2->BorderStyle());
                   return WidgetOf(Form2)->geometry().topLeft() == a.primary.topLeft() + QPoint(f.left, f.top);
                 })
      .Do([&] { EXPECT_EQ(WidgetOf(Form2)->screen(), primary); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// The offscreen platform reads its screens once, when the application
// starts: each arrangement runs in a process of its own, this test again.
TEST(QtMonitors, WindowsGoByThePrimaryWhereverItLies) {
  if (const char* index = std::getenv(kArrangementVariable)) {
    CheckWindowsOn(kArrangements[std::atoi(index)]);
    return;
  }
  const ::testing::TestInfo* me = ::testing::UnitTest::GetInstance()->current_test_info();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (std::size_t i = 0; i < std::size(kArrangements); ++i) {
    const Arrangement& a = kArrangements[i];
    SCOPED_TRACE(a.what);
    const QString configuration = folder.filePath(QString("monitors-%1.json").arg(i));
    QFile file(configuration);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(OffscreenConfiguration(a));
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration);
    environment.insert(kArrangementVariable, QString::number(i));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QString("--gtest_filter=%1.%2").arg(me->test_suite_name(), me->name())});
    ASSERT_TRUE(process.waitForFinished(30000)) << "the arrangement's run did not end";
    const QByteArray output = process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
  }
}

}  // namespace
