// The moment a window's first frame is complete, measured the same way for
// the program and for its floor: the first paint of any widget of the window,
// then the end of the loop's paint batch. Qt only.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

using Clock = std::chrono::steady_clock;

class FirstPaint : public QObject {
 public:
  // `window` names the watched window (it may not exist yet); `done` runs
  // once the frame is complete.
  FirstPaint(std::function<QWidget*()> window, std::function<void()> done)
      : window_(std::move(window)), done_(std::move(done)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  Clock::time_point painted{};

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || painted != Clock::time_point{}) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* window = window_();
    if (!widget || !window || widget->window() != window) return false;
    painted = Clock::time_point::max();
    QTimer::singleShot(0, [this] {
      painted = Clock::now();
      done_();
    });
    return false;
  }

 private:
  std::function<QWidget*()> window_;
  std::function<void()> done_;
};
