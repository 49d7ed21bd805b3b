// What must hold before Qt starts: a display that answers, a platform plugin
// that is installed, and no session bus started on the program's behalf.
// Qt itself would abort the process for the first two, and for the third
// leave a bus daemon running after the program has ended.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <cstdlib>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include "QtBackend.h"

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

bool XAnswers() { return EnvironmentSet("DISPLAY") && XServerAnswers(); }

bool WaylandAnswers() { return EnvironmentSet("WAYLAND_DISPLAY") && WaylandCompositorAnswers(); }

std::string WhyNoX() {
  return EnvironmentSet("DISPLAY") ? std::string(" no X server answers at DISPLAY=") + std::getenv("DISPLAY")
                                   : std::string(" DISPLAY is not set");
}

std::string WhyNoWayland() {
  return EnvironmentSet("WAYLAND_DISPLAY")
             ? std::string(" no Wayland compositor answers at WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY")
             : std::string(" WAYLAND_DISPLAY is not set");
}

// The platforms a QT_QPA_PLATFORM value asks for, read as Qt reads it: names
// separated by ';', each followed by its options after ':'.
QStringList RequestedPlatforms(const std::string& value) {
  QStringList names;
  for (const QString& entry : QString::fromLocal8Bit(value).split(u';', Qt::SkipEmptyParts)) {
    const QStringList parts = entry.split(u':', Qt::SkipEmptyParts);
    if (!parts.isEmpty()) names.append(parts.first().toLower());
  }
  return names;
}

// The names of the platform plugins Qt would find, from each plugin's
// metadata (read, not loaded), in the folders Qt looks in: the one
// QT_QPA_PLATFORM_PLUGIN_PATH names, then "platforms" under each folder of
// QT_PLUGIN_PATH, under Qt's own plugin folder and beside the executable.
QStringList InstalledPlatforms() {
  QStringList folders;
  if (EnvironmentSet("QT_QPA_PLATFORM_PLUGIN_PATH")) folders.append(qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"));
  QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  roots.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
  roots.append(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path());
  for (const QString& root : roots) folders.append(root + QStringLiteral("/platforms"));
  QStringList names;
  for (const QString& folder : folders)
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      const QJsonObject metadata = QPluginLoader(file.absoluteFilePath()).metaData();
      if (!metadata.value(QStringLiteral("IID"))
               .toString()
               .startsWith(QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
        continue;
      for (const QJsonValue key : metadata.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
        if (!names.contains(key.toString().toLower())) names.append(key.toString().toLower());
    }
  names.sort();
  return names;
}

bool UserBusSocketExists() {
  if (!EnvironmentSet("XDG_RUNTIME_DIR")) return false;
  const std::string socket = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
  struct stat status {};
  return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The machine's D-Bus identity, read where libdbus reads it.
std::string MachineId() {
  for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
    QFile id(QString::fromLatin1(file));
    if (!id.open(QIODevice::ReadOnly)) continue;
    const std::string text = id.readLine(64).trimmed().toStdString();
    if (!text.empty()) return text;
  }
  return {};
}

xcb_atom_t ExistingAtom(xcb_connection_t* connection, const std::string& name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, /*only_if_exists=*/1, static_cast<uint16_t>(name.size()), name.c_str()),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The session bus dbus-launch already started for this user and machine on
// the X display, as libdbus's autolaunch would find it first: the address on
// the window that owns the display's bus selection while that bus lives.
// Empty without one.
std::string SessionBusOnTheDisplay() {
  const std::string machine = MachineId();
  const passwd* user = getpwuid(getuid());
  if (machine.empty() || !user) return {};
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  std::string address;
  if (xcb_connection_has_error(connection) == 0) {
    const xcb_atom_t selection =
        ExistingAtom(connection, "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machine);
    const xcb_atom_t address_atom = ExistingAtom(connection, "_DBUS_SESSION_BUS_ADDRESS");
    xcb_get_selection_owner_reply_t* owner =
        selection != XCB_ATOM_NONE && address_atom != XCB_ATOM_NONE
            ? xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr)
            : nullptr;
    if (owner && owner->owner != XCB_WINDOW_NONE) {
      xcb_get_property_reply_t* property = xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, owner->owner, address_atom, XCB_ATOM_STRING, 0, 1024), nullptr);
      if (property && property->format == 8)
        address.assign(static_cast<const char*>(xcb_get_property_value(property)),
                       static_cast<size_t>(xcb_get_property_value_length(property)));
      std::free(property);
    }
    std::free(owner);
  }
  xcb_disconnect(connection);
  return address;
}

// Qt's accessibility bridge asks for the session bus at the first look at a
// window. Where none is named (DBUS_SESSION_BUS_ADDRESS unset, no user bus
// socket), libdbus autolaunches: it asks dbus-launch, which hands over the
// bus it started earlier on this X display, or else starts one, and that
// daemon stays after the program ends. So the bus already on the display is
// named here, and otherwise an address of a kind libdbus does not know,
// which it refuses without starting anything ("disabled:" is the one
// commonly used). Accessibility loses nothing by it: no screen reader is on
// a bus started just now.
void StayOffAnUnnamedSessionBus() {
  if (EnvironmentSet("DBUS_SESSION_BUS_ADDRESS") || UserBusSocketExists()) return;
  const std::string address = EnvironmentSet("DISPLAY") ? SessionBusOnTheDisplay() : std::string();
  setenv("DBUS_SESSION_BUS_ADDRESS", address.empty() ? "disabled:" : address.c_str(), 1);
}

}  // namespace

bool QtBackend::DisplayConfigured() {
  return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") || EnvironmentSet("QT_QPA_PLATFORM");
}

std::string QtBackend::ChooseDisplay() {
  if (!EnvironmentSet("QT_QPA_PLATFORM")) {
    const bool x = XAnswers();
    const bool wayland = WaylandAnswers();
    if (!x && !wayland) return "cannot open a display:" + WhyNoX() + "," + WhyNoWayland();
    // Qt would try only its own first choice; when just one window system
    // answers, that is the one to open.
    if (x != wayland) setenv("QT_QPA_PLATFORM", x ? "xcb" : "wayland", 1);
    return {};
  }
  const std::string requested = std::getenv("QT_QPA_PLATFORM");
  const QStringList installed = InstalledPlatforms();
  bool any_installed = false;
  std::string why;
  // Qt tries the platforms in turn, passes over those it has no plugin for,
  // and opens the first that starts.
  for (const QString& name : RequestedPlatforms(requested)) {
    // With no plugin found at all, Qt may know of folders this does not:
    // Qt's own answer stands.
    if (!installed.isEmpty() && !installed.contains(name)) continue;
    any_installed = true;
    if (name == QStringLiteral("xcb")) {
      if (XAnswers()) return {};
      why += (why.empty() ? "" : ",") + WhyNoX();
    } else if (name.startsWith(QStringLiteral("wayland"))) {
      if (WaylandAnswers()) return {};
      why += (why.empty() ? "" : ",") + WhyNoWayland();
    } else {
      // Any other platform (offscreen, a VNC server, ...) opens no display of
      // ours to check.
      return {};
    }
  }
  if (!any_installed)
    return "no display platform named by QT_QPA_PLATFORM=" + requested + " is installed (installed: " +
           (installed.isEmpty() ? std::string("none found") : installed.join(QStringLiteral(", ")).toStdString()) + ")";
  return "cannot open a display:" + why;
}

std::unique_ptr<QApplication> QtBackend::MakeApplication(int& argc, char** argv) {
  StayOffAnUnnamedSessionBus();
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace toolkit::qt
