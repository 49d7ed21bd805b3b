// Message boxes (WebBackend::MessageBox): a window of the backend's own in
// the page, with its caption, icon, text and buttons, run in the program's
// own message loop, so that the timers keep ticking while it is up.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Forms.h"
#include "Peer.h"
#include "WebBackend.h"
#include "WindowFrame.h"

namespace toolkit::web {

namespace {

// The icon as Windows draws it at the design density.
constexpr int kIconSide = 32;
using Metrics = MessageBoxMetrics;

// A box is a phone's alert where the window it blocks is in a phone's view,
// or, blocking none, where the display is a phone's.
FormFactor BoxFormFactor(WebBackend& backend, const MessageBoxRequest& request) {
  if (request.owner) return request.owner->View();
  return FormFactorOf(backend.PrimaryScreenSize());
}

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
      : Window("alertdialog"),
        backend_(backend),
        request_(request),
        form_factor_(BoxFormFactor(backend, request)),
        frame_(NominalFrame(TFormBorderStyle::bsDialog, form_factor_)) {
    font_ = MessageBoxFont(form_factor_);
    css_font_ = CssFont(font_);
    for (const MessageBoxButton& b : request_.buttons) captions_.push_back(ParseMnemonic(b.caption));
    if (!request_.buttons.empty())
      focused_ = std::clamp<int>(request_.default_button, 0, static_cast<int>(request_.buttons.size()) - 1);
    Layout();
    MakeAccessible();
  }

  ~MessageBoxWindow() override {
    for (int element : accessible_buttons_) page::DestroyAccessible(element);
    if (close_element_) page::DestroyAccessible(close_element_);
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
    if (element && element == close_element_) Answer(request_.escape_result);
    if (const int i = ButtonOfElement(element); i >= 0) Answer(request_.buttons[static_cast<std::size_t>(i)].result);
  }

  void Focus(int element) override {
    if (const int i = ButtonOfElement(element); i >= 0 && i != focused_) {
      focused_ = i;
      Changed();
    }
  }

  void KeyDown(TKey key, TShiftState shift) override {
    const MessageBoxKeyOutcome outcome = MessageBoxKey(request_, focused_, key, shift);
    if (outcome.answer) Answer(*outcome.answer);
    if (outcome.focus) {
      focused_ = *outcome.focus;
      FocusAccessibleButton();
      Changed();
    }
  }

 protected:
  // The box drawn through the class library's canvas, from its layout: the
  // frame, the icon, the text's lines and the buttons.
  void Draw() override {
    const int width = bounds_.Right - bounds_.Left;
    const int height = bounds_.Bottom - bounds_.Top;
    PageCanvas canvas(Id(), {0, 0}, {width, height}, backend_, paint_cache_);
    Furniture().Paint(canvas, {width, height});
    // The client's face: a desktop's frame has filled it already, a phone's
    // bar leaves it.
    canvas.FillRect({frame_.left, frame_.top, width - frame_.right, height - frame_.bottom}, clBtnFace);
    DrawIcon(canvas);
    // Each line from its top-left corner, clipped only by the window.
    for (std::size_t i = 0; i < lines_.size(); ++i)
      canvas.TextRect({text_rect_.Left, text_rect_.Top + static_cast<int>(i) * line_.height, width, height}, lines_[i],
                      font_, clBlack, {});
    for (std::size_t i = 0; i < buttons_.size(); ++i) DrawButton(canvas, i);
  }

 private:
  TWindowFrame Furniture() const {
    return {frame_, request_.caption, backend_.ActiveWindow() == this, close_pressed_, form_factor_};
  }
  TRect CloseBox() const { return Furniture().CloseBox({bounds_.Right - bounds_.Left, bounds_.Bottom - bounds_.Top}); }

  // A round sign with its mark, where the desktop shows its icon.
  void DrawIcon(TCanvas& canvas) const {
    const IconLook icon = IconFor(request_.type);
    if (!icon.glyph) return;
    for (int row = 0; row < kIconSide; ++row) {
      const double dy = row + 0.5 - kIconSide / 2.0;
      const double half = std::sqrt(std::max(0.0, kIconSide * kIconSide / 4.0 - dy * dy));
      const int from = static_cast<int>(std::lround(kIconSide / 2.0 - half));
      const int to = static_cast<int>(std::lround(kIconSide / 2.0 + half));
      canvas.FillRect(Bounds(icon_place_.X + from, icon_place_.Y + row, to - from, 1), icon.colour);
    }
    TFont glyph_font = font_;
    glyph_font.SetHeight(-22);
    glyph_font.SetStyle(fsBold);
    canvas.TextRect(Bounds(icon_place_.X, icon_place_.Y, kIconSide, kIconSide), icon.glyph, glyph_font, clWhite,
                    {TAlignment::taCenter, true, 0});
  }

