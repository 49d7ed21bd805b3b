/*
 * Works out where the parts of a message box go, on a desktop and on a phone, and what its
 * captions and keys mean. Nothing here draws, measures or keeps state: text sizes come in as
 * arguments, or through a measuring function, and rectangles go out. The phone's wrapping limit
 * and its layout share the same two helpers, so text wrapped at the limit fits the room the layout
 * gives it. Key handling reads mnemonics with the same parser that strips them from captions.
 */
#include "MessageBoxLayout.h"

#include <algorithm>

namespace toolkit {

// The text size and icon side are used as given, already in the backend's pixels; only the
// design's distances go through `scale`.
MessageBoxLayout LayOutMessageBox(TSize text, int icon_side, std::size_t buttons,
                                  const std::function<int(int)>& scale) {
  using Metrics = MessageBoxMetrics;
  const int margin = scale(Metrics::kMargin);
  const int button_width = scale(Metrics::kButtonWidth);
  const int button_gap = scale(Metrics::kButtonGap);
  const int text_left = margin + (icon_side > 0 ? icon_side + scale(Metrics::kIconGap) : 0);
  // Text and icon share a block as tall as the taller of them, and each is centred in it: a text
  // 16 high beside an icon of 32 starts 8 below the block's top.
  const int block_height = std::max(text.cy, icon_side);
  const int n = static_cast<int>(buttons);
  // There is one gap fewer than buttons, hence the subtraction; with no buttons it would go
  // negative, so that case is zero.
  const int buttons_width = n > 0 ? n * (button_width + button_gap) - button_gap : 0;
  MessageBoxLayout layout;
  layout.client.cx = std::max(text_left + text.cx + margin, buttons_width + 2 * margin);
  const int buttons_top = margin + block_height + margin + scale(4);
  layout.client.cy = buttons_top + scale(Metrics::kButtonHeight) + margin;
  layout.text = Bounds(text_left, margin + (block_height - text.cy) / 2, text.cx, text.cy);
  layout.icon = {margin, margin + (block_height - icon_side) / 2};
  // The client is at least the row plus two margins wide, so the row never starts left of the
  // margin.
  int x = (layout.client.cx - buttons_width) / 2;
  for (int i = 0; i < n; ++i) {
    layout.buttons.push_back(Bounds(x, buttons_top, button_width, scale(Metrics::kButtonHeight)));
    x += button_width + button_gap;
  }
  return layout;
}

namespace {

// A viewport of 360 leaves 328; one narrower than its two margins gives 0, not a negative width.
int PhoneBoxMaxWidth(int viewport_width) {
  return std::max(0, viewport_width - 2 * PhoneMessageBoxMetrics::kViewportMargin);
}

int PhoneTextLeft(int icon_side) {
  using Metrics = PhoneMessageBoxMetrics;
  return Metrics::kMargin + (icon_side > 0 ? icon_side + Metrics::kIconGap : 0);
}

}  // namespace

int PhoneMessageBoxTextLimit(int viewport_width, int icon_side) {
  using Metrics = PhoneMessageBoxMetrics;
  // In a viewport of 360 with an icon of 32 the text starts at 60, leaving 328 - 60 - 16 = 252.
  // The clamp keeps the limit at 1 or more however narrow the viewport is.
  const int room = PhoneBoxMaxWidth(viewport_width) - PhoneTextLeft(icon_side) - Metrics::kMargin;
  return std::clamp(room, 1, Metrics::kTextWidthLimit);
}

MessageBoxLayout LayOutPhoneMessageBox(TSize text, int icon_side, std::size_t buttons, int viewport_width) {
  using Metrics = PhoneMessageBoxMetrics;
  const int max_width = PhoneBoxMaxWidth(viewport_width);
  const int text_left = PhoneTextLeft(icon_side);
  const int n = static_cast<int>(buttons);
  MessageBoxLayout layout;
  // With no buttons the last term is only 24, which the minimum width outweighs, so it needs no
  // case of its own.
  const int wanted = std::max({text_left + text.cx + Metrics::kMargin, Metrics::kMinWidth,
                               n * (Metrics::kButtonWidth + Metrics::kButtonGap) - Metrics::kButtonGap +
                                   2 * Metrics::kMargin});
  layout.client.cx = std::min(wanted, max_width);
  const int block_height = std::max(text.cy, icon_side);
  // A single word can be wider than the wrapping limit, so the width is cut to the room left in
  // the box.
  layout.text = Bounds(text_left, Metrics::kMargin + (block_height - text.cy) / 2,
                       std::min(text.cx, std::max(0, layout.client.cx - text_left - Metrics::kMargin)), text.cy);
  layout.icon = {Metrics::kMargin, Metrics::kMargin + (block_height - icon_side) / 2};
  const int buttons_top = Metrics::kMargin + block_height + Metrics::kMargin;
  const int row = std::max(0, layout.client.cx - 2 * Metrics::kMargin);
  // In a row the buttons share the room, up to their own width each.
  const int in_row = n > 0 ? std::min(Metrics::kButtonWidth, (row - (n - 1) * Metrics::kButtonGap) / n) : 0;
  // Three buttons in a client 328 wide share a row of 296, (296 - 16) / 3 = 93 each. When the
  // share falls below a finger's target, or even below zero, the buttons are stacked at the full
  // row width.
  if (n > 0 && in_row < kFingerTarget) {
    for (int i = 0; i < n; ++i)
      layout.buttons.push_back(Bounds(Metrics::kMargin, buttons_top + i * (Metrics::kButtonHeight + Metrics::kButtonGap),
                                      row, Metrics::kButtonHeight));
    layout.client.cy = buttons_top + n * (Metrics::kButtonHeight + Metrics::kButtonGap) - Metrics::kButtonGap +
                       Metrics::kMargin;
    return layout;
  }
  const int buttons_width = n > 0 ? n * (in_row + Metrics::kButtonGap) - Metrics::kButtonGap : 0;
  int x = (layout.client.cx - buttons_width) / 2;
  for (int i = 0; i < n; ++i) {
    layout.buttons.push_back(Bounds(x, buttons_top, in_row, Metrics::kButtonHeight));
    x += in_row + Metrics::kButtonGap;
  }
  // buttons_top already includes a margin under the text, so without buttons the box ends there.
  layout.client.cy = buttons_top + (n > 0 ? Metrics::kButtonHeight + Metrics::kMargin : 0);
  return layout;
}

std::vector<std::string> WrapText(const std::string& text, int limit,
                                  const std::function<int(const std::string&)>& width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The bound is inclusive so that an empty text still gives one empty line, and a closing line
  // break gives an empty last line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string word = paragraph.substr(at, space - at);
      std::string longer = line.empty() ? word : line + " " + word;
      // The first word of a line is taken without measuring, which keeps an overlong word whole
      // and makes sure each pass moves on.
      if (!line.empty() && width(longer) > limit) {
        lines.push_back(line);
        line = word;
      } else {
        line = std::move(longer);
      }
      at = space + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// "Save &As" gives "Save As" with offset 5 and length 1. Only the first marked letter is recorded;
// later single marks are dropped from the text. An '&' at the very end has nothing to mark and
// stays as it is. The length counts UTF-8 continuation bytes, so a Cyrillic letter has length 2.
Mnemonic ParseMnemonic(const std::string& caption) {
  Mnemonic m;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && m.underlined == std::string::npos) {
        m.underlined = m.text.size();
        std::size_t n = 1;
        while (i + n < caption.size() && (static_cast<unsigned char>(caption[i + n]) & 0xC0) == 0x80) ++n;
        m.length = n;
      }
    }
    m.text += caption[i];
  }
  return m;
}

