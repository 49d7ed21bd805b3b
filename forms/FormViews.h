// Which windows have no phone view. Every other window has one beside its
// layout (resources/layouts/<unit>.phone.dfm); the tests hold each window to
// one or the other, so that a window is never shown on a phone as the
// desktop's by oversight.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// The class names of the windows a phone shows in their desktop layout.
inline constexpr std::array<std::string_view, 0> kDesktopOnlyForms = {};

inline bool IsDesktopOnly(std::string_view form_class) {
  return std::find(kDesktopOnlyForms.begin(), kDesktopOnlyForms.end(), form_class) != kDesktopOnlyForms.end();
}