  void DrawButton(TCanvas& canvas, std::size_t i) const {
    const TRect r = buttons_[i];
    const bool pressed = pressed_ == static_cast<int>(i);
    const bool focused = focused_ == static_cast<int>(i);
    canvas.FillRect(r, clBtnFace);
    TRect edge = r;
    if (focused) {
      // The button Enter presses has a dark outline.
      DrawOutline(canvas, r, clBlack);
      edge = Inset(r, 1);
    }
    DrawEdge(canvas, edge, pressed ? Edge::kSunken : Edge::kRaised);
    const Mnemonic& m = captions_[i];
    // Pressed, the caption moves a pixel down and right, as the button sinks.
    const TRect caption = pressed ? TRect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1} : r;
    canvas.TextRect(caption, m.text, font_, clBlack, {TAlignment::taCenter, true, 0});
    if (m.underlined != std::string::npos) {
      const TTextExtent whole = canvas.TextExtent(m.text, font_);
      const TPoint at = PlaceText(caption, whole, {TAlignment::taCenter, true, 0});
      const int before = canvas.TextExtent(m.text.substr(0, m.underlined), font_).width;
      const int letter = canvas.TextExtent(m.text.substr(m.underlined, m.length), font_).width;
      canvas.FillRect(Bounds(at.X + before, at.Y + whole.ascent + 2, letter, 1), clBlack);
    }
  }

  static void DrawOutline(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
    canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, color);
    canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, color);
  }

  // Measured through the class library's canvas on the box's own window,
  // wrapped and placed by the class library's layout.
  void Layout() {
    PageCanvas canvas(Id(), {0, 0}, {0, 0}, backend_, paint_cache_);
    const auto width_of = [&](const std::string& line) { return canvas.TextExtent(line, font_).width; };
    const bool phone = form_factor_ == FormFactor::kPhone;
    const int icon_side = IconFor(request_.type).glyph != nullptr ? kIconSide : 0;
    const int viewport_width = backend_.PrimaryScreenSize().cx;
    lines_ = WrapText(request_.text,
                      phone ? PhoneMessageBoxTextLimit(viewport_width, icon_side) : Metrics::kTextWidthLimit, width_of);
    line_ = canvas.TextExtent("Ag", font_);
    int text_width = 0;
    for (const std::string& line : lines_) text_width = std::max(text_width, width_of(line));
    const TSize text{text_width, static_cast<int>(lines_.size()) * line_.height};
    const std::size_t buttons = request_.buttons.size();
    const MessageBoxLayout layout = phone ? LayOutPhoneMessageBox(text, icon_side, buttons, viewport_width)
                                          : LayOutMessageBox(text, icon_side, buttons);
    const auto in_window = [this](const TRect& r) {
      return Bounds(frame_.left + r.Left, frame_.top + r.Top, r.Width(), r.Height());
    };
    text_rect_ = in_window(layout.text);
    icon_place_ = {frame_.left + layout.icon.X, frame_.top + layout.icon.Y};
    for (const TRect& button : layout.buttons) buttons_.push_back(in_window(button));
    const int width = layout.client.cx + frame_.left + frame_.right;
    const int height = layout.client.cy + frame_.top + frame_.bottom;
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
    if (form_factor_ == FormFactor::kPhone) {
      // The bar's close control, a finger's target (FormWindow.h).
      close_element_ = page::CreateAccessible(page::AccessibleKind::kClose, Id(), 0);
      const TRect box = CloseBox();
      page::PlaceAccessible(close_element_, box.Left, box.Top, box.Width(), box.Height(), true);
    }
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
  const FormFactor form_factor_;
  const FrameExtents frame_;
  TFont font_;
  std::string css_font_;
  PagePaintCache paint_cache_;
  std::vector<Mnemonic> captions_;
  std::vector<std::string> lines_;
  TTextExtent line_;
  std::vector<TRect> buttons_;
  TPoint icon_place_;
  TRect text_rect_{};
  int accessible_text_ = 0;
  int close_element_ = 0;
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
  MessageBoxWindow box(*this, request);
  return box.Run();
}

}  // namespace toolkit::web
