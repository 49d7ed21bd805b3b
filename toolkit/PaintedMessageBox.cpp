/*
 * Lays out, paints and runs a message box from its own copy of the request. LayOut must come
 * first: it wraps the text and fixes the rectangles that both painting and pointer handling read,
 * in window coordinates; until then the window has no size and the buttons have no places. Pointer
 * and key input changes just the focus and the pressed state, which the next Paint shows. Answers
 * go back to the caller, which repaints and closes the window itself.
 */
#include "PaintedMessageBox.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// A null glyph means no icon: LayOut then reserves no room for one and PaintIcon draws nothing.
struct IconLook {
  TColor colour;
  const char* glyph;
};

// A round sign with its mark, where the desktop shows its icon; none for a
// box of no type.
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

void PaintOutline(TCanvas& canvas, const TRect& r, TColor color) {
  canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
  canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
  canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, color);
  canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

}  // namespace

PaintedMessageBox::PaintedMessageBox(const MessageBoxRequest& request, FormFactor form_factor)
    : request_(request),
      form_factor_(form_factor),
      frame_(NominalFrame(TFormBorderStyle::bsDialog, form_factor)),
      font_(MessageBoxFont(form_factor)) {
  // Captions keep the order of the request's buttons, because PaintButton uses one index for the
  // caption, the rectangle and the pressed and focused state.
  for (const MessageBoxButton& b : request_.buttons) captions_.push_back(ParseMnemonic(b.caption));
  const int n = static_cast<int>(request_.buttons.size());
  // A default of 5 among 3 buttons falls back to 0; with no buttons focused_ stays -1, which
  // matches no index.
  if (n > 0) focused_ = request_.default_button >= 0 && request_.default_button < n ? request_.default_button : 0;
}

FormFactor PaintedMessageBox::FormFactorFor(const MessageBoxRequest& request, TSize screen) {
  // The owner's view decides even while the owner is hidden, unlike in CentredOver, where a hidden
  // owner is passed over.
  if (request.owner) return request.owner->View();
  return FormFactorOf(screen);
}

TRect PaintedMessageBox::CentredOver(const MessageBoxRequest& request, const TRect& desktop) {
  if (request.owner && request.owner->Visible())
    return Bounds(request.owner->Left(), request.owner->Top(), request.owner->Width(), request.owner->Height());
  return desktop;
}

// Can be called again when the viewport or surroundings change: the lines, rectangles and bounds
// are all replaced, while focus and pressed state stay as they were.
void PaintedMessageBox::LayOut(TCanvas& measure, int viewport_width, const TRect& around) {
  const auto width_of = [&](const std::string& line) { return measure.TextExtent(line, font_).width; };
  const bool phone = form_factor_ == FormFactor::kPhone;
  const int icon_side = IconFor(request_.type).glyph != nullptr ? kIconSide : 0;
  lines_ = WrapText(request_.text,
                    phone ? PhoneMessageBoxTextLimit(viewport_width, icon_side) : MessageBoxMetrics::kTextWidthLimit,
                    width_of);
  line_height_ = std::max(0, measure.TextExtent("Ag", font_).height);
  int text_width = 0;
  for (const std::string& line : lines_) text_width = std::max(text_width, width_of(line));
  const TSize text{text_width, static_cast<int>(lines_.size()) * line_height_};
  const std::size_t buttons = request_.buttons.size();
  const MessageBoxLayout layout = phone ? LayOutPhoneMessageBox(text, icon_side, buttons, viewport_width)
                                        : LayOutMessageBox(text, icon_side, buttons);
  // The layout counts from the client's corner, but the pointer and Paint count from the window's,
  // so each place is shifted by the frame's left and top extents.
  const auto in_window = [this](const TRect& r) {
    return Bounds(frame_.left + r.Left, frame_.top + r.Top, r.Width(), r.Height());
  };
  text_rect_ = in_window(layout.text);
  icon_place_ = {frame_.left + layout.icon.X, frame_.top + layout.icon.Y};
  buttons_.clear();
  for (const TRect& button : layout.buttons) buttons_.push_back(in_window(button));
  const int width = layout.client.cx + frame_.left + frame_.right;
  const int height = layout.client.cy + frame_.top + frame_.bottom;
  // A box 300 wide around a span from 0 to 800 starts at 250. One 400 wide around 0 to 200 would
  // start at -100 and is held at 0; the right and bottom sides are not held in.
  const int left = std::max(0, around.Left + (around.Width() - width) / 2);
  const int top = std::max(0, around.Top + (around.Height() - height) / 2);
  bounds_ = Bounds(left, top, width, height);
}

// Built afresh on each call, so the frame shows the current close_pressed_, and CloseBox() takes
// its place from the same description that is painted.
TWindowFrame PaintedMessageBox::Furniture(bool active) const {
  return {frame_, request_.caption, active, close_pressed_, form_factor_};
}

void PaintedMessageBox::Paint(TCanvas& canvas, bool active) const {
  const TSize size = WindowSize();
  // Before LayOut the bounds are empty, so this also covers a paint that comes too early.
  if (size.cx <= 0 || size.cy <= 0) return;
  Furniture(active).Paint(canvas, size);
  // The client's face: a desktop's frame has filled it already, a phone's
  // bar leaves it.
  canvas.FillRect({frame_.left, frame_.top, size.cx - frame_.right, size.cy - frame_.bottom}, clBtnFace);
  PaintIcon(canvas);
  // Each line from its top-left corner, clipped only by the window.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    canvas.TextRect({text_rect_.Left, text_rect_.Top + static_cast<int>(i) * line_height_, size.cx, size.cy},
                    lines_[i], font_, clBlack, {});
  for (std::size_t i = 0; i < buttons_.size(); ++i) PaintButton(canvas, i);
}

