// Real windows on Windows: top-level windows for forms, made and kept up to
// date by the class library's sync, plus the clock, the message loop and
// message boxes.
#pragma once

#include "WinApi.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Backend.h"
#include "DeadlineClock.h"
#include "Peer.h"

namespace toolkit::win32 {

class FormPeer;

class Win32Backend : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // The peer showing `control`, or nullptr while it has none (its form was
  // never shown, or was released).
  Peer* PeerFor(const TControl* control) const;
  // The window of a form, or nullptr while it has none.
  HWND WindowFor(const TForm* form) const;
  // The window a new window of `form` belongs to: the window it blocks when
  // modal, otherwise the main form's, so that the main form has the one
  // taskbar button.
  HWND OwnerFor(const TForm* form) const;
  // The form whose window `window` is, if any.
  const TForm* FormOwning(HWND window) const;
  const DeadlineClock& Clock() const { return clock_; }

  // Runs `action` from the message loop, after the current handler.
  void Post(std::function<void()> action);

  // A window whose keys go through the dialog keyboard rules (Tab, Enter,
  // Escape) before they are dispatched; message boxes register while up.
  void AddDialog(HWND window) { dialogs_.insert(window); }
  void RemoveDialog(HWND window) { dialogs_.erase(window); }

  // A window heard that the display may have changed (WM_DISPLAYCHANGE, a
  // window moved or resized): the class library hears of it once, from the
  // loop, if the primary, its size or the desktop changed, or in any case
  // when `density_changed` (WM_DPICHANGED). After `window_resized` the
  // display is looked at again for a while.
  void DisplayMayHaveChanged(bool density_changed, bool window_resized = false);

  // Backend
  Nanos Now() override;
  void ProcessMessages() override;
  TSize PrimaryScreenSize() override;
  TRect DesktopRect() override;
  TColor SystemColor(TColor system_color) override;
  TSize TextExtent(const TFont& font, const std::string& text) override;
  std::string ExecutablePath() override;
  void SetApplicationIcon(const std::vector<TRasterImage>& sizes) override;
  TModalResult MessageBox(const MessageBoxRequest& request) override;

  // The icons every window carries, once the program has given them.
  HICON BigIcon() const { return big_icon_; }
  HICON SmallIcon() const { return small_icon_; }

 protected:
  std::unique_ptr<toolkit::Peer> CreatePeer(TControl* control, toolkit::Peer* parent) override;
  void DisposeLater(std::vector<std::unique_ptr<toolkit::Peer>> peers) override;
  // What the handler changed is on the screen before the next message is
  // handled: a stream of ticks cannot starve painting.
  void Synced() override;
  void ArmWakeUp(std::optional<Nanos> deadline) override;

 private:
  static LRESULT CALLBACK MessengerProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void RunPosted();
  void TimerFired();
  void Dispatch(MSG& message);
  void ReportDisplay();

  // A message-only window that runs posted actions.
  HWND messenger_ = nullptr;
  std::deque<std::function<void()>> posted_;
  DeadlineClock clock_;
  HDC measure_dc_ = nullptr;
  // Peers of released windows, deleted once the loop is back.
  std::vector<std::unique_ptr<toolkit::Peer>> released_;
  std::set<HWND> dialogs_;
  HICON big_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  // The primary monitor's device as the class library last heard of it:
  // where that monitor lies after a change tells how far the coordinates,
  // which count from the primary's corner, moved.
  std::wstring primary_device_;
  TSize reported_primary_;
  TRect reported_desktop_;
  bool display_report_pending_ = false;
  bool density_changed_ = false;
  int display_checks_left_ = 0;
};

// The screen's density for a new window: the primary monitor's.
int SystemDpi();

}  // namespace toolkit::win32
