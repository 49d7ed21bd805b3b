// Course page 5.
#pragma once

#include "Unit_kurs1.h"

class TFormKurs5 : public TFormKurs1 {
 public:
  explicit TFormKurs5(TComponent* owner) : TFormKurs1(owner) {}

  void FormActivate(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override {
    auto chain = TFormKurs1::ClassChain();
    chain.push_back("TFormKurs5");
    return chain;
  }

 protected:
  void ReadLayouts() override {
    TFormKurs1::ReadLayouts();
    ReadLayout("Unit_kurs5.dfm");
  }
};

extern TFormKurs5* FormKurs5;
