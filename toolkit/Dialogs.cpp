/*
 * Builds message-box requests and passes them to Application, which runs the box modally and
 * returns the chosen result. MessageDlg derives the buttons, the default and the Escape answer
 * from its button mask, while ShowMessage fills in one fixed request.
 */
#include "Dialogs.h"

#include "Backend.h"
#include "Forms.h"

static const char* DialogTitle(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    case TMsgDlgType::mtCustom: break;
  }
  return "";
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int /*help_context*/) {
  toolkit::MessageBoxRequest box;
  box.type = type;
  box.caption = type == TMsgDlgType::mtCustom ? Application->Title() : DialogTitle(type);
  box.text = text;
  struct Choice {
    TMsgDlgBtn button;
    const char* caption;
    TModalResult result;
  };
  // The order of this table, not the order in which the caller combined the mask, decides the
  // order of the buttons in the box.
  static const Choice kChoices[] = {
      {mbYes, "&Yes", mrYes}, {mbNo, "&No", mrNo}, {mbOK, "OK", mrOk}, {mbCancel, "Cancel", mrCancel}};
  // These indexes count only the buttons added to the box. Yes, No and Cancel give yes_index 0 and
  // leave ok_index at -1, so the default becomes 0.
  int ok_index = -1;
  int yes_index = -1;
  for (const Choice& c : kChoices)
    if (buttons & c.button) {
      if (c.button == mbOK) ok_index = static_cast<int>(box.buttons.size());
      if (c.button == mbYes) yes_index = static_cast<int>(box.buttons.size());
      box.buttons.push_back({c.caption, c.result});
    }
  box.default_button = ok_index >= 0 ? ok_index : (yes_index >= 0 ? yes_index : 0);
  if (buttons & mbCancel)
    box.escape_result = mrCancel;
  else if (buttons & mbNo)
    box.escape_result = mrNo;
  else if (buttons & mbOK)
    box.escape_result = mrOk;
  return Application->RunMessageBox(box);
}

void ShowMessage(const std::string& text) {
  toolkit::MessageBoxRequest box;
  box.type = TMsgDlgType::mtCustom;
  box.caption = Application->Title();
  box.text = text;
  box.buttons = {{"OK", mrOk}};
  box.escape_result = mrOk;
  Application->RunMessageBox(box);
}
