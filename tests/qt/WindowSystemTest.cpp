// What the window system and a screen reader are told, on real widgets: the
// launcher is the one task window, the windows it opens are transient for
// it, the exercise screen is in the full-screen state, and the painted
// controls have their roles, names and press.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QIcon>
#include <QWindow>

#include "Images.h"
#include "QtDesktop.h"
#include "Resources.h"

namespace {

QWindow* WindowOf(const TForm* form) { return WidgetOf(form)->windowHandle(); }

QAccessibleInterface* AccessibleOf(const TControl* control) {
  return QAccessible::queryAccessibleInterface(WidgetOf(control));
}

TEST(QtWindowSystem, TheLauncherIsTheTaskWindowAndWhatItOpensStaysWithIt) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        EXPECT_EQ(WidgetOf(Form2)->windowType(), Qt::Window);
        EXPECT_EQ(WindowOf(Form2)->transientParent(), nullptr);
      })
      .Do([] { Click(Form2->SpeedButton1); })
      .WaitUntil("course page 1 shows", [] { return Shown(FormKurs1); })
      .Do([] {
        EXPECT_EQ(WidgetOf(FormKurs1)->windowType(), Qt::Dialog);
        EXPECT_EQ(WindowOf(FormKurs1)->transientParent(), WindowOf(Form2));
        EXPECT_FALSE(WidgetOf(FormKurs1)->windowState() & Qt::WindowFullScreen);
      })
      .Do([] { CloseWindow(FormKurs1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([] {
        EXPECT_EQ(WindowOf(Form1)->transientParent(), WindowOf(Form2));
        EXPECT_TRUE(WidgetOf(Form1)->windowState() & Qt::WindowFullScreen);
      })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// How many pixels of the icon at the picture's size differ from the picture.
int PixelsUnlike(const QIcon& icon, const TRasterImage& picture) {
  const QImage shown =
      icon.pixmap(QSize(picture.width, picture.height), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
  if (shown.size() != QSize(picture.width, picture.height)) return picture.width * picture.height;
  int unlike = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) unlike += shown.pixel(x, y) != picture.Pixel(x, y);
  return unlike;
}

// Title bars and taskbars take the icon small, window switchers large: every
// size is there, at 32 x 32 the program's own 16-colour icon, at the others
// the rendering drawn for that size rather than a scaled copy.
TEST(QtWindowSystem, TheWindowIconComesAtEverySizeWithTheProgramsOwnAt32) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        const QIcon icon = QApplication::windowIcon();
        const QList<QSize> sizes = {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
        EXPECT_EQ(icon.availableSizes(), sizes);
        EXPECT_EQ(WidgetOf(Form2)->windowIcon().availableSizes(), sizes) << "the launcher's own icon";

        std::vector<TRasterImage> drawn = toolkit::DecodeIcoImages(toolkit::ResourceData("icon/window_sizes.ico"));
        drawn.push_back(toolkit::DecodeIco(toolkit::ResourceData("icon/mainicon.ico")));
        for (const TRasterImage& picture : drawn) EXPECT_EQ(PixelsUnlike(icon, picture), 0) << picture.width;
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(QtAccessibility, ButtonsLabelsAndCountersHaveRolesNamesAndThePressOfTheMouse) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        QAccessibleInterface* start = AccessibleOf(Form2->SpeedButton10);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->role(), QAccessible::Button);
        EXPECT_EQ(start->text(QAccessible::Name), QStringLiteral("Старт"));
        ASSERT_NE(start->actionInterface(), nullptr);
        EXPECT_TRUE(start->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QAccessibleInterface* title = AccessibleOf(Form2->Label1);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->role(), QAccessible::StaticText);
        EXPECT_EQ(title->text(QAccessible::Name), QString::fromStdString(Form2->Label1->Caption()));
        // The press goes through the class library as a click does.
        start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([] {
        QAccessibleInterface* done = AccessibleOf(Form1->Label1);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->role(), QAccessible::StaticText);
        EXPECT_EQ(done->text(QAccessible::Name), QStringLiteral("0"));
        QAccessibleInterface* close = AccessibleOf(Form1->SpeedButton1);
        ASSERT_NE(close, nullptr);
        close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled() && !Form1->Visible(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
