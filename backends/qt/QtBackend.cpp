#include "QtBackend.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <system_error>
#include <vector>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include "Forms.h"
#include "FontMapping.h"
#include "Peer.h"

namespace toolkit::qt {

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The X server named by DISPLAY accepts a connection (authorisation included).
bool XServerAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

bool WaylandCompositorAnswers() {
  // A socket named relative to a runtime folder that is not set: nothing to
  // try, and the library would print its own complaint.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name && name[0] != '/' && !EnvironmentSet("XDG_RUNTIME_DIR")) return false;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  wl_display_disconnect(display);
  return true;
}

// A control's place in its window's stacking: its own and its parents'
// places among their siblings, outermost first, with the windowed controls
// above the graphic ones as `Restack` puts them. A path sorts above its own
// prefix, as a child lies above its parent.
std::vector<std::size_t> StackingPath(const TControl* control) {
  std::vector<std::size_t> path;
  for (const TControl* c = control; c->Parent(); c = c->Parent()) {
    const std::vector<TControl*>& siblings = c->Parent()->Controls();
    const auto place = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), c) - siblings.begin());
    path.push_back(place + (c->IsWindowed() ? siblings.size() : 0));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// The controls a handler changed, topmost first. Qt copies the pixels of an
// opaque widget that moves, rather than painting it again, only while nothing
// under its old place is waiting to be painted; changes applied from the top
// down mark nothing under a control before it moves.
std::vector<TControl*> TopmostFirst(const std::set<TControl*>& controls) {
  std::vector<std::pair<std::vector<std::size_t>, TControl*>> placed;
  placed.reserve(controls.size());
  for (TControl* control : controls) placed.emplace_back(StackingPath(control), control);
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<TControl*> ordered;
  ordered.reserve(placed.size());
  for (const auto& entry : placed) ordered.push_back(entry.second);
  return ordered;
}

QMessageBox::Icon IconFor(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtCustom: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

bool QtBackend::DisplayConfigured() {
  return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") || EnvironmentSet("QT_QPA_PLATFORM");
}

std::string QtBackend::ChooseDisplay() {
  const std::string requested = EnvironmentSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  const bool wants_x = requested.empty() || requested.find("xcb") != std::string::npos;
  const bool wants_wayland = requested.empty() || requested.find("wayland") != std::string::npos;
  // Any other platform (offscreen, a VNC server, ...) opens no display of ours
  // to check.
  if (!wants_x && !wants_wayland) return {};
  const bool x = wants_x && EnvironmentSet("DISPLAY") && XServerAnswers();
  const bool wayland = wants_wayland && EnvironmentSet("WAYLAND_DISPLAY") && WaylandCompositorAnswers();
  if (!x && !wayland) {
    std::string why = "cannot open a display:";
    if (wants_x)
      why += EnvironmentSet("DISPLAY") ? std::string(" no X server answers at DISPLAY=") + std::getenv("DISPLAY")
                                       : std::string(" DISPLAY is not set");
    if (wants_x && wants_wayland) why += ",";
    if (wants_wayland)
      why += EnvironmentSet("WAYLAND_DISPLAY")
                 ? std::string(" no Wayland compositor answers at WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY")
                 : std::string(" WAYLAND_DISPLAY is not set");
    return why;
  }
  // Qt would try only its own first choice; when just one window system
  // answers, that is the one to open.
  if (requested.empty() && x != wayland) setenv("QT_QPA_PLATFORM", x ? "xcb" : "wayland", 1);
  return {};
}

QtBackend::QtBackend(int& argc, char** argv)
    : app_(std::make_unique<QApplication>(argc, argv)), clock_([this] { WakeUp(); }) {
  // Windows are hidden, never closed, and the program ends when its main
  // form says so.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallAccessibility();
}

QtBackend::~QtBackend() {
  std::vector<QWidget*> windows;
  for (const auto& [control, widget] : peers_)
    if (widget->isWindow()) windows.push_back(widget);
  for (QWidget* window : windows) {
    Forget(window);
    delete window;
  }
  // Released windows wait for the loop to delete them; it will not run again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* QtBackend::WidgetFor(const TControl* control) const {
  const auto it = peers_.find(control);
  return it == peers_.end() ? nullptr : it->second;
}

// -------------------------------------------------------------------- time

Nanos QtBackend::Now() { return DeadlineClock::Now(); }

void QtBackend::WakeAt(std::optional<Nanos> deadline) { clock_.WakeAt(deadline); }

void QtBackend::WakeUp() {
  BackendClient* client = Client();
  if (!client) return;
  client->TimerDue();
  // A wake-up with no timer due leaves the countdown unarmed: aim it again.
  if (!clock_.Armed())
    if (const auto next = client->NextTimerDeadline()) WakeAt(next);
}

void QtBackend::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// ----------------------------------------------------------------- display

TSize QtBackend::PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect r = screen->geometry();
  return {r.width(), r.height()};
}

