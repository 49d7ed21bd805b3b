// Message boxes (WebBackend::MessageBox): a window of the backend's own in
// the page, with its caption, icon, text and buttons, run in the program's
// own message loop, so that the timers keep ticking while it is up.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Forms.h"
#include "Peer.h"
#include "WebBackend.h"

namespace toolkit::web {

namespace {

// The icon as Windows draws it at the design density.
constexpr int kIconSide = 32;
using Metrics = MessageBoxMetrics;
constexpr FrameExtents kFrame{3, 25, 3, 3};

struct IconLook {
  TColor colour;
  const char* glyph;
};

IconLook IconFor(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtConfirmation: return {RGBColor(0, 84, 166), "?"};
    case TMsgDlgType::mtInformation: return {RGBColor(0, 84, 166), "i"};
    case TMsgDlgType::mtError: return {RGBColor(200, 30, 30), "\xC3\x97"};
    case TMsgDlgType::mtWarning: return {RGBColor(230, 160, 0), "!"};
    case TMsgDlgType::mtCustom: break;
  }
  return {clBlack, nullptr};
}

class MessageBoxWindow : public Window {
 public:
  MessageBoxWindow(WebBackend& backend, const MessageBoxRequest& request)
      : Window("alertdialog"), backend_(backend), request_(request) {
    font_.SetName("MS Sans Serif");
    font_.SetHeight(-12);
    css_font_ = CssFont(font_);
    for (const MessageBoxButton& b : request_.buttons) captions_.push_back(ParseMnemonic(b.caption));
    if (!request_.buttons.empty())
      focused_ = std::clamp<int>(request_.default_button, 0, static_cast<int>(request_.buttons.size()) - 1);
    Layout();
    MakeAccessible();
  }

  ~MessageBoxWindow() override {
    for (int element : accessible_buttons_) page::DestroyAccessible(element);
    if (accessible_text_) page::DestroyAccessible(accessible_text_);
    backend_.Remove(this);
  }

  TModalResult Run() {
    page::SetModal(Id(), true);
    shown_ = true;
    page::ShowWindow(Id(), true);
    backend_.Raise(this);
    InvalidateAll();
    // As on the desktop, the default button has the keyboard's focus: Enter
    // answers it, and a screen reader names it.
    FocusAccessibleButton();
    while (!answered_) backend_.ProcessMessages();
    return result_;
  }

  TRect PageRect() const override { return bounds_; }
  bool Shown() const override { return shown_; }
  bool TakesInput() const override { return shown_ && !answered_; }

