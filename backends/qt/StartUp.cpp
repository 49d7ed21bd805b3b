// What must hold before Qt starts: limits the program can run under, a
// display that answers, a platform plugin that is installed and finds a
// screen, no session bus started on the program's behalf, and a runtime
// folder Qt accepts. Qt itself would abort the process for the first few,
// wait for ever on a display that accepts a connection and never answers,
// leave a bus daemon running after the program has ended, and complain about
// a missing runtime folder and make one in /tmp.
#include "StartUp.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <xcb/xcb.h>

namespace toolkit::qt {

namespace {

// A display slower than this to answer a new connection is taken for one
// that never will: a local server answers in milliseconds, one over a slow
// ssh link in well under a second.
constexpr int kAnswerWithinSeconds = 5;
// Descriptors the program holds at most: the display connection, Qt's and
// GLib's wake-ups, the lesson clock, fonts being read, the accessibility
// bus; with room to spare. Below it GLib or Qt would abort half-way.
constexpr rlim_t kFilesNeeded = 32;

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

std::string Environment(const char* name) { return EnvironmentSet(name) ? std::getenv(name) : std::string(); }

// ------------------------------------------------------------------ limits

// A limit that is set, in words; empty where it is not set or, with
// `only_below`, not below that.
std::string Limit(int resource, const char* name, const char* unit, rlim_t scale, rlim_t only_below = RLIM_INFINITY) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= only_below) return {};
  return std::string("the limit on ") + name + " is " + std::to_string(limit.rlim_cur / scale) + unit;
}

// The limits that keep a thread from starting, as far as they are set.
std::string ThreadLimits() {
  std::string limits;
  for (const std::string& limit : {Limit(RLIMIT_AS, "memory (ulimit -v)", " kB", 1024),
                                   // The system's default is in the tens of thousands.
                                   Limit(RLIMIT_NPROC, "processes (ulimit -u)", "", 1, 4096)})
    if (!limit.empty()) limits += (limits.empty() ? "; " : ", ") + limit;
  return limits;
}

// Raises the open-files limit to what the program needs where the hard
// limit allows it; otherwise says why it cannot start.
void NeedEnoughFiles() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kFilesNeeded) return;
  if (limit.rlim_max >= kFilesNeeded) {
    limit.rlim_cur = kFilesNeeded;
    if (setrlimit(RLIMIT_NOFILE, &limit) == 0) return;
  }
  throw StartUpFailure("cannot start: at most " + std::to_string(limit.rlim_cur) +
                       " files may be open (ulimit -n), and the program needs " + std::to_string(kFilesNeeded));
}

// --------------------------------------------------------------- displays

// How a display server met a new connection.
enum class Reply { kNotNamed, kAnswered, kRefused, kSilent };

// A question to a display server, put in a child process: a server that
// accepts the connection and then says nothing would hold the asker for
// ever, and the child can be given up on. The child writes what it learnt
// to a pipe and ends; it touches nothing of the parent's. It is forked
// before Qt has started any thread, so it may use any library.
class AskInChild {
 public:
  // `ask` runs in the child; it returns whether the server answered, and
  // may leave text for the parent.
  explicit AskInChild(const std::function<bool(std::string& text)>& ask) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      Inline(ask);
      return;
    }
    pid_ = fork();
    if (pid_ < 0) {
      close(ends[0]);
      close(ends[1]);
      Inline(ask);
      return;
    }
    if (pid_ == 0) {
      close(ends[0]);
      std::string text;
      const bool answered = ask(text);
      // The answer goes first, in the pipe: the exit status is not to be
      // had where the caller ignores SIGCHLD.
      text.insert(text.begin(), answered ? '1' : '0');
      for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = write(ends[1], text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
      }
      _exit(0);
    }
    close(ends[1]);
    from_child_ = ends[0];
  }
  ~AskInChild() { Abandon(); }
  AskInChild(const AskInChild&) = delete;
  AskInChild& operator=(const AskInChild&) = delete;

  // Waits for the child's answer until `deadline`.
  Reply Wait(std::chrono::steady_clock::time_point deadline) {
    if (pid_ <= 0) return reply_;
    char buffer[512];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd readable{from_child_, POLLIN, 0};
      const int ready = poll(&readable, 1, static_cast<int>(std::max<long long>(0, left.count())));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        Abandon();
        reply_ = Reply::kSilent;
        return reply_;
      }
      const ssize_t n = read(from_child_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text_.append(buffer, static_cast<std::size_t>(n));
    }
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
    close(from_child_);
    from_child_ = -1;
    // A child that died before it could answer counts as refused.
    reply_ = !text_.empty() && text_[0] == '1' ? Reply::kAnswered : Reply::kRefused;
    if (!text_.empty()) text_.erase(0, 1);
    return reply_;
  }

  const std::string& Text() const { return text_; }

 private:
  // Without a child (no process or pipe to be had), the question is asked
  // here, at the risk of the wait.
  void Inline(const std::function<bool(std::string& text)>& ask) { reply_ = ask(text_) ? Reply::kAnswered : Reply::kRefused; }

  void Abandon() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
      pid_ = 0;
    }
    if (from_child_ >= 0) close(from_child_);
    from_child_ = -1;
  }

  pid_t pid_ = 0;
  int from_child_ = -1;
  Reply reply_ = Reply::kRefused;
  std::string text_;
};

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
std::string SessionBusOnTheDisplay(xcb_connection_t* connection, const std::string& selection_name) {
  std::string address;
  const xcb_atom_t selection = ExistingAtom(connection, selection_name);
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
  return address;
}

