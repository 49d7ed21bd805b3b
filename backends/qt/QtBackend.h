// Real windows: one Qt widget per visible control, mirroring the state the
// class library owns, plus the clock, the message loop and message boxes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Backend.h"
#include "DeadlineClock.h"

class TWinControl;

class QApplication;
class QWidget;

namespace toolkit::qt {

class QtBackend : public Backend {
 public:
  // Owns the QApplication; `argc` must outlive the backend.
  QtBackend(int& argc, char** argv);
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // Whether the environment names a display Qt could open; without one the
  // QApplication would abort the process.
  static bool DisplayConfigured();
  // Checks that the display the environment names answers, and picks the
  // window system that does when only one of X11 and Wayland is there.
  // Returns why no display can be opened, or an empty string.
  static std::string ChooseDisplay();

  // The widget showing `control`, or nullptr while it has none (its form was
  // never shown, or was released).
  QWidget* WidgetFor(const TControl* control) const;

  // Backend
  Nanos Now() override;
  void WakeAt(std::optional<Nanos> deadline) override;
  void ProcessMessages() override;
  TSize PrimaryScreenSize() override;
  TRect DesktopRect() override;
  TColor SystemColor(TColor system_color) override;
  TSize TextExtent(const TFont& font, const std::string& text) override;
  std::string ExecutablePath() override;
  void ControlChanged(TControl* control) override;
  void ControlDestroyed(TControl* control) override;
  void ReleaseForm(TForm* form) override;
  void Flush() override;
  void SetApplicationIcon(const std::vector<TRasterImage>& sizes) override;
  TModalResult MessageBox(const MessageBoxRequest& request) override;

 private:
  void WakeUp();
  // The widgets of a control and of everything on it, applied in full.
  QWidget* CreatePeers(TControl* control, QWidget* parent_widget);
  void Apply(TControl* control);
  void Forget(QWidget* widget);
  // Graphic controls below windowed ones, each group in creation order.
  void Restack(const TWinControl* parent);
  void ActivateForm();
  // Makes a window transient for the window of the form it blocks.
  void StayWith(QWidget* window, const TForm* owner);

  std::unique_ptr<QApplication> app_;
  DeadlineClock clock_;
  std::map<const TControl*, QWidget*> peers_;
  std::set<TControl*> dirty_;
  // The form whose window was last brought to the front for the toolkit.
  const TForm* activated_form_ = nullptr;
};

}  // namespace toolkit::qt
