// Makes the README's pictures with the program's own windows: the launcher,
// the exercise screen (idle, under the photosensitivity warning that comes
// before a run's first lesson, and during lesson 5) and a reading page, each
// grabbed from its real widgets, and the launcher once more at 200 %. Usage: make_screenshots OUTPUT_DIR
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <string>

#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_kurs1.h"
#include "Unit_warning.h"
#include "Unattended.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_screenshots OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  UnattendedDesktop desktop(argc, argv);
  int failures = 0;
  const auto grab = [&](TForm* form, const char* name) {
    QWidget* window = desktop.WidgetFor(form);
    const std::string path = dir + "/" + name;
    if (!window || !window->grab().save(QString::fromStdString(path))) {
      std::fprintf(stderr, "could not save %s\n", path.c_str());
      ++failures;
    } else {
      std::printf("%s\n", path.c_str());
    }
  };
  // The launcher as a 200 % display shows it: the same window drawn at two
  // pixels per logical pixel, with the pictures made for that density.
  const auto grab_dense = [&](TForm* form, const char* name) {
    QWidget* window = desktop.WidgetFor(form);
    const std::string path = dir + "/" + name;
    QImage image(window ? window->size() * 2 : QSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    if (window) window->render(&image);
    image.setDevicePixelRatio(1);
    if (!window || !image.save(QString::fromStdString(path))) {
      std::fprintf(stderr, "could not save %s\n", path.c_str());
      ++failures;
    } else {
      std::printf("%s\n", path.c_str());
    }
  };
  Later(300, [&] {
    grab(Form2, "launcher.png");
    grab_dense(Form2, "launcher@2x.png");
    Later(300, [&] {
      grab(Form1, "exercise-screen.png");
      // Lesson 5 a few seconds in: the band near the top among the slogans.
      Later(0, [&] { Form1->SpeedButton6->Click(); });
      // The warning comes first, and is taken as its reader takes it.
      Later(300, [&] {
        if (!FormWarning || !FormWarning->Visible()) {
          std::fprintf(stderr, "no photosensitivity warning before the first lesson\n");
          ++failures;
          return;
        }
        grab(FormWarning, "flash-warning.png");
        FormWarning->SpeedButton1->Click();
      });
      Later(3300, [&] {
        grab(Form1, "lesson-5.png");
        Form1->Close();
      });
    });
    Form2->SpeedButton10->Click();
    Later(300, [&] {
      grab(FormKurs1, "reading-page.png");
      FormKurs1->Close();
    });
    Form2->SpeedButton1->Click();
    Form2->Close();
  });
  RunProgram(desktop);
  return failures == 0 ? 0 : 1;
}
