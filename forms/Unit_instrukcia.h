// The instructions page: the schedule of the lessons. It takes the description
// page's smaller text and adds only its own title and text.
#pragma once

#include "Unit_opisanie.h"

class TFormInstrukcia : public TFormOpisanie {
 public:
  explicit TFormInstrukcia(TComponent* owner) : TFormOpisanie(owner) {}

  void FormActivate(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override {
    auto chain = TFormOpisanie::ClassChain();
    chain.push_back("TFormInstrukcia");
    return chain;
  }

 protected:
  void ReadLayouts() override {
    TFormOpisanie::ReadLayouts();
    ReadLayout("Unit_instrukcia.dfm");
  }
};

extern TFormInstrukcia* FormInstrukcia;
