// The About window: the version line and how to reach the author.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFormAbout : public TForm {
 public:
  explicit TFormAbout(TComponent* owner) : TForm(owner) {}

  TPanel* Panel1 = nullptr;
  TMemo* Memo1 = nullptr;

  void FormActivate(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override { return {"TFormAbout"}; }

 protected:
  void ReadLayouts() override { ReadLayout("Unit_about.dfm"); }
  void BindComponents() override;
};

extern TFormAbout* FormAbout;
