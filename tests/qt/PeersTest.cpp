// How the widgets mirror the class library's controls and report input to
// them.
#include "QtDesktop.h"

namespace {

// Drives the launcher and the exercise screen and compares the toolkit's controls with the widgets
// that stand for them. Changes are made inside Application->Dispatch, as a handler would make
// them, and the widgets are to follow when it returns. From there the tests go on to stacking and
// cursors on the stage, to how little is painted when a band moves, and to a flat button's edges
// under simulated pointer input. Each test queues its steps in a Script, and the closing Run()
// must return 0; three of them open the exercise screen from the launcher and go back before
// closing it.
TEST(QtPeers, MirrorTheToolkitStateOnceTheHandlerReturns) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> mirrored;
  };
  const Case cases[] = {
      {"a panel shown with new bounds",
       [] {
         // The cases share one exercise screen and nothing is reset between them: the colour case
         // below needs the panel that this one makes visible.
         Form1->Panel6->SetBounds(10, 20, 100, 50);
         Form1->Panel6->SetVisible(true);
       },
       [] { return Shown(Form1->Panel6) && WidgetOf(Form1->Panel6)->geometry() == QRect(10, 20, 100, 50); }},
      {"a panel in a new colour", [] { Form1->Panel6->SetColor(clWhite); },
       [] { return ColourAt(Snapshot(Form1), CentreOf(Form1->Panel6), {255, 255, 255}); }},
      {"a panel's caption in its font colour",
       [] {
         // The case before left the panel white. On black, the caption is the only source of red.
         Form1->Panel6->SetColor(clBlack);
         Form1->Panel6->Font().SetColor(clRed);
         Form1->Panel6->Font().SetHeight(-20);
         Form1->Panel6->SetCaption("ГУБИМ!");
       },
       [] {
         // Red above 200 with green below 60 rules out both the black ground and the earlier white
         // one, whose green is 255.
         return CountPixels(Snapshot(Form1), OnForm(Form1->Panel6),
                            [](QColor c) { return c.red() > 200 && c.green() < 60; }) > 20;
       }},
      {"a hidden bar leaves its room to the stage", [] { Form1->PanelLeft->SetVisible(false); },
       [] { return !Shown(Form1->PanelLeft) && WidgetOf(Form1->Panel5)->geometry().left() == 0; }},
      {"a label sized to its new caption", [] { Form1->Label1->SetCaption("123456"); },
       [] { return WidgetOf(Form1->Label1)->geometry() == RectOf(Form1->Label1); }},
      {"a window of its own shows the arrow by default", [] { Form1->Panel5->SetCursor(TCursor::crDefault); },
       [] { return WidgetOf(Form1->Panel5)->cursor().shape() == Qt::ArrowCursor; }},
  };

  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); });
  for (const Case& c : cases)
    script.Do([&c] {
      SCOPED_TRACE(c.what);
      Application->Dispatch([&c] {
        c.change();
        // This also shows that the condition does not hold beforehand, so the check after Dispatch
        // cannot pass by accident. For the label it means that the control has its new size at
        // once while the widget still has the old one.
        EXPECT_FALSE(c.mirrored()) << "shown before the handler returned";
      });
      // No turn of the event loop lies between Dispatch and this check, so Dispatch itself has to
      // bring the widgets up to date.
      EXPECT_TRUE(c.mirrored());
    });
  script.Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(QtPeers, StageShowsItsCursorOverLabelsAndKeepsWindowsAboveThem) {
  TLabel* late_label = nullptr;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([&late_label] {
        EXPECT_EQ(WidgetOf(Form1->Panel5)->cursor().shape(), Qt::ForbiddenCursor);
        EXPECT_TRUE(WidgetOf(Form1->Capt_life)->testAttribute(Qt::WA_TransparentForMouseEvents))
            << "the stage's cursor shows over its labels";
        Application->Dispatch([&late_label] {
          Form1->Panel6->SetBounds(100, 100, 200, 100);
          Form1->Panel6->SetColor(clRed);
          Form1->Panel6->SetVisible(true);
          // A label made after the signal panel, lying half under it.
          late_label = new TLabel(Form1);
          late_label->SetParent(Form1->Panel5);
          late_label->SetAutoSize(false);
          late_label->SetColor(clWhite);
          late_label->SetBounds(50, 120, 100, 40);
        });
        const QImage image = Snapshot(Form1);
        const QPoint stage = OnForm(Form1->Panel5).topLeft();
        // In the stage's coordinates the panel covers x 100 to 299 and the label x 50 to 149. At y
        // 140, which both cover, x 75 is label alone and x 125 is where they overlap.
        EXPECT_TRUE(ColourAt(image, stage + QPoint(75, 140), {255, 255, 255})) << "the label beside the panel";
        EXPECT_TRUE(ColourAt(image, stage + QPoint(125, 140), {255, 0, 0})) << "the panel over the label";
        delete late_label;
        EXPECT_EQ(WidgetOf(late_label), nullptr);
      })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// Paints what the last handler changed, as the next turn of the loop would.
void PaintWhatIsDue() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

// Records the region each paint of a widget covers.
class PaintedRegion : public QObject {
 public:
  // Qt drops an event filter when its object is destroyed, so a recorder may be a local that goes
  // before the widget does.
  explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
  // The union of all paints seen so far, in the widget's own coordinates.
  QRegion region;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    // False passes the event on; true would keep the widget from painting at all.
    return false;
  }
};

