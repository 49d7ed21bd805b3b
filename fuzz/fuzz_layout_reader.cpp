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
  PUBLISHED_HANDLER(FormActivate, TObject*);
  PUBLISHED_HANDLER(SpeedButton1Click, TObject*);
  PUBLISHED_HANDLER(Timer1Timer, TObject*);
  PUBLISHED_HANDLER(FormClose, TObject*, TCloseAction&);
  std::vector<std::string> ClassChain() const override { return {"TForm1", "TForm2", "TFormKurs1"}; }

 protected:
  void ReadLayouts() override { ReadLayoutText("fuzz.dfm", layout_); }

 private:
  std::string_view layout_;
};

void TFuzzForm::FormActivate(TObject*) {}
void TFuzzForm::SpeedButton1Click(TObject*) {}
void TFuzzForm::Timer1Timer(TObject*) {}
void TFuzzForm::FormClose(TObject*, TCloseAction&) {}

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
