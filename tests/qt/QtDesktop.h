// The real program on real Qt widgets, on the offscreen platform: one
// backend for the whole test program, a script of steps run from the
// program's own message loop, and ways to look at what the widgets show.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_about.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs1.h"
#include "Dialogs.h"
#include "FontMapping.h"
#include "QtBackend.h"

using toolkit::qt::QtBackend;

// QApplication exists once per process, so one backend serves every test.
extern QtBackend* backend;

// Steps run from the program's own message loop, since RunProgram returns only
// when the launcher closes. Each step queues the next before it runs, so a
// step that opens a modal window has its successors run inside that window's
// loop.
class Script {
 public:
  Script& Do(std::function<void()> action) {
    steps_.push_back({std::move(action), nullptr, {}});
    return *this;
  }
  Script& WaitUntil(std::string what, std::function<bool()> condition) {
    steps_.push_back({nullptr, std::move(condition), std::move(what)});
    return *this;
  }

  int Run() {
    const int generation = ++generation_;
    Queue(generation, 0);
    const int result = RunProgram(*backend);
    ++generation_;
    EXPECT_TRUE(steps_.empty()) << "the program ended with " << steps_.size() << " steps left";
    return result;
  }

 private:
  struct Step {
    std::function<void()> action;
    std::function<bool()> condition;
    std::string what;
  };
  static constexpr int kPatienceMs = 10000;

  void Queue(int generation, int delay_ms) {
    QTimer::singleShot(delay_ms, [this, generation] {
      if (generation == generation_) Next(generation);
    });
  }

  void Next(int generation) {
    if (steps_.empty()) {
      // Every step has run; the last one should have ended the program.
      QTimer::singleShot(kPatienceMs, [generation] {
        if (generation != generation_) return;
        ADD_FAILURE() << "the program still runs after the last step";
        Stop(generation);
      });
      return;
    }
    Step& step = steps_.front();
    if (step.condition) {
      if (!step.condition()) {
        if (!waiting_.isValid()) waiting_.start();
        if (waiting_.elapsed() > kPatienceMs) {
          ADD_FAILURE() << "gave up waiting until " << step.what;
          steps_.clear();
          Stop(generation);
          return;
        }
        Queue(generation, 5);
        return;
      }
      waiting_.invalidate();
      steps_.pop_front();
      Queue(generation, 0);
      return;
    }
    const std::function<void()> action = std::move(step.action);
    steps_.pop_front();
    Queue(generation, 0);
    action();
  }

  // Ends the program from wherever it is waiting.
  static void Stop(int generation) {
    if (generation != generation_ || !Application) return;
    Application->Terminate();
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    QTimer::singleShot(10, [generation] { Stop(generation); });
  }

  std::deque<Step> steps_;
  QElapsedTimer waiting_;
  static inline int generation_ = 0;
};

inline QWidget* WidgetOf(const TControl* control) { return backend->WidgetFor(control); }

inline bool Shown(const TControl* control) {
  const QWidget* w = control ? WidgetOf(control) : nullptr;
  return w && w->isVisible();
}

inline QImage Snapshot(const TForm* form) { return WidgetOf(form)->grab().toImage(); }

inline void Click(const TControl* control) {
  QWidget* w = WidgetOf(control);
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

inline void CloseWindow(const TForm* form) {
  QWidget* w = WidgetOf(form);
  ASSERT_NE(w, nullptr);
  w->close();
}

struct Rgb {
  int r, g, b;
};

inline ::testing::AssertionResult ColourAt(const QImage& image, QPoint at, Rgb want, int tolerance = 0) {
  const QColor c = image.pixelColor(at);
  if (std::abs(c.red() - want.r) <= tolerance && std::abs(c.green() - want.g) <= tolerance &&
      std::abs(c.blue() - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << at.x() << "," << at.y() << ") is (" << c.red() << ","
                                       << c.green() << "," << c.blue() << "), expected (" << want.r << "," << want.g
                                       << "," << want.b << ") ±" << tolerance;
}

inline int CountPixels(const QImage& image, QRect area, const std::function<bool(QColor)>& matches) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (matches(image.pixelColor(x, y))) ++n;
  return n;
}

inline QRect RectOf(const TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); }

// A control's rectangle in its form's client coordinates.
inline QRect OnForm(const TControl* c) {
  const TPoint origin = c->ClientOrigin();
  const TPoint form = c->ParentForm()->ClientOrigin();
  return QRect(origin.X - form.X, origin.Y - form.Y, c->Width(), c->Height());
}

inline QPoint CentreOf(const TControl* c) { return OnForm(c).center(); }

inline QString MemoText() {
  QStringList lines;
  for (const std::string& line : Form2->Memo1->Lines()) lines << QString::fromStdString(line);
  return lines.join(QLatin1Char('\n'));
}

inline QTextEdit* MemoWidget() { return qobject_cast<QTextEdit*>(WidgetOf(Form2->Memo1)); }
