// Message boxes (WebBackend::MessageBox): a window of the backend's own in
// the page, run in the program's own message loop, so that the timers keep
// ticking while it is up. A browser has no message box a page can style or
// place, so the box is the class library's (PaintedMessageBox.h): its
// layout, drawing and pointer and key rules; this is the page's side of it,
// the window, its accessibility elements and its loop.
#include <string>
#include <vector>

#include "PaintedMessageBox.h"
#include "Peer.h"
#include "WebBackend.h"

namespace toolkit::web {

namespace {

class MessageBoxWindow : public Window {
 public:
  MessageBoxWindow(WebBackend& backend, const MessageBoxRequest& request)
      : Window("alertdialog"),
        backend_(backend),
        box_(request, PaintedMessageBox::FormFactorFor(request, backend.PrimaryScreenSize())) {
    // Measured through the class library's canvas on the box's own window.
    PageCanvas measure(Id(), {0, 0}, {0, 0}, backend_, paint_cache_);
    box_.LayOut(measure, backend_.PrimaryScreenSize().cx,
                PaintedMessageBox::CentredOver(request, backend_.DesktopRect()));
    Place(box_.WindowBounds(), request.caption);
    MakeAccessible();
  }

  ~MessageBoxWindow() override {
    for (int element : accessible_buttons_) page::DestroyAccessible(element);
    if (close_element_) page::DestroyAccessible(close_element_);
    if (accessible_text_) page::DestroyAccessible(accessible_text_);
    backend_.Remove(this);
  }

  TModalResult Run() {
    // The window is marked modal before it is shown, and the focus moves to a button only once the
    // window is visible and raised.
    page::SetModal(Id(), true);
    shown_ = true;
    page::ShowWindow(Id(), true);
    backend_.Raise(this);
    InvalidateAll();
    // As on the desktop, the default button has the keyboard's focus: Enter
    // answers it, and a screen reader names it.
    FocusAccessibleButton();
    while (!answered_) backend_.ProcessMessages();
    // Answer has already hidden the window by now, but the object and its page elements last until
    // the destructor runs.
    return result_;
  }

  TRect PageRect() const override { return box_.WindowBounds(); }
  bool Shown() const override { return shown_; }
  bool TakesInput() const override { return shown_ && !answered_; }

  void PointerDown(int x, int y) override {
    box_.PointerDown({x, y});
    Changed();
  }

  void PointerUp(int x, int y) override {
    if (const auto answer = box_.PointerUp({x, y})) Answer(*answer);
    Changed();
  }

  void PointerMove(int, int) override {}
  void PointerLeave() override {}
  void CloseByUser() override { Answer(box_.CloseResult()); }

  // A screen reader's press of a button answers with it; its focus moved
  // to a button makes that the one Enter presses.
  void Press(int element) override {
    if (element && element == close_element_) Answer(box_.CloseResult());
    if (const auto answer = box_.ResultOf(ButtonOfElement(element))) Answer(*answer);
  }

  void Focus(int element) override {
    if (box_.FocusButton(ButtonOfElement(element))) Changed();
  }

  void KeyDown(TKey key, TShiftState shift) override {
    const MessageBoxKeyOutcome outcome = box_.Key(key, shift);
    if (outcome.answer) Answer(*outcome.answer);
    if (outcome.focus) {
      FocusAccessibleButton();
      Changed();
    }
  }

 protected:
  void Draw() override {
    PageCanvas canvas(Id(), {0, 0}, box_.WindowSize(), backend_, paint_cache_);
    box_.Paint(canvas, backend_.ActiveWindow() == this);
  }

 private:
  // The box in the page's accessibility tree: an alert dialog named by its
  // caption, described by its text, with its buttons as the page's buttons.
  void MakeAccessible() {
    const std::string css_font = CssFont(box_.Font());
    const auto place = [](int element, const TRect& r) {
      page::PlaceAccessible(element, r.Left, r.Top, r.Width(), r.Height(), true);
    };
    if (box_.View() == FormFactor::kPhone) {
      // The bar's close control, a finger's target (FormWindow.h).
      close_element_ = page::CreateAccessible(page::AccessibleKind::kClose, Id(), 0);
      place(close_element_, box_.CloseBox());
    }
    accessible_text_ = page::CreateAccessible(page::AccessibleKind::kText, Id(), 0);
    place(accessible_text_, box_.TextRect());
    page::SetAccessibleText(accessible_text_, box_.Request().text, css_font);
    page::DescribeWindow(Id(), accessible_text_);
    for (std::size_t i = 0; i < box_.ButtonRects().size(); ++i) {
      const int element = page::CreateAccessible(page::AccessibleKind::kBoxButton, Id(), 0);
      place(element, box_.ButtonRects()[i]);
      page::SetAccessibleText(element, box_.Captions()[i].text, css_font);
      accessible_buttons_.push_back(element);
    }
  }

  int ButtonOfElement(int element) const {
    for (std::size_t i = 0; i < accessible_buttons_.size(); ++i)
      if (accessible_buttons_[i] == element) return static_cast<int>(i);
    return -1;
  }

  void FocusAccessibleButton() {
    const int focused = box_.Focused();
    if (focused >= 0 && focused < static_cast<int>(accessible_buttons_.size()))
      page::FocusAccessible(accessible_buttons_[static_cast<std::size_t>(focused)]);
  }

  // The first answer wins and later calls do nothing, which lets a handler call this more than
  // once, as the loop for Escape can. Setting answered_ ends the loop in Run; shown_ is cleared
  // before StackChanged so that the backend finds the box already out of play.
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
  PagePaintCache paint_cache_;
  PaintedMessageBox box_;
  int accessible_text_ = 0;
  int close_element_ = 0;
  std::vector<int> accessible_buttons_;
  bool shown_ = false;
  bool answered_ = false;
  TModalResult result_ = mrNone;
};

}  // namespace

TModalResult WebBackend::MessageBox(const MessageBoxRequest& request) {
  MessageBoxWindow box(*this, request);
  return box.Run();
}

}  // namespace toolkit::web
