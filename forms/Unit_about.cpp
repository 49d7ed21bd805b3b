#include "Unit_about.h"

TFormAbout* FormAbout = nullptr;

// The launcher has just stored the window being shown in FormAbout. The
// window ends up smaller than its designed client area, its corner left where
// the centring put it.
void TFormAbout::FormActivate(TObject*) {
  FormAbout->SetHeight(200);
  FormAbout->SetWidth(300);
}
