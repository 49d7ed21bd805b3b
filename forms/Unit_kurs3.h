// Course page 3: the text of course page 2 under its own title.
#pragma once

#include "Unit_kurs1.h"

class TFormKurs3 : public TFormKurs1 {
 public:
  explicit TFormKurs3(TComponent* owner) : TFormKurs1(owner) {}

  void FormActivate(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override {
    auto chain = TFormKurs1::ClassChain();
    chain.push_back("TFormKurs3");
    return chain;
  }

 protected:
  void ReadLayouts() override {
    TFormKurs1::ReadLayouts();
    ReadLayout("Unit_kurs3.dfm");
  }
};

extern TFormKurs3* FormKurs3;
