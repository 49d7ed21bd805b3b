#include "QtDesktop.h"

QtBackend* backend = nullptr;

namespace {

// A warning from Qt means a widget was misused; only the offscreen platform's
// notices about what it cannot do (raise a window, pass size hints to a window
// manager) and the test machine's missing runtime directory are expected.
void FailOnQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (message.startsWith(QLatin1String("This plugin does not support")) ||
      message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
    return;
  ADD_FAILURE() << "Qt warned: " << message.toStdString();
}

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    qInstallMessageHandler(FailOnQtWarnings);
    backend = new QtBackend(argc_, argv_);
  }
  void TearDown() override {
    delete backend;
    backend = nullptr;
  }

 private:
  int argc_ = 1;
  char arg0_[9] = "qt_tests";
  char* argv_[2] = {arg0_, nullptr};
};

[[maybe_unused]] ::testing::Environment* const qt_environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
