/*
 * Sorts displays into phone or desktop by their shorter side, and derives the resource name of a
 * layout's phone view.
 */
#include "FormFactor.h"

#include <algorithm>

namespace toolkit {

FormFactor FormFactorOf(TSize display) {
  // An empty display (a backend that cannot tell yet) is no phone's.
  const int short_side = std::min(display.cx, display.cy);
  return short_side > 0 && short_side < kPhoneShortSideLimit ? FormFactor::kPhone : FormFactor::kDesktop;
}

DisplayKind DecideDisplayKind(TSize display, bool coarse_pointer) {
  return {display, coarse_pointer, FormFactorOf(display)};
}

std::string PhoneViewName(const std::string& layout_name) {
  const std::string suffix = ".dfm";
  // The suffix must follow at least one character; other names get ".phone" appended, so "Unit2"
  // gives "Unit2.phone".
  if (layout_name.size() > suffix.size() && layout_name.ends_with(suffix))
    return layout_name.substr(0, layout_name.size() - suffix.size()) + ".phone" + suffix;
  return layout_name + ".phone";
}

}  // namespace toolkit