// Whether the X server named by DISPLAY answers a new connection and a
// request on it (authorisation included); with `bus_selection`, the session
// bus it holds is left as the text.
bool AskTheXServer(const std::string& bus_selection, std::string& bus_address) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool answered = xcb_connection_has_error(connection) == 0;
  if (answered) {
    // The connection's set-up came back; a request shows the server goes on.
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    answered = focus != nullptr;
    std::free(focus);
  }
  if (answered && !bus_selection.empty()) bus_address = SessionBusOnTheDisplay(connection, bus_selection);
  xcb_disconnect(connection);
  return answered;
}

// Whether the Wayland compositor named by WAYLAND_DISPLAY answers a round
// trip: connecting alone shows only that someone listens on the socket.
bool AskTheCompositor() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_display_disconnect(display);
  return answered;
}

// What the display servers the environment names said, asked side by side.
struct Displays {
  Reply x = Reply::kNotNamed;
  Reply wayland = Reply::kNotNamed;
  // The session bus the X display holds, where one was asked for.
  std::string bus_on_the_display;
};

// Asks the X server (when `x`) and the Wayland compositor (when `wayland`)
// that the environment names, and for the session bus on the X display
// with `bus_selection`.
Displays AskDisplays(bool x, bool wayland, const std::string& bus_selection) {
  Displays displays;
  std::unique_ptr<AskInChild> x_child;
  std::unique_ptr<AskInChild> wayland_child;
  if (x && EnvironmentSet("DISPLAY"))
    x_child = std::make_unique<AskInChild>(
        [&bus_selection](std::string& text) { return AskTheXServer(bus_selection, text); });
  if (wayland && EnvironmentSet("WAYLAND_DISPLAY")) {
    // A socket named relative to a runtime folder that is not set: nothing to
    // try, and the library would print its own complaint.
    if (Environment("WAYLAND_DISPLAY")[0] != '/' && !EnvironmentSet("XDG_RUNTIME_DIR"))
      displays.wayland = Reply::kRefused;
    else
      wayland_child = std::make_unique<AskInChild>([](std::string&) { return AskTheCompositor(); });
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAnswerWithinSeconds);
  if (x_child) {
    displays.x = x_child->Wait(deadline);
    if (displays.x == Reply::kAnswered) displays.bus_on_the_display = x_child->Text();
  }
  if (wayland_child) displays.wayland = wayland_child->Wait(deadline);
  return displays;
}

std::string WhyNoX(Reply reply) {
  const std::string display = Environment("DISPLAY");
  switch (reply) {
    case Reply::kNotNamed: return " DISPLAY is not set";
    case Reply::kSilent:
      return " the X server at DISPLAY=" + display + " took the connection but did not answer within " +
             std::to_string(kAnswerWithinSeconds) + " s";
    default: return " no X server answers at DISPLAY=" + display;
  }
}

std::string WhyNoWayland(Reply reply) {
  const std::string display = Environment("WAYLAND_DISPLAY");
  switch (reply) {
    case Reply::kNotNamed: return " WAYLAND_DISPLAY is not set";
    case Reply::kSilent:
      return " the Wayland compositor at WAYLAND_DISPLAY=" + display +
             " took the connection but did not answer within " + std::to_string(kAnswerWithinSeconds) + " s";
    default: return " no Wayland compositor answers at WAYLAND_DISPLAY=" + display;
  }
}

