// Counts what the widgets of a process paint: the area of every paint event's
// region and the number of paint events, whichever widget receives them. The
// program and its floor count the same way, so that a tick's pixel work
// compares. Qt only: the floor links nothing of the program.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <cstdint>

namespace bench {

class PaintedPixels : public QObject {
 public:
  PaintedPixels() { QCoreApplication::instance()->installEventFilter(this); }
  ~PaintedPixels() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  }

  struct Count {
    std::int64_t pixels = 0;
    int paints = 0;
  };

  // What was painted since the last call.
  Count Take() {
    const Count taken = count_;
    count_ = {};
    return taken;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
        count_.pixels += static_cast<std::int64_t>(r.width()) * r.height();
      ++count_.paints;
    }
    return false;
  }

 private:
  Count count_;
};

}  // namespace bench
