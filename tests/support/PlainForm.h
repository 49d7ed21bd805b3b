// A window built from a layout text the test supplies, with two handlers its
// layout may name: Known, which does nothing, and ButtonClick, which runs
// on_button.
#pragma once

#include <string>
#include <vector>

#include "Forms.h"

class TPlainForm : public TForm {
 public:
  // `source` names the layout in the reader's error messages.
  TPlainForm(TComponent* owner, std::string layout, std::string source = "plain.dfm")
      : TForm(owner), layout_(std::move(layout)), source_(std::move(source)) {}

  TNotifyEvent on_button;

  PUBLISHED_HANDLER(Known, TObject* Sender);
  PUBLISHED_HANDLER(ButtonClick, TObject* Sender);

  std::vector<std::string> ClassChain() const override { return {"TPlainForm"}; }

 protected:
  void ReadLayouts() override;

 private:
  std::string layout_;
  std::string source_;
};