  void PointerDown(int x, int y) override {
    if (CloseBox().Contains({x, y})) {
      close_pressed_ = true;
    } else {
      for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].Contains({x, y})) pressed_ = static_cast<int>(i);
    }
    Changed();
  }

  void PointerUp(int x, int y) override {
    if (close_pressed_ && CloseBox().Contains({x, y})) Answer(request_.escape_result);
    if (pressed_ >= 0 && buttons_[static_cast<std::size_t>(pressed_)].Contains({x, y}))
      Answer(request_.buttons[static_cast<std::size_t>(pressed_)].result);
    close_pressed_ = false;
    pressed_ = -1;
    Changed();
  }

  void PointerMove(int, int) override {}
  void PointerLeave() override {}
  void CloseByUser() override { Answer(request_.escape_result); }

  // A screen reader's press of a button answers with it; its focus moved
  // to a button makes that the one Enter presses.
  void Press(int element) override {
    if (const int i = ButtonOfElement(element); i >= 0) Answer(request_.buttons[static_cast<std::size_t>(i)].result);
  }

  void Focus(int element) override {
    if (const int i = ButtonOfElement(element); i >= 0 && i != focused_) {
      focused_ = i;
      Changed();
    }
  }

  void KeyDown(TKey key, TShiftState shift) override {
    if (key == VK_RETURN || key == VK_SPACE) {
      if (focused_ >= 0) Answer(request_.buttons[static_cast<std::size_t>(focused_)].result);
    } else if (key == VK_ESCAPE) {
      // Escape answers when a button gives what closing the box gives.
      for (const MessageBoxButton& b : request_.buttons)
        if (b.result == request_.escape_result) Answer(request_.escape_result);
    } else if (key == VK_TAB && !buttons_.empty()) {
      const int n = static_cast<int>(buttons_.size());
      focused_ = (focused_ + ((shift & ssShift) ? n - 1 : 1)) % n;
      FocusAccessibleButton();
      Changed();
    } else {
      // A button's mnemonic letter presses it.
      for (std::size_t i = 0; i < captions_.size(); ++i) {
        const Mnemonic& m = captions_[i];
        if (m.underlined != std::string::npos && m.length == 1 &&
            (m.text[m.underlined] & ~0x20) == static_cast<char>(key)) {
          Answer(request_.buttons[i].result);
          break;
        }
      }
    }
  }

 protected:
  void Draw() override {
    const int id = Id();
    const int width = bounds_.Right - bounds_.Left;
    const int height = bounds_.Bottom - bounds_.Top;
    const TColor face = Resolve(clBtnFace, backend_);
    page::Fill(id, 0, 0, width, height, face);
    DrawEdge(id, backend_, {0, 0, width, height}, Edge::kRaised);
    const int bar_top = kFrame.left - 1;
    const int bar_height = kFrame.top - kFrame.left - 1;
    page::Fill(id, kFrame.left - 1, bar_top, width - kFrame.left - kFrame.right + 2, bar_height,
               backend_.ActiveWindow() == this ? RGBColor(0, 84, 166) : RGBColor(128, 128, 128));
    TFont title_font = font_;
    title_font.SetStyle(fsBold);
    const std::string title_css = CssFont(title_font);
    const page::TextMetrics title = page::Measure(title_css, request_.caption);
    page::Text(id, kFrame.left + 3, bar_top + (bar_height - title.height) / 2 + title.ascent, request_.caption, title_css,
               clWhite);
    const TRect box = CloseBox();
    page::Fill(id, box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top, face);
    DrawEdge(id, backend_, box, close_pressed_ ? Edge::kSunken : Edge::kRaised);
    const double cx = (box.Left + box.Right) / 2.0;
    const double cy = (box.Top + box.Bottom) / 2.0;
    page::Line(id, cx - 4, cy - 3.5, cx + 3, cy + 3.5, 1.6, clBlack);
    page::Line(id, cx + 3, cy - 3.5, cx - 4, cy + 3.5, 1.6, clBlack);

    if (const IconLook icon = IconFor(request_.type); icon.glyph) {
      // A round sign with its mark, where the desktop shows its icon.
      for (int row = 0; row < kIconSide; ++row) {
        const double dy = row + 0.5 - kIconSide / 2.0;
        const double half = std::sqrt(std::max(0.0, kIconSide * kIconSide / 4.0 - dy * dy));
        const int from = static_cast<int>(std::lround(kIconSide / 2.0 - half));
        const int to = static_cast<int>(std::lround(kIconSide / 2.0 + half));
        page::Fill(id, icon_place_.X + from, icon_place_.Y + row, to - from, 1, icon.colour);
      }
      TFont glyph_font = font_;
      glyph_font.SetHeight(-22);
      glyph_font.SetStyle(fsBold);
      const std::string glyph_css = CssFont(glyph_font);
      const page::TextMetrics g = page::Measure(glyph_css, icon.glyph);
      page::Text(id, icon_place_.X + (kIconSide - g.width) / 2.0,
                 icon_place_.Y + (kIconSide - g.height) / 2.0 + g.ascent, icon.glyph, glyph_css, clWhite);
    }
    for (std::size_t i = 0; i < lines_.size(); ++i)
      page::Text(id, text_place_.X, text_place_.Y + static_cast<int>(i) * line_.height + line_.ascent, lines_[i],
                 css_font_, clBlack);
    for (std::size_t i = 0; i < buttons_.size(); ++i) DrawButton(id, i);
  }

 private:
  TRect CloseBox() const {
    const int width = bounds_.Right - bounds_.Left;
    return Bounds(width - kFrame.right - 18, 4, 16, 14);
  }

  void DrawButton(int id, std::size_t i) {
    const TRect r = buttons_[i];
    const bool pressed = pressed_ == static_cast<int>(i);
    const bool focused = focused_ == static_cast<int>(i);
    page::Fill(id, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, Resolve(clBtnFace, backend_));
    TRect edge = r;
    if (focused) {
      // The button Enter presses has a dark outline and a dotted focus mark.
      page::Fill(id, r.Left, r.Top, r.Right - r.Left, 1, clBlack);
      page::Fill(id, r.Left, r.Bottom - 1, r.Right - r.Left, 1, clBlack);
      page::Fill(id, r.Left, r.Top, 1, r.Bottom - r.Top, clBlack);
      page::Fill(id, r.Right - 1, r.Top, 1, r.Bottom - r.Top, clBlack);
      edge = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    DrawEdge(id, backend_, edge, pressed ? Edge::kSunken : Edge::kRaised);
    const Mnemonic& m = captions_[i];
    const page::TextMetrics t = page::Measure(css_font_, m.text);
    const double x = r.Left + (r.Right - r.Left - t.width) / 2.0 + (pressed ? 1 : 0);
    const double baseline = r.Top + (r.Bottom - r.Top - t.height) / 2.0 + t.ascent + (pressed ? 1 : 0);
    page::Text(id, x, baseline, m.text, css_font_, clBlack);
    if (m.underlined != std::string::npos) {
      const int before = page::Measure(css_font_, m.text.substr(0, m.underlined)).width;
      const int letter = page::Measure(css_font_, m.text.substr(m.underlined, m.length)).width;
      page::Fill(id, static_cast<int>(x) + before, static_cast<int>(baseline) + 2, letter, 1, clBlack);
    }
  }

  // The text broken into lines no wider than the limit, at spaces.
  void WrapText() {
    std::size_t start = 0;
    const std::string& text = request_.text;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      std::string paragraph = text.substr(start, end - start);
      std::string line;
      std::size_t at = 0;
      while (at <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
        const std::string word = paragraph.substr(at, space - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && page::Measure(css_font_, longer).width > Metrics::kTextWidthLimit) {
          lines_.push_back(line);
          line = word;
        } else {
          line = longer;
        }
        at = space + 1;
      }
      lines_.push_back(line);
      start = end + 1;
    }
  }

  void Layout() {
    WrapText();
    line_ = page::Measure(css_font_, "Ag");
    int text_width = 0;
    for (const std::string& line : lines_) text_width = std::max(text_width, page::Measure(css_font_, line).width);
    const bool has_icon = IconFor(request_.type).glyph != nullptr;
    const int icon_side = has_icon ? kIconSide : 0;
    const int text_height = static_cast<int>(lines_.size()) * line_.height;
    const int block_height = std::max(text_height, icon_side);
    const int text_left = Metrics::kMargin + (has_icon ? kIconSide + Metrics::kIconGap : 0);
    const int n = static_cast<int>(request_.buttons.size());
    const int buttons_width = n > 0 ? n * (Metrics::kButtonWidth + Metrics::kButtonGap) - Metrics::kButtonGap : 0;
    const int client_width = std::max(text_left + text_width + Metrics::kMargin, buttons_width + 2 * Metrics::kMargin);
    const int buttons_top = Metrics::kMargin + block_height + Metrics::kMargin + 4;
    const int client_height = buttons_top + Metrics::kButtonHeight + Metrics::kMargin;
    text_place_ = {kFrame.left + text_left, kFrame.top + Metrics::kMargin + (block_height - text_height) / 2};
    text_rect_ = Bounds(text_place_.X, text_place_.Y, text_width, text_height);
    icon_place_ = {kFrame.left + Metrics::kMargin, kFrame.top + Metrics::kMargin + (block_height - icon_side) / 2};
    int x = kFrame.left + (client_width - buttons_width) / 2;
    for (int i = 0; i < n; ++i) {
      buttons_.push_back(Bounds(x, kFrame.top + buttons_top, Metrics::kButtonWidth, Metrics::kButtonHeight));
      x += Metrics::kButtonWidth + Metrics::kButtonGap;
    }
    const int width = client_width + kFrame.left + kFrame.right;
    const int height = client_height + kFrame.top + kFrame.bottom;
    // Over the middle of the window it blocks, or of the page.
    TRect around = backend_.DesktopRect();
    if (request_.owner && request_.owner->Visible())
      around = Bounds(request_.owner->Left(), request_.owner->Top(), request_.owner->Width(), request_.owner->Height());
    const int left = std::max(0, around.Left + (around.Right - around.Left - width) / 2);
    const int top = std::max(0, around.Top + (around.Bottom - around.Top - height) / 2);
    bounds_ = Bounds(left, top, width, height);
    Place(bounds_, request_.caption);
  }

  // The box in the page's accessibility tree: an alert dialog named by its
  // caption, described by its text, with its buttons as the page's buttons.
  void MakeAccessible() {
    accessible_text_ = page::CreateAccessible(page::AccessibleKind::kText, Id(), 0);
    page::PlaceAccessible(accessible_text_, text_rect_.Left, text_rect_.Top, text_rect_.Right - text_rect_.Left,
                          text_rect_.Bottom - text_rect_.Top, true);
    page::SetAccessibleText(accessible_text_, request_.text, css_font_);
    page::DescribeWindow(Id(), accessible_text_);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      const int element = page::CreateAccessible(page::AccessibleKind::kBoxButton, Id(), 0);
      const TRect& r = buttons_[i];
      page::PlaceAccessible(element, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, true);
      page::SetAccessibleText(element, captions_[i].text, css_font_);
      accessible_buttons_.push_back(element);
    }
  }

  int ButtonOfElement(int element) const {
    for (std::size_t i = 0; i < accessible_buttons_.size(); ++i)
      if (accessible_buttons_[i] == element) return static_cast<int>(i);
    return -1;
  }

  void FocusAccessibleButton() {
    if (focused_ >= 0) page::FocusAccessible(accessible_buttons_[static_cast<std::size_t>(focused_)]);
  }

  void Answer(TModalResult result) {
    if (answered_) return;
    answered_ = true;
    result_ = result;
    shown_ = false;
    page::ShowWindow(Id(), false);
    backend_.StackChanged();
  }

  void Changed() {
    InvalidateAll();
    backend_.FrameNeeded();
  }

  WebBackend& backend_;
  const MessageBoxRequest& request_;
  TFont font_;
  std::string css_font_;
  std::vector<Mnemonic> captions_;
  std::vector<std::string> lines_;
  page::TextMetrics line_;
  std::vector<TRect> buttons_;
  TPoint text_place_;
  TPoint icon_place_;
  TRect text_rect_{};
  int accessible_text_ = 0;
  std::vector<int> accessible_buttons_;
  TRect bounds_{};
  bool shown_ = false;
  bool answered_ = false;
  bool close_pressed_ = false;
  int pressed_ = -1;
  int focused_ = -1;
  TModalResult result_ = mrNone;
};

}  // namespace

TModalResult WebBackend::MessageBox(const MessageBoxRequest& request) {
  Flush();
  MessageBoxWindow box(*this, request);
  return box.Run();
}

}  // namespace toolkit::web
