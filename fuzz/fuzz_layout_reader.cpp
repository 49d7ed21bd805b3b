// Feeds arbitrary text to the layout reader: it must either build the window
// or report EReadError, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Forms.h"
#include "LayoutReader.h"
#include "SimBackend.h"

namespace {

class TFuzzForm : public TForm {
 public:
  TFuzzForm(TComponent* owner, std::string_view layout) : TForm(owner), layout_(layout) {}
  void Handler(TObject*) {}
  void CloseHandler(TObject*, TCloseAction&) {}
  std::optional<TMethod> FindMethod(const std::string& name) override {
    static const MethodTable<TFuzzForm> methods = {{"FormActivate", &TFuzzForm::Handler},
                                                   {"SpeedButton1Click", &TFuzzForm::Handler},
                                                   {"Timer1Timer", &TFuzzForm::Handler},
                                                   {"FormClose", nullptr, &TFuzzForm::CloseHandler}};
    return methods.Find(this, name);
  }
  std::vector<std::string> ClassChain() const override { return {"TForm1", "TForm2", "TFormKurs1"}; }

 protected:
  void ReadLayouts() override { toolkit::ReadLayoutInto(*this, "fuzz.dfm", layout_); }

 private:
  std::string_view layout_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static toolkit::sim::SimBackend desktop;
  static TApplication* application = new TApplication(desktop);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    toolkit::ParseLayout(text, "fuzz.dfm");
  } catch (const EReadError&) {
    return 0;
  }
  TFuzzForm* form = nullptr;
  try {
    form = NewForm<TFuzzForm>(application, text);
  } catch (const Exception&) {
  }
  // A half-built window is owned by the application all the same.
  while (!application->Components().empty()) delete application->Components().back();
  (void)form;
  return 0;
}