TRect QtBackend::DesktopRect() {
  QRect desktop;
  for (const QScreen* screen : QGuiApplication::screens()) desktop = desktop.united(screen->geometry());
  return Bounds(desktop.x(), desktop.y(), desktop.width(), desktop.height());
}

TColor QtBackend::SystemColor(TColor system_color) {
  const QPalette palette = QApplication::palette();
  QColor c;
  switch (system_color) {
    case clBtnFace: c = palette.color(QPalette::Button); break;
    case clWindowText: c = palette.color(QPalette::WindowText); break;
    case clWindow: c = palette.color(QPalette::Base); break;
    default: return clBlack;
  }
  return RGBColor(c.red(), c.green(), c.blue());
}

TSize QtBackend::TextExtent(const TFont& font, const std::string& text) {
  return TextExtentOf(font, text);
}

std::string QtBackend::ExecutablePath() { return QCoreApplication::applicationFilePath().toStdString(); }

void QtBackend::SetApplicationIcon(const std::vector<TRasterImage>& sizes) {
  QIcon icon;
  for (const TRasterImage& size : sizes) {
    if (size.width <= 0 || size.height <= 0) continue;
    const QImage image(reinterpret_cast<const uchar*>(size.pixels.data()), size.width, size.height, size.width * 4,
                       QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(image.copy()));
  }
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

// ----------------------------------------------------------------- windows

void QtBackend::ControlChanged(TControl* control) { dirty_.insert(control); }

void QtBackend::ControlDestroyed(TControl* control) {
  dirty_.erase(control);
  if (activated_form_ == control) activated_form_ = nullptr;
  if (QWidget* widget = WidgetFor(control)) {
    Forget(widget);
    // Controls go with the application object, outside any of their
    // widgets' event handlers.
    delete widget;
  }
}

void QtBackend::ReleaseForm(TForm* form) {
  if (activated_form_ == form) activated_form_ = nullptr;
  QWidget* window = WidgetFor(form);
  if (!window) return;
  window->hide();
  Forget(window);
  // The release may come from inside one of the window's own handlers.
  window->deleteLater();
}

void QtBackend::Forget(QWidget* widget) {
  QList<QWidget*> tree = widget->findChildren<QWidget*>();
  tree.push_back(widget);
  for (QWidget* w : tree) {
    Peer* peer = PeerOf(w);
    if (!peer || !peer->Control()) continue;
    peers_.erase(peer->Control());
    peer->Unlink();
  }
}

QWidget* QtBackend::CreatePeers(TControl* control, QWidget* parent_widget) {
  QWidget* widget = NewPeer(control, parent_widget, *this);
  if (!widget) return nullptr;
  peers_[control] = widget;
  PeerOf(widget)->Mirror();
  if (auto* container = dynamic_cast<TWinControl*>(control)) {
    for (TControl* child : container->Controls()) CreatePeers(child, widget);
    Restack(container);
  }
  return widget;
}

void QtBackend::Apply(TControl* control) { PeerOf(WidgetFor(control))->Mirror(); }

void QtBackend::Restack(const TWinControl* parent) {
  for (const bool windowed : {false, true})
    for (const TControl* child : parent->Controls())
      if (child->IsWindowed() == windowed)
        if (QWidget* w = WidgetFor(child)) w->raise();
}

void QtBackend::Flush() {
  if (!Client()) {
    dirty_.clear();
    return;
  }
  const std::vector<TControl*> dirty = TopmostFirst(dirty_);
  dirty_.clear();

  std::set<TForm*> windows_to_update;
  std::set<const TWinControl*> to_restack;
  std::set<TControl*> applied;
  for (TControl* control : dirty) {
    if (applied.count(control)) continue;
    TForm* form = control->ParentForm();
    if (!form) continue;  // on no window: nothing shows it
    if (!WidgetFor(form)) {
      // A window gets its widgets when it is first shown; one never shown
      // costs nothing.
      if (!form->Visible()) continue;
      CreatePeers(form, nullptr);
      std::function<void(TControl*)> mark = [&](TControl* c) {
        applied.insert(c);
        if (auto* w = dynamic_cast<TWinControl*>(c))
          for (TControl* child : w->Controls()) mark(child);
      };
      mark(form);
      windows_to_update.insert(form);
      continue;
    }
    if (control == form) {
      Apply(form);
      windows_to_update.insert(form);
      continue;
    }
    QWidget* parent_widget = WidgetFor(control->Parent());
    QWidget* widget = WidgetFor(control);
    if (widget && widget->parentWidget() != parent_widget) {
      // Moved to another parent, or off every shown one.
      if (!parent_widget) {
        Forget(widget);
        delete widget;
        continue;
      }
      widget->setParent(parent_widget);
      to_restack.insert(control->Parent());
    }
    if (!widget) {
      // New on a window already shown; its parent, if new as well, brings it.
      if (!parent_widget) continue;
      CreatePeers(control, parent_widget);
      to_restack.insert(control->Parent());
    } else {
      Apply(control);
    }
    applied.insert(control);
  }
  for (const TWinControl* parent : to_restack) Restack(parent);

  // Windows appear last, with everything on them already in place.
  for (TForm* form : windows_to_update) {
    QWidget* window = WidgetFor(form);
    if (!window) continue;
    if (form->Visible()) {
      if (!window->isVisible()) {
        window->setWindowModality(form->Modal() ? Qt::ApplicationModal : Qt::NonModal);
        StayWith(window, form->Modal() ? form->ModalOwner() : nullptr);
      }
      window->show();
    } else {
      window->hide();
    }
  }
  ActivateForm();
}

void QtBackend::StayWith(QWidget* window, const TForm* owner) {
  QWidget* owner_window = owner ? WidgetFor(owner) : nullptr;
  // The native windows must exist for the window system to hear of the tie;
  // no widget parent, so neither window owns the other.
  window->winId();
  if (owner_window) owner_window->winId();
  window->windowHandle()->setTransientParent(owner_window ? owner_window->windowHandle() : nullptr);
}

void QtBackend::ActivateForm() {
  TForm* active = Client()->ActiveForm();
  if (active == activated_form_) return;
  if (!active) {
    activated_form_ = nullptr;
    return;
  }
  QWidget* window = WidgetFor(active);
  if (!window || !window->isVisible()) return;  // once it shows
  activated_form_ = active;
  window->raise();
  window->activateWindow();
  if (TWinControl* focused = active->ActiveControl())
    if (QWidget* w = WidgetFor(focused)) w->setFocus(Qt::ActiveWindowFocusReason);
}

// ----------------------------------------------------------- message boxes

TModalResult QtBackend::MessageBox(const MessageBoxRequest& request) {
  Flush();
  QMessageBox box;
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.setIcon(IconFor(request.type));
  box.setWindowTitle(QString::fromStdString(request.caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(request.text));
  StayWith(&box, request.owner);
  std::vector<QPushButton*> buttons;
  for (const MessageBoxButton& b : request.buttons)
    // One role for all keeps the buttons in the order given.
    buttons.push_back(box.addButton(QString::fromStdString(b.caption), QMessageBox::AcceptRole));
  if (request.default_button >= 0 && request.default_button < static_cast<int>(buttons.size()))
    box.setDefaultButton(buttons[static_cast<std::size_t>(request.default_button)]);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (request.buttons[i].result == request.escape_result) {
      box.setEscapeButton(buttons[i]);
      break;
    }
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (clicked == buttons[i]) return request.buttons[i].result;
  return request.escape_result;
}

}  // namespace toolkit::qt
