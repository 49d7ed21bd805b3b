// Course page 2.
#pragma once

#include "Unit_kurs1.h"

class TFormKurs2 : public TFormKurs1 {
 public:
  explicit TFormKurs2(TComponent* owner) : TFormKurs1(owner) {}

  void FormActivate(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override {
    auto chain = TFormKurs1::ClassChain();
    chain.push_back("TFormKurs2");
    return chain;
  }

 protected:
  void ReadLayouts() override {
    TFormKurs1::ReadLayouts();
    ReadLayout("Unit_kurs2.dfm");
  }
};

extern TFormKurs2* FormKurs2;
