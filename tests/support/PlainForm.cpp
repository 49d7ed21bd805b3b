#include "PlainForm.h"

#include "LayoutReader.h"

void TPlainForm::Known(TObject*) {}

void TPlainForm::ButtonClick(TObject* sender) {
  if (on_button) on_button(sender);
}

void TPlainForm::ReadLayouts() { toolkit::ReadLayoutInto(*this, source_, layout_); }