MessageBoxKeyOutcome MessageBoxKey(const MessageBoxRequest& request, int focused, TKey key, TShiftState shift) {
  const auto& buttons = request.buttons;
  const int n = static_cast<int>(buttons.size());
  if (key == VK_RETURN || key == VK_SPACE) {
    if (focused >= 0 && focused < n) return {buttons[static_cast<std::size_t>(focused)].result, std::nullopt};
  } else if (key == VK_ESCAPE) {
    // Escape answers only if some button gives the same result; otherwise the key does nothing.
    for (const MessageBoxButton& b : buttons)
      if (b.result == request.escape_result) return {request.escape_result, std::nullopt};
  } else if (key == VK_TAB) {
    // Adding n - 1 steps back without going negative: of three buttons, Shift+Tab on 0 gives 2,
    // and Tab on 2 gives 0. A focus out of range counts as the nearest button.
    if (n > 0) return {std::nullopt, (std::clamp(focused, 0, n - 1) + ((shift & ssShift) ? n - 1 : 1)) % n};
  } else {
    // A mnemonic of one byte: a Latin letter, which a key code names by its capital.
    for (const MessageBoxButton& b : buttons) {
      // Where two captions mark the same letter, the first button answers. Clearing bit 0x20 turns
      // 'y' (0x79) into 'Y' (0x59), so the caption's case does not matter.
      const Mnemonic m = ParseMnemonic(b.caption);
      if (m.underlined != std::string::npos && m.length == 1 &&
          (m.text[m.underlined] & ~0x20) == static_cast<char>(key))
        return {b.result, std::nullopt};
    }
  }
  return {};
}

}  // namespace toolkit
