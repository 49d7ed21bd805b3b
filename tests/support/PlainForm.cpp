/*
 * Passes button clicks to the test's handler and reads its layout.
 */
#include "PlainForm.h"

void TPlainForm::Known(TObject*) {}

void TPlainForm::ButtonClick(TObject* sender) {
  if (on_button) on_button(sender);
}

void TPlainForm::ReadLayouts() { ReadLayoutText(source_, layout_); }