// The display platforms that can open a display here, for a line that says
// another cannot.
std::string PlatformsThatCan(const Displays& displays) {
  std::string can;
  if (displays.x == Reply::kAnswered) can = "xcb (DISPLAY=" + Environment("DISPLAY") + ")";
  if (displays.wayland == Reply::kAnswered)
    can += (can.empty() ? "" : ", ") + std::string("wayland (WAYLAND_DISPLAY=") + Environment("WAYLAND_DISPLAY") + ")";
  if (can.empty()) return "no display answers here:" + WhyNoX(displays.x) + "," + WhyNoWayland(displays.wayland);
  return "platforms that can: " + can;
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

// The platforms that open no display and run anywhere.
bool Headless(const QString& name) { return name == QStringLiteral("offscreen") || name == QStringLiteral("minimal"); }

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

// ------------------------------------------------------------ session bus

// The user's bus socket in the runtime folder, by libdbus's own rule: used
// only where lstat finds a socket owned by this user (not a link to one, not
// another user's, as after su keeping the variable). Empty otherwise.
bool UserBusSocketUsable() {
  if (!EnvironmentSet("XDG_RUNTIME_DIR")) return false;
  const std::string socket = Environment("XDG_RUNTIME_DIR") + "/bus";
  struct stat status {};
  return lstat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid();
}

// The name of the X selection whose owner holds the address of the session
// bus dbus-launch started for this user and machine; empty without them.
std::string BusSelection() {
  const std::string machine = MachineId();
  const passwd* user = getpwuid(getuid());
  if (machine.empty() || !user) return {};
  return "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machine;
}

// Qt's accessibility bridge asks for the session bus at the first look at a
// window. Where none is named (DBUS_SESSION_BUS_ADDRESS unset, no user bus
// socket libdbus would take), libdbus autolaunches: it asks dbus-launch,
// which hands over the bus it started earlier on this X display, or else
// starts one, and that daemon stays after the program ends. So the bus
// already on the display is named here, and otherwise an address of a kind
// libdbus does not know, which it refuses without starting anything
// ("disabled:" is the one commonly used). Accessibility loses nothing by it:
// no screen reader is on a bus started just now.
bool BusToBeNamed() { return !EnvironmentSet("DBUS_SESSION_BUS_ADDRESS") && !UserBusSocketUsable(); }

void NameTheSessionBus(const std::string& bus_on_the_display) {
  setenv("DBUS_SESSION_BUS_ADDRESS", bus_on_the_display.empty() ? "disabled:" : bus_on_the_display.c_str(), 1);
}

// ---------------------------------------------------------- runtime folder

bool PrivateFolderOfOurs(const std::string& path) {
  struct stat status {};
  return !path.empty() && lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid() && (status.st_mode & 07777) == 0700;
}

// Qt looks into the runtime folder as it starts (for a sandbox's marker),
// and without XDG_RUNTIME_DIR it warns and makes one in /tmp. The user's
// own, where the system made it but the variable was lost (su, a bare ssh),
// is named to it; else the home folder where it is as private as Qt wants
// one: Qt only reads there, and nothing of the program's is written.
void NameARuntimeFolder() {
  if (EnvironmentSet("XDG_RUNTIME_DIR")) return;
  for (const std::string& folder : {"/run/user/" + std::to_string(geteuid()), Environment("HOME")})
    if (PrivateFolderOfOurs(folder)) {
      setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
      return;
    }
}

// ---------------------------------------------------------- Qt's messages

// What Qt says while the QApplication is being made is held back: a
// platform that cannot start says it in several lines before it aborts, and
// the one line the program prints instead carries its gist.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

struct StartUpWatch {
  QtMessageHandler before = nullptr;
  bool starting = false;
  std::string platform;      // QT_QPA_PLATFORM as given
  std::string alternatives;  // which platforms can run here, for a failure
  std::mutex held_lock;      // Qt's threads speak too
  std::vector<HeldMessage> held;
};

// Never destroyed: Qt may still speak as the process ends.
StartUpWatch& watch = *new StartUpWatch;

[[noreturn]] void Fail(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
  std::fflush(stderr);
  // Nothing of the program's needs ending: it keeps no files, and its
  // display connection and threads end with the process.
  _exit(1);
}

std::string FirstLine(const QString& text) { return text.section(u'\n', 0, 0).trimmed().toStdString(); }

std::string PlatformCannotStart(const std::string& said) {
  return "the display platform QT_QPA_PLATFORM=" + watch.platform + " cannot start here (Qt: " + said + "); " +
         watch.alternatives;
}

// On to the handler that was there before, Qt's own or a test's.
void Pass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (watch.before)
    watch.before(type, context, message);
  else
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void WatchQt(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // A thread Qt needs did not start: Qt would wait for it for ever.
  if (message.startsWith(QStringLiteral("QThread::start: Thread creation error")))
    Fail("cannot start: a thread could not be made (" +
         message.section(u'(', 1).section(u')', 0, 0).toStdString() + ")" + ThreadLimits());
  if (watch.starting && type == QtFatalMsg)
    Fail(watch.platform.empty() || watch.alternatives.empty() ? "cannot start: Qt: " + FirstLine(message)
                                                              : PlatformCannotStart(FirstLine(message)));
  if (watch.starting && type != QtDebugMsg && type != QtInfoMsg) {
    const std::lock_guard<std::mutex> lock(watch.held_lock);
    watch.held.push_back({type, context.file, context.line, context.function, context.category, message});
    return;
  }
  Pass(type, context, message);
}

// Qt's lines held back while starting, said after all.
void PassHeld() {
  std::vector<HeldMessage> held;
  {
    const std::lock_guard<std::mutex> lock(watch.held_lock);
    held.swap(watch.held);
  }
  for (const HeldMessage& m : held) Pass(m.type, QMessageLogContext(m.file, m.line, m.function, m.category), m.text);
}

}  // namespace

