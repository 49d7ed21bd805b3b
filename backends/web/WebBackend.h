// Windows in a web page: each form a window drawn in the page with its frame,
// title and close box, its controls painted on the window's canvas by one
// peer per control class, its memo a read-only text element over its place.
// "Now" is performance.now(); a wake-up is a timeout aimed a little before
// the deadline and finished by MessageChannel turns; painting is once per
// animation frame, after the ticks due by then. Every message loop waits at
// one point, where Asyncify suspends the program until the page has an event.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Backend.h"
#include "Page.h"

namespace toolkit::web {

class Peer;

// A window of the page: a form's, or a message box's.
class Window {
 public:
  explicit Window(const char* role);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Id() const { return id_; }
  // Where it lies on the page, frame included.
  virtual TRect PageRect() const = 0;
  virtual bool Shown() const = 0;
  // Whether it takes input now (not under a modal window).
  virtual bool TakesInput() const = 0;
  // Input, in the window's own pixels, frame included.
  virtual void PointerDown(int x, int y) = 0;
  virtual void PointerUp(int x, int y) = 0;
  virtual void PointerMove(int x, int y) = 0;
  virtual void PointerLeave() = 0;
  // A finger's drag or a wheel at (x, y): the content there `dy` pixels
  // further down.
  virtual void Scroll(int x, int y, int dy) { (void)x, (void)y, (void)dy; }
  virtual void KeyDown(TKey key, TShiftState shift) = 0;
  // Closed by the browser's own means (its back button, leaving full
  // screen), as its close box closes it.
  virtual void CloseByUser() = 0;
  // The screen changed size under it: what the page's window system does
  // with the window, before the class library hears of the change.
  virtual void ScreenChanged(TSize, TSize) {}
  // Assistive technology pressed one of its accessible elements, or moved
  // the page's focus to one.
  virtual void Press(int element) { (void)element; }
  virtual void Focus(int element) { (void)element; }

  // Marks part of the window (its own pixels) to be drawn at the next frame.
  void Invalidate(TRect r);
  void InvalidateAll();
  // Draws what was marked; false when nothing was.
  bool PaintDirty();

 protected:
  virtual void Draw() = 0;
  // Places the window's element; a new canvas is blank and drawn whole.
  void Place(const TRect& bounds, const std::string& title);
  // The title it was placed with.
  const std::string& Title() const { return title_; }

 public:
  // Places it again where it was, its canvas sized anew for the page's
  // pixel ratio.
  void Replace() { Place(PageRect(), title_); }

 private:
  int id_;
  std::string title_;
  std::optional<TRect> dirty_;
};

class WebBackend : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;

  // Windows in the order they lie, lowest first.
  void Raise(Window* window);
  void Remove(Window* window);
  // The window whose frame shows it as the active one.
  const Window* ActiveWindow() const { return Topmost(); }
  // Something is to be drawn: a frame is asked for.
  void FrameNeeded();
  // A framed window's outer size in a desktop's view: the page shows it
  // whole, scaled down where the viewport is smaller. A phone's view covers
  // the viewport as it is and needs no fitting.
  void FitWindow(TSize outer);
  // A window was shown or hidden: the back button follows the windows open.
  void StackChanged();

  // Backend
  Nanos Now() override;
  void ProcessMessages() override;
  TSize PrimaryScreenSize() override;
  // A finger's pointer; or a desktop browser zoomed in on a viewport of a
  // phone's size (FormFactor.h), where the person asked for larger text:
  // a desktop scaled down to fit would undo the zoom (WCAG 1.4.4, 1.4.10),
  // so the phone's views, made to reflow at that width, are shown.
  bool CoarsePointer() override;
  TRect DesktopRect() override;
  TColor SystemColor(TColor system_color) override;
  TSize TextExtent(const TFont& font, const std::string& text) override;
  std::string ExecutablePath() override { return "zorvela"; }
  void SetApplicationIcon(const std::vector<TRasterImage>& sizes) override;
  TModalResult MessageBox(const MessageBoxRequest& request) override;

 protected:
  std::unique_ptr<toolkit::Peer> CreatePeer(TControl* control, toolkit::Peer* parent) override;
  void DisposeLater(std::vector<std::unique_ptr<toolkit::Peer>> peers) override;
  void Synced() override;
  void ArmWakeUp(std::optional<Nanos> deadline) override;

 private:
  void Handle(const page::Event& event);
  void AccessibleInput(const page::Event& event);
  void PaintFrame();
  Window* WindowById(int id) const;
  // The topmost window shown: the one that takes the keys.
  Window* Topmost() const;
  // The room the program's framed windows in a desktop's view need, so
  // that the page shows each of them whole.
  void FitDesktopToForms();
  // The viewport changed (the phone turned, the window resized, zoom): the
  // page's windows follow it as a window system's do, and the class library
  // is told (BackendClient::DisplayChanged).
  void ScreenChanged();
  void CloseTopmost();
  // The active window changed: both title bars are drawn anew.
  void FollowActiveWindow();
  // The benchmark's record (bench/web): each tick's deadline and wake-up,
  // and the frames that drew them, kept only when the page asked for one
  // before the program started.
  void TraceTick();

  std::vector<Window*> stack_;
  // The window whose title bar was last drawn active.
  Window* drawn_active_ = nullptr;
  std::vector<std::unique_ptr<toolkit::Peer>> disposed_;
  std::optional<Nanos> wake_at_;
  bool painted_once_ = false;
  TSize fit_{};
  std::size_t forms_fitted_ = 0;
  std::optional<TSize> screen_;
  int windows_above_ = 0;
  const bool tracing_ = page::Tracing();
  Nanos traced_wake_ = 0;
  std::uint64_t traced_ticks_ = 0;
};

// The CSS font of a class-library font: its face through the substitution
// table, its pixel height and style.
std::string CssFont(const TFont& font);
// A colour of the class library, system colours resolved.
TColor Resolve(TColor color, Backend& backend);

}  // namespace toolkit::web
