// Real windows: one Qt widget per control on a shown window, made and kept
// up to date by the class library's sync, plus the clock, the message loop
// and message boxes.
#pragma once

#include <QPoint>
#include <memory>
#include <optional>
#include <string>

#include "Backend.h"
#include "DeadlineClock.h"

class QApplication;
class QWidget;

namespace toolkit::qt {

// Shows the painted peers to screen readers (Accessible.cpp); installed once
// with the backend.
void InstallAccessibility();

class QtBackend : public Backend {
 public:
  // Owns the QApplication, made by StartApplication (StartUp.h), and throws
  // as it does; `argc` must outlive the backend.
  QtBackend(int& argc, char** argv);
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // The widget showing `control`, or nullptr while it has none (its form was
  // never shown, or was released).
  QWidget* WidgetFor(const TControl* control) const;

  // Where the class library's 0,0 lies in the window system's coordinates:
  // the primary screen's top-left corner, as on Windows. The window system
  // puts it wherever the monitors are arranged, not always at its own 0,0.
  // It moves with the primary when the class library hears of the change.
  QPoint PrimaryOrigin() const { return origin_; }

  // Whether the windows are a Wayland compositor's: it sizes a full-screen
  // window itself, and takes no larger buffer than the size it gave.
  bool OnWayland() const;

  // Asks the Wayland compositor again for the full screen of the primary
  // output, which it then sizes the window to, for a window already in the
  // full-screen state.
  void AskFullScreenAgain(QWidget* window);

  // Makes a window transient for the window of the form it blocks.
  void StayWith(QWidget* window, const TForm* owner);

  // Backend
  Nanos Now() override;
  void ProcessMessages() override;
  TSize PrimaryScreenSize() override;
  bool CoarsePointer() override;
  TRect DesktopRect() override;
  TColor SystemColor(TColor system_color) override;
  TSize TextExtent(const TFont& font, const std::string& text) override;
  std::string ExecutablePath() override;
  void SetApplicationIcon(const std::vector<TRasterImage>& sizes) override;
  TModalResult MessageBox(const MessageBoxRequest& request) override;

 protected:
  std::unique_ptr<toolkit::Peer> CreatePeer(TControl* control, toolkit::Peer* parent) override;
  void DisposeLater(std::vector<std::unique_ptr<toolkit::Peer>> peers) override;
  void ArmWakeUp(std::optional<Nanos> deadline) override;

 private:
  // Monitors changed size, were added or removed, or another one became the
  // primary: the class library hears of it once the window system is done.
  void WatchScreens();
  void DisplayMayHaveChanged();
  void ReportDisplay();

  std::unique_ptr<QApplication> app_;
  DeadlineClock clock_;
  QPoint origin_;
  TSize reported_primary_;
  TRect reported_desktop_;
  bool report_pending_ = false;
};

}  // namespace toolkit::qt
