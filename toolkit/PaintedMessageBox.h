// A message box that the class library draws and runs itself, for a backend
// whose platform has no box of its own to show (the page, the simulated
// desktop): its frame, icon, wrapped text and buttons, laid out as Windows
// lays out its own (MessageBoxLayout.h) and painted through the backend's
// canvas; its pointer and key rules. A backend makes the window, hands it
// the pointer in the window's coordinates (frame included) and the keys,
// paints it when it changed, and ends its loop on the answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FormFactor.h"
#include "Forms.h"
#include "MessageBoxLayout.h"
#include "MessageBoxRequest.h"
#include "WindowFrame.h"

namespace toolkit {

class PaintedMessageBox {
 public:
  // The round sign's side, at the design density.
  static constexpr int kIconSide = 32;

  // A box for `request` in `form_factor`'s look; the default button has the
  // focus (the first where the request names none of its buttons), and no
  // button where there are none.
  PaintedMessageBox(const MessageBoxRequest& request, FormFactor form_factor);

  // The form factor of a box for `request`: a phone's alert where the window
  // it blocks is in a phone's view, or, blocking none, where the display of
  // `screen` is a phone's.
  static FormFactor FormFactorFor(const MessageBoxRequest& request, TSize screen);
  // What a box for `request` is centred over: the window it blocks while
  // that shows, else the whole of `desktop`.
  static TRect CentredOver(const MessageBoxRequest& request, const TRect& desktop);

  // Measures the text through `measure` (the face the box is drawn in), wraps
  // it (on a phone, to a viewport `viewport_width` wide) and places the box
  // over the middle of `around`, never above or left of the screen's corner.
  void LayOut(TCanvas& measure, int viewport_width, const TRect& around);

  // Where the window lies, frame included, and its size.
  const TRect& WindowBounds() const { return bounds_; }
  TSize WindowSize() const { return {bounds_.Width(), bounds_.Height()}; }

  // Paints the whole window, its frame active or not, from (0, 0) at its
  // top-left corner: the frame, the client's face, the icon, the text's
  // lines, and the buttons (the focused one outlined, a pressed one sunken
  // with its caption a pixel down and right, the mnemonics underlined). A
  // window with no room paints nothing.
  void Paint(TCanvas& canvas, bool active) const;

  // The pointer, in the window's coordinates. A press on a button or on the
  // close box holds it pressed; the release answers only over the one
  // pressed: a button with its result, the close box with the escape result.
  // A release elsewhere answers nothing and lets go.
  void PointerDown(TPoint at);
  std::optional<TModalResult> PointerUp(TPoint at);

  // A key, by the rules of every box (MessageBoxKey); a focus it moves is
  // taken here.
  MessageBoxKeyOutcome Key(TKey key, TShiftState shift);
  // Focus moved to button `index` by other means (a screen reader); false
  // where that changed nothing.
  bool FocusButton(int index);
  // Answers by the frame's own close (the close box, the browser's back).
  TModalResult CloseResult() const { return request_.escape_result; }
  // The result of button `index`, or none where there is no such button.
  std::optional<TModalResult> ResultOf(int index) const;

  // What a backend places its accessibility elements at, in the window's
  // coordinates: the text's block, the buttons, the close box.
  const TRect& TextRect() const { return text_rect_; }
  const std::vector<TRect>& ButtonRects() const { return buttons_; }
  TRect CloseBox() const { return Furniture(false).CloseBox(WindowSize()); }
  // The buttons' captions as shown, their "&" taken out.
  const std::vector<Mnemonic>& Captions() const { return captions_; }

  const MessageBoxRequest& Request() const { return request_; }
  FormFactor View() const { return form_factor_; }
  const TFont& Font() const { return font_; }
  int Focused() const { return focused_; }
  int Pressed() const { return pressed_; }
  bool ClosePressed() const { return close_pressed_; }

 private:
  TWindowFrame Furniture(bool active) const;
  void PaintIcon(TCanvas& canvas) const;
  void PaintButton(TCanvas& canvas, std::size_t index) const;

  MessageBoxRequest request_;
  FormFactor form_factor_;
  FrameExtents frame_;
  TFont font_;
  std::vector<Mnemonic> captions_;
  std::vector<std::string> lines_;
  int line_height_ = 0;
  TRect bounds_{};
  TRect text_rect_{};
  TPoint icon_place_{};
  std::vector<TRect> buttons_;
  int focused_ = -1;
  int pressed_ = -1;
  bool close_pressed_ = false;
};

}  // namespace toolkit
