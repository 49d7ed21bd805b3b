// A message box laid out as Windows lays out its own: the icon left of the
// text, the text wrapped at a width, the buttons in a row centred under
// both; and the captions' mnemonics. One layout for every backend that
// places a box's parts itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FormFactor.h"
#include "MessageBoxRequest.h"
#include "Types.h"

namespace toolkit {

struct MessageBoxLayout {
  TSize client;
  // The text's block, the icon's top-left corner and the buttons, in the
  // client area.
  TRect text;
  TPoint icon;
  std::vector<TRect> buttons;
};

// Lays out a box whose text measures `text` and whose icon is `icon_side`
// square (0: none), with `buttons` buttons. `scale` takes each of the
// design's distances to the backend's pixels (a dense display's, for one).
MessageBoxLayout LayOutMessageBox(TSize text, int icon_side, std::size_t buttons,
                                  const std::function<int(int)>& scale = [](int v) { return v; });

// A message box on a phone, laid out as the phone's own alerts: its text in
// MessageBoxFont(FormFactor::kPhone), buttons a finger's target tall, the
// whole box (frame included: NominalFrame(bsDialog, kPhone)) at most the
// viewport's width less kViewportMargin on each side. Keys and the default
// button are those of every box (MessageBoxKey).
struct PhoneMessageBoxMetrics {
  static constexpr int kMargin = 16;
  static constexpr int kIconGap = 12;
  static constexpr int kButtonWidth = 96;
  static constexpr int kButtonHeight = kFingerTarget;
  static constexpr int kButtonGap = 8;
  static constexpr int kViewportMargin = 16;
  // The narrowest box, where the viewport has room for it.
  static constexpr int kMinWidth = 280;
  static constexpr int kTextWidthLimit = 480;
};

// The width the text of a phone's box is wrapped at in a viewport
// `viewport_width` wide.
int PhoneMessageBoxTextLimit(int viewport_width, int icon_side);
// The client area's layout; its width never passes the viewport's less the
// margins. Buttons that cannot stand in one row a finger's width each are
// stacked, the first on top.
MessageBoxLayout LayOutPhoneMessageBox(TSize text, int icon_side, std::size_t buttons, int viewport_width);

// `text` broken into lines at its line breaks and, where a line would be
// wider than `limit` as `width` measures it, at spaces; a word wider than
// the limit keeps a line of its own.
std::vector<std::string> WrapText(const std::string& text, int limit,
                                  const std::function<int(const std::string&)>& width);

// A caption with its mnemonic: "&Yes" shows "Yes" with the Y underlined,
// "&&" shows "&".
struct Mnemonic {
  std::string text;
  std::size_t underlined = std::string::npos;  // byte offset of the letter
  std::size_t length = 0;                      // its bytes
};

Mnemonic ParseMnemonic(const std::string& caption);
// A caption as read out: its mnemonic's "&" taken out, "&&" read as "&".
inline std::string WithoutMnemonic(const std::string& caption) { return ParseMnemonic(caption).text; }

// What a key does in a box that takes its keys itself: Enter and Space
// answer with the focused button, Escape with what closing the box gives
// when a button gives it too, Tab and Shift+Tab move the focus round the
// buttons, and a button's mnemonic letter answers with it.
struct MessageBoxKeyOutcome {
  std::optional<TModalResult> answer;
  std::optional<int> focus;
};
MessageBoxKeyOutcome MessageBoxKey(const MessageBoxRequest& request, int focused, TKey key, TShiftState shift);

}  // namespace toolkit