// A band that moves as it is by less than its height has its pixels copied on
// the screen, whatever else the handler changed under it: only what the
// labels beneath it changed is painted again.
TEST(QtPeers, ABandMovedUnchangedIsCopiedNotPaintedAgain) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([] {
        Application->Dispatch([] {
          Form1->Panel6->SetBounds(0, 200, Form1->Panel5->Width(), 40);
          Form1->Panel6->SetCaption("ЗОРВЕЛА");
          Form1->Panel6->SetVisible(true);
          Form1->Capt_life->SetBounds(100, 190, 120, 30);
          Form1->Capt_life->SetVisible(true);
        });
      })
      .Do([] {
        // The set-up's own painting has to be over before the recorder is attached, or the band's
        // first full paint would count as part of the move.
        PaintWhatIsDue();
        QWidget* band = WidgetOf(Form1->Panel6);
        PaintedRegion painted(band);
        // Taken before the move, because OnForm gives the place the label has at the time of the
        // call.
        const QRect label_before = OnForm(Form1->Capt_life);
        // The label is changed first and moves under the band: its old and
        // new places are to be painted when the band moves.
        Application->Dispatch([] {
          Form1->Capt_life->SetTop(215);
          // One pixel down, against a height of 40. The band now covers y 201 to 240 and the
          // label, moved from 190 to 215, covers 215 to 244, so its old and new places both lie
          // partly under the band.
          Form1->Panel6->SetTop(201);
        });
        PaintWhatIsDue();
        const QRegion labels = QRegion(label_before).united(OnForm(Form1->Capt_life));
        // The recorded region counts from the band's corner; it is shifted by the band's new place
        // to compare with the labels' rectangles on the form.
        const QRegion painted_on_form = painted.region.translated(OnForm(Form1->Panel6).topLeft());
        // Painting less than the labels' places passes here; pixels left stale by that are caught
        // by the image comparison below.
        EXPECT_TRUE(painted_on_form.subtracted(labels).isEmpty())
            << "the band painted " << painted_on_form.boundingRect().width() << "x"
            << painted_on_form.boundingRect().height() << " px beyond the labels' places";
        // What the screen shows, copied pixels included, is the band in its
        // new place.
        QWidget* window = WidgetOf(Form1);
        // Reads the window from the screen, so a wrongly copied row shows up. Both images get the
        // same format because QImage counts images of different formats as unequal.
        const QImage shown =
            window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawn = Snapshot(Form1).convertToFormat(QImage::Format_RGB32);
        const QRect stage = OnForm(Form1->Panel5);
        EXPECT_EQ(shown.copy(stage), drawn.copy(stage));
      })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// A flat button shows a raised edge under the pointer and a sunken one while
// pressed; released away from it, it does not click.

TEST(QtSpeedButtons, EdgesFollowThePointerAndAReleaseOutsideDoesNotClick) {
  enum class Edge { kNone, kRaised, kSunken };
  struct Step {
    const char* what;
    std::function<void(QWidget*)> input;
    Edge edge;
  };
  // One continuous gesture, each step starting from the state the last one left. The release is
  // delivered to the button itself at a point 30 pixels past its width, and the edge stays raised
  // until the leave event arrives.
  const Step steps[] = {
      {"pointer enters",
       [](QWidget* w) {
         // Enter and leave are sent by hand, so the steps do not depend on where the real pointer
         // is.
         QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
         QApplication::sendEvent(w, &enter);
       },
       Edge::kRaised},
      {"left button down", [](QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); },
       Edge::kSunken},
      {"released outside",
       [](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() + 30, 5)); },
       Edge::kRaised},
      {"pointer leaves",
       [](QWidget* w) {
         QEvent leave(QEvent::Leave);
         QApplication::sendEvent(w, &leave);
       },
       Edge::kNone},
  };
  const auto is_light = [](QColor c) { return c == QColor(255, 255, 255); };
  const auto is_dark = [](QColor c) { return c == QColor(128, 128, 128); };

  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); });
  for (const Step& step : steps)
    script.Do([&] {
      SCOPED_TRACE(step.what);
      step.input(WidgetOf(Form2->SpeedButton10));
      const QImage image = Snapshot(Form2);
      const QRect button = RectOf(Form2->SpeedButton10);
      const QColor top_left = image.pixelColor(button.topLeft());
      // QRect::bottomRight() is the last pixel inside the rectangle, so both samples lie on the
      // button's own edge.
      const QColor bottom_right = image.pixelColor(button.bottomRight());
      switch (step.edge) {
        case Edge::kRaised: EXPECT_TRUE(is_light(top_left) && is_dark(bottom_right)); break;
        case Edge::kSunken: EXPECT_TRUE(is_dark(top_left) && is_light(bottom_right)); break;
        // Testing for white is enough: a raised edge has it at the top left and a sunken one at
        // the bottom right.
        case Edge::kNone: EXPECT_FALSE(is_light(top_left) || is_light(bottom_right)); break;
      }
      // Checked after every step, so a click fired by the press, the release or the leave would be
      // noticed.
      EXPECT_EQ(WidgetOf(Form1), nullptr) << "the exercise screen opened";
    });
  script.Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
