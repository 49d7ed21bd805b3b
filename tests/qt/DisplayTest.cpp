// The display: text measures, font faces, and a start without one.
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

TEST(QtProgram, WithoutADisplayTellsHowToRunIt) {
  const QString program = QCoreApplication::applicationDirPath() + "/../zorvela";
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
  QProcess process;
  process.setProcessEnvironment(QProcessEnvironment());
  process.start(program, {});
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitCode(), 1);
  // Named as it was started, so that the hint works for an installed program too.
  EXPECT_TRUE(process.readAllStandardError().contains(("xvfb-run -a " + program).toUtf8()));
}

}  // namespace