void PaintedMessageBox::PaintIcon(TCanvas& canvas) const {
  const IconLook icon = IconFor(request_.type);
  if (!icon.glyph) return;
  // Filled a row at a time, each row the circle's chord at its middle.
  for (int row = 0; row < kIconSide; ++row) {
    // With a side of 32, row 0 has dy -15.5 and half about 3.97, so it fills columns 12 to 20; row
    // 16 has half about 15.99 and fills 0 to 32. The max keeps the square root from a negative
    // argument.
    const double dy = row + 0.5 - kIconSide / 2.0;
    const double half = std::sqrt(std::max(0.0, kIconSide * kIconSide / 4.0 - dy * dy));
    const int from = static_cast<int>(std::lround(kIconSide / 2.0 - half));
    const int to = static_cast<int>(std::lround(kIconSide / 2.0 + half));
    canvas.FillRect(Bounds(icon_place_.X + from, icon_place_.Y + row, to - from, 1), icon.colour);
  }
  // A copy, so that the mark's height and bold style do not reach the text and captions, which are
  // drawn in font_.
  TFont glyph_font = font_;
  glyph_font.SetHeight(-22);
  glyph_font.SetStyle(fsBold);
  canvas.TextRect(Bounds(icon_place_.X, icon_place_.Y, kIconSide, kIconSide), icon.glyph, glyph_font, clWhite,
                  {TAlignment::taCenter, true, 0});
}

void PaintedMessageBox::PaintButton(TCanvas& canvas, std::size_t index) const {
  const TRect r = buttons_[index];
  const bool pressed = pressed_ == static_cast<int>(index);
  const bool focused = focused_ == static_cast<int>(index);
  canvas.FillRect(r, clBtnFace);
  TRect edge = r;
  if (focused) {
    // The button Enter presses has a dark outline.
    PaintOutline(canvas, r, clBlack);
    // The raised or sunken edge moves in a pixel, or it would be painted over the dark outline.
    edge = Inset(r, 1);
  }
  DrawEdge(canvas, edge, pressed ? Edge::kSunken : Edge::kRaised);
  const Mnemonic& m = captions_[index];
  // Pressed, the caption moves a pixel down and right, as the button sinks.
  const TRect caption = pressed ? TRect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1} : r;
  const TTextPlacement centred{TAlignment::taCenter, true, 0};
  canvas.TextRect(caption, m.text, font_, clBlack, centred);
  // The underline is a filled line, placed by measuring the text before the letter and then the
  // letter itself. If the text starts at 20 and the part before the letter is 14 wide, the line
  // starts at 34. The length comes from the mnemonic because substr counts bytes, and a letter may
  // take several.
  if (m.underlined != std::string::npos) {
    const TTextExtent whole = canvas.TextExtent(m.text, font_);
    // Takes the same rectangle and placement as the TextRect call above, so the line stays under
    // its letter when a pressed caption shifts.
    const TPoint at = PlaceText(caption, whole, centred);
    const int before = canvas.TextExtent(m.text.substr(0, m.underlined), font_).width;
    const int letter = canvas.TextExtent(m.text.substr(m.underlined, m.length), font_).width;
    canvas.FillRect(Bounds(at.X + before, at.Y + whole.ascent + 2, letter, 1), clBlack);
  }
}

void PaintedMessageBox::PointerDown(TPoint at) {
  // Forgets any earlier press first, so at most one of the close box and the buttons is held. The
  // keyboard focus stays where it was.
  close_pressed_ = false;
  pressed_ = -1;
  if (CloseBox().Contains(at)) {
    close_pressed_ = true;
    return;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].Contains(at)) pressed_ = static_cast<int>(i);
}

std::optional<TModalResult> PaintedMessageBox::PointerUp(TPoint at) {
  std::optional<TModalResult> answer;
  if (close_pressed_ && CloseBox().Contains(at)) answer = CloseResult();
  // The pointer may leave the pressed button and come back before the release and still answer,
  // since only the press and the release are looked at.
  if (pressed_ >= 0 && buttons_[static_cast<std::size_t>(pressed_)].Contains(at)) answer = ResultOf(pressed_);
  // Cleared after the answer is worked out, which needs both, and on every release, so a second
  // release without a press answers nothing.
  close_pressed_ = false;
  pressed_ = -1;
  return answer;
}

MessageBoxKeyOutcome PaintedMessageBox::Key(TKey key, TShiftState shift) {
  // MessageBoxKey decides from the request and the current focus; a new focus is stored here, and
  // the whole outcome is passed on for the caller to act on.
  const MessageBoxKeyOutcome outcome = MessageBoxKey(request_, focused_, key, shift);
  if (outcome.focus) focused_ = *outcome.focus;
  return outcome;
}

bool PaintedMessageBox::FocusButton(int index) {
  // The range is checked against the request rather than the laid-out rectangles, so focus can
  // move before LayOut has run.
  if (index < 0 || index >= static_cast<int>(request_.buttons.size()) || index == focused_) return false;
  focused_ = index;
  return true;
}

std::optional<TModalResult> PaintedMessageBox::ResultOf(int index) const {
  if (index < 0 || index >= static_cast<int>(request_.buttons.size())) return std::nullopt;
  return request_.buttons[static_cast<std::size_t>(index)].result;
}

}  // namespace toolkit
