// Course page 4.
#pragma once

#include "Unit_kurs1.h"

class TFormKurs4 : public TFormKurs1 {
 public:
  explicit TFormKurs4(TComponent* owner) : TFormKurs1(owner) {}

  void FormActivate(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override {
    auto chain = TFormKurs1::ClassChain();
    chain.push_back("TFormKurs4");
    return chain;
  }

 protected:
  void ReadLayouts() override {
    TFormKurs1::ReadLayouts();
    ReadLayout("Unit_kurs4.dfm");
  }
};

extern TFormKurs4* FormKurs4;
