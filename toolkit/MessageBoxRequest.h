// What a message box shows, as the class library asks a backend for one.
#pragma once

#include <string>
#include <vector>

#include "Types.h"

class TForm;

namespace toolkit {

// `result` of each button is the modal result that pressing it gives;
// closing the box through its frame gives `escape_result`.
struct MessageBoxButton {
  std::string caption;
  TModalResult result = mrNone;
};

// A message box drawn by a backend of its own is laid out as Windows lays
// out its own, in layout pixels.
struct MessageBoxMetrics {
  static constexpr int kMargin = 12;
  static constexpr int kIconGap = 10;
  static constexpr int kButtonWidth = 75;
  static constexpr int kButtonHeight = 23;
  static constexpr int kButtonGap = 6;
  // Text is wrapped at this width.
  static constexpr int kTextWidthLimit = 480;
};

struct MessageBoxRequest {
  TMsgDlgType type = TMsgDlgType::mtCustom;  // mtCustom: no icon
  std::string caption;
  std::string text;
  std::vector<MessageBoxButton> buttons;
  int default_button = 0;
  TModalResult escape_result = mrCancel;
  // The form the box blocks and stays with: the one active when it opened.
  TForm* owner = nullptr;
};

}  // namespace toolkit
