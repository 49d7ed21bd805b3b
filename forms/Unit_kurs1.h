// Course page 1, and the base of every reading page: the header strip, the
// title label and the page text. The other pages only change these.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFormKurs1 : public TForm {
 public:
  explicit TFormKurs1(TComponent* owner) : TForm(owner) {}

  TImage* Image2 = nullptr;  // header strip
  TLabel* Label1 = nullptr;  // page title
  TMemo* Memo1 = nullptr;    // page text

  void FormActivate(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override { return {"TFormKurs1"}; }

 protected:
  void ReadLayouts() override { ReadLayout("Unit_kurs1.dfm"); }
  void BindComponents() override;
};

extern TFormKurs1* FormKurs1;
