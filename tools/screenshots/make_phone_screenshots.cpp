// Pictures of every window's phone view, to look at: the program's own
// widgets on a display of a phone's size with a finger for a pointer, each
// window with its phone title bar drawn over it by the class library's
// frame, upright and turned. Usage: make_phone_screenshots OUTPUT_DIR WIDTH HEIGHT
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "ExtCtrls.h"
#include "Program.h"
#include "Unattended.h"
#include "QtCanvas.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_about.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs1.h"
#include "Unit_warning.h"
#include "WindowFrame.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_phone_screenshots OUTPUT_DIR WIDTH HEIGHT\n");
    return 2;
  }
  const std::string dir = argv[1];
  const TSize screen{std::atoi(argv[2]), std::atoi(argv[3])};
  const std::string suffix = "-" + std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + ".png";
  int qt_argc = 1;
  UnattendedDesktop phone(qt_argc, argv);
  phone.ActAsTouchScreen(screen);
  int failures = 0;
  // The screen as the phone shows it: the window's client area under its bar.
  const auto grab = [&](TForm* form, const std::string& name) {
    QWidget* window = phone.WidgetFor(form);
    const std::string path = dir + "/" + name + suffix;
    if (!window) {
      std::fprintf(stderr, "no window for %s\n", name.c_str());
      ++failures;
      return;
    }
    QImage image(screen.cx, screen.cy, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const toolkit::FrameExtents frame = form->Frame();
    if (form->BorderStyle() != TFormBorderStyle::bsNone) {
      toolkit::qt::QtPaintCache cache;
      toolkit::qt::QtCanvas canvas(painter, phone, cache);
      toolkit::TWindowFrame{frame, form->Caption(), true, false, form->View()}.Paint(canvas,
                                                                                   {form->Width(), form->Height()});
    }
    window->render(&painter, QPoint(frame.left, frame.top));
    painter.end();
    if (!image.save(QString::fromStdString(path))) {
      std::fprintf(stderr, "could not save %s\n", path.c_str());
      ++failures;
    } else {
      std::printf("%s\n", path.c_str());
    }
  };
  Later(300, [&] {
    grab(Form2, "launcher");
    // And scrolled to its end, where its buttons are.
    if (auto* page = dynamic_cast<TScrollBox*>(Form2->FindComponent("PagePhone"))) {
      page->SetScrollPosition(page->ScrollRange());
      Application->Sync().Flush();
      grab(Form2, "launcher-end");
      page->SetScrollPosition(0);
    }
    Later(300, [&] {
      grab(Form1, "exercise-screen");
      Later(0, [&] { Form1->SpeedButton6->Click(); });
      Later(300, [&] {
        if (FormWarning && FormWarning->Visible()) {
          grab(FormWarning, "flash-warning");
          FormWarning->SpeedButton1->Click();
        }
      });
      Later(3300, [&] {
        grab(Form1, "lesson-5");
        Form1->Close();
      });
    });
    Form2->SpeedButton10->Click();
    Later(300, [&] {
      grab(FormKurs1, "reading-page");
      FormKurs1->Close();
    });
    Form2->SpeedButton1->Click();
    Later(300, [&] {
      grab(FormInstrukcia, "instructions");
      FormInstrukcia->Close();
    });
    Form2->SpeedButton7->Click();
    Later(300, [&] {
      grab(FormAbout, "about");
      FormAbout->Close();
    });
    Form2->SpeedButton9->Click();
    Form2->Close();
  });
  RunProgram(phone);
  return failures == 0 ? 0 : 1;
}