bool DisplayConfigured() {
  return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") || EnvironmentSet("QT_QPA_PLATFORM");
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
  NeedEnoughFiles();
  const std::string requested = Environment("QT_QPA_PLATFORM");
  const QStringList names = RequestedPlatforms(requested);
  const bool headless = !names.isEmpty() && std::all_of(names.begin(), names.end(), Headless);
  const bool name_the_bus = BusToBeNamed();
  const std::string bus_selection = name_the_bus ? BusSelection() : std::string();
  const Displays displays = AskDisplays(!headless || !bus_selection.empty(), !headless, bus_selection);
  const bool x = displays.x == Reply::kAnswered;
  const bool wayland = displays.wayland == Reply::kAnswered;

  bool other_platform = false;
  if (requested.empty()) {
    if (!x && !wayland)
      throw StartUpFailure("cannot open a display:" + WhyNoX(displays.x) + "," + WhyNoWayland(displays.wayland));
    // Qt would try only its own first choice; when just one window system
    // answers, that is the one to open.
    if (x != wayland) {
      if (displays.x == Reply::kSilent || displays.wayland == Reply::kSilent)
        std::fprintf(stderr, "%s:%s; opening the %s instead\n", program_invocation_short_name,
                     (x ? WhyNoWayland(displays.wayland) : WhyNoX(displays.x)).c_str(),
                     x ? "X display" : "Wayland display");
      setenv("QT_QPA_PLATFORM", x ? "xcb" : "wayland", 1);
    }
  } else {
    const QStringList installed = InstalledPlatforms();
    bool any_installed = false;
    bool opens = false;
    std::string why;
    // Qt tries the platforms in turn, passes over those it has no plugin for,
    // and opens the first that starts.
    for (const QString& name : names) {
      // With no plugin found at all, Qt may know of folders this does not:
      // Qt's own answer stands.
      if (!installed.isEmpty() && !installed.contains(name)) continue;
      any_installed = true;
      if (name == QStringLiteral("xcb")) {
        if ((opens = x)) break;
        why += (why.empty() ? "" : ",") + WhyNoX(displays.x);
      } else if (name.startsWith(QStringLiteral("wayland"))) {
        if ((opens = wayland)) break;
        why += (why.empty() ? "" : ",") + WhyNoWayland(displays.wayland);
      } else {
        // Any other platform (offscreen, a framebuffer, a VNC server, ...)
        // opens no display of ours to ask: whether it can start is seen as
        // Qt starts it.
        opens = true;
        other_platform = !Headless(name);
        break;
      }
    }
    if (!any_installed)
      throw StartUpFailure("no display platform named by QT_QPA_PLATFORM=" + requested + " is installed (installed: " +
                           (installed.isEmpty() ? std::string("none found")
                                                : installed.join(QStringLiteral(", ")).toStdString()) +
                           ")");
    if (!opens) throw StartUpFailure("cannot open a display:" + why);
  }
  if (name_the_bus) NameTheSessionBus(displays.bus_on_the_display);
  NameARuntimeFolder();

  watch.platform = other_platform ? requested : std::string();
  watch.alternatives = other_platform ? PlatformsThatCan(displays) : std::string();
  watch.starting = true;
  QtMessageHandler before = qInstallMessageHandler(WatchQt);
  if (before != WatchQt) watch.before = before;
  auto app = std::make_unique<QApplication>(argc, argv);
  watch.starting = false;
  // A platform that found no screen (a framebuffer that cannot be opened)
  // would abort at the first window.
  if (QGuiApplication::screens().isEmpty()) {
    const std::string platform = QGuiApplication::platformName().toStdString();
    std::string said = "no screen";
    {
      const std::lock_guard<std::mutex> lock(watch.held_lock);
      if (!watch.held.empty()) said = FirstLine(watch.held.front().text);
      watch.held.clear();
    }
    app.reset();
    throw StartUpFailure(other_platform ? PlatformCannotStart(said)
                                        : "cannot start: the display platform " + platform +
                                              " has no screen (Qt: " + said + ")");
  }
  PassHeld();
  return app;
}

}  // namespace toolkit::qt
