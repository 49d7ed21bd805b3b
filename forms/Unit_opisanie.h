// The description page: what the method is and the rules of working with it.
#pragma once

#include "Unit_kurs1.h"

class TFormOpisanie : public TFormKurs1 {
 public:
  explicit TFormOpisanie(TComponent* owner) : TFormKurs1(owner) {}

  void FormActivate(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override {
    auto chain = TFormKurs1::ClassChain();
    chain.push_back("TFormOpisanie");
    return chain;
  }

 protected:
  void ReadLayouts() override {
    TFormKurs1::ReadLayouts();
    ReadLayout("Unit_opisanie.dfm");
  }
};

extern TFormOpisanie* FormOpisanie;
