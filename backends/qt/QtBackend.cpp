#include "QtBackend.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QInputDevice>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <system_error>
#include <vector>

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>
#include <xdg-shell-client-protocol.h>

#include "FontMapping.h"
#include "FormFactor.h"
#include "Forms.h"
#include "StartUp.h"
#include "WindowFrame.h"

namespace toolkit::qt {

namespace {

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

QtBackend::QtBackend(int& argc, char** argv)
    : app_(StartApplication(argc, argv)), clock_([this] { WokeUp(); }) {
  // Windows are hidden, never closed, and the program ends when its main
  // form says so.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallAccessibility();
  WatchScreens();
}

QtBackend::~QtBackend() {
  // The peers went with the application object's sync. Released windows wait for the loop to delete them; it will not run again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// -------------------------------------------------------------------- time

Nanos QtBackend::Now() { return DeadlineClock::Now(); }

void QtBackend::ArmWakeUp(std::optional<Nanos> deadline) { clock_.WakeAt(deadline); }

void QtBackend::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// ----------------------------------------------------------------- display

namespace {

QPoint CurrentPrimaryOrigin() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().topLeft() : QPoint();
}

}  // namespace

void QtBackend::WatchScreens() {
  origin_ = CurrentPrimaryOrigin();
  reported_primary_ = PrimaryScreenSize();
  reported_desktop_ = DesktopRect();
  const auto watch = [this](QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, app_.get(), [this] { DisplayMayHaveChanged(); });
  };
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  QObject::connect(app_.get(), &QGuiApplication::screenAdded, app_.get(), [this, watch](QScreen* screen) {
    watch(screen);
    DisplayMayHaveChanged();
  });
  QObject::connect(app_.get(), &QGuiApplication::screenRemoved, app_.get(), [this] { DisplayMayHaveChanged(); });
  QObject::connect(app_.get(), &QGuiApplication::primaryScreenChanged, app_.get(),
                   [this] { DisplayMayHaveChanged(); });
}

// One change of the monitors comes as several signals (a screen removed, the
// primary changed, geometries changed): they are told as one, from the loop.
void QtBackend::DisplayMayHaveChanged() {
  if (report_pending_) return;
  report_pending_ = true;
  QTimer::singleShot(0, app_.get(), [this] { ReportDisplay(); });
}

void QtBackend::ReportDisplay() {
  report_pending_ = false;
  const QPoint was = origin_;
  origin_ = CurrentPrimaryOrigin();
  const TSize primary = PrimaryScreenSize();
  const TRect desktop = DesktopRect();
  if (origin_ == was && primary == reported_primary_ && desktop == reported_desktop_) return;
  reported_primary_ = primary;
  reported_desktop_ = desktop;
  // A window the window system left in place now lies that much further
  // from the primary's corner.
  const QPoint shift = was - origin_;
  if (BackendClient* client = Client()) client->DisplayChanged({shift.x(), shift.y()});
}

bool QtBackend::OnWayland() const { return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

void QtBackend::AskFullScreenAgain(QWidget* window) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  QWindow* handle = window->windowHandle();
  if (!native || !handle) return;
  auto* toplevel = static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", handle));
  QScreen* primary = QGuiApplication::primaryScreen();
  auto* output = primary ? static_cast<wl_output*>(native->nativeResourceForScreen("output", primary)) : nullptr;
  if (toplevel) xdg_toplevel_set_fullscreen(toplevel, output);
}

TSize QtBackend::PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect r = screen->geometry();
  return {r.width(), r.height()};
}

// A finger, where Qt knows of a touch screen (Phosh, Plasma Mobile).
bool QtBackend::CoarsePointer() {
  const QList<const QInputDevice*> devices = QInputDevice::devices();
  return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
    return device->type() == QInputDevice::DeviceType::TouchScreen;
  });
}

// The span of all monitors, as the class library counts from the primary's
// corner: a monitor left of or above the primary lies at negative coordinates.
TRect QtBackend::DesktopRect() {
  QRect desktop;
  for (const QScreen* screen : QGuiApplication::screens()) desktop = desktop.united(screen->geometry());
  desktop.translate(-PrimaryOrigin());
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

void QtBackend::StayWith(QWidget* window, const TForm* owner) {
  QWidget* owner_window = owner ? WidgetFor(owner) : nullptr;
  // The native windows must exist for the window system to hear of the tie;
  // no widget parent, so neither window owns the other.
  window->winId();
  if (owner_window) owner_window->winId();
  window->windowHandle()->setTransientParent(owner_window ? owner_window->windowHandle() : nullptr);
}

// ----------------------------------------------------------- message boxes

TModalResult QtBackend::MessageBox(const MessageBoxRequest& request) {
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
  // On a phone, an alert a finger can answer: its text the size of a text to
  // read there, its buttons a finger's target.
  if (DecideDisplayKind(PrimaryScreenSize(), CoarsePointer()).Phone()) {
    box.setFont(MapFont(MessageBoxFont(FormFactor::kPhone)));
    for (QPushButton* button : buttons) button->setMinimumSize(kFingerTarget, kFingerTarget);
  }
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
