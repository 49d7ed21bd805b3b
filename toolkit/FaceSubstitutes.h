// The layouts were designed with Windows faces that Linux and the browser do
// not have: each is drawn in faces with Cyrillic and about the same widths,
// so that captions fit their buttons and the launcher's text its box. One
// table for every backend that needs it.
#pragma once

#include <string>
#include <vector>

namespace toolkit {

// The faces to draw the face `name` in, in order of preference (the first one
// installed wins); `name` itself for a face that needs no substitute.
std::vector<std::string> SubstituteFaces(const std::string& name);

}  // namespace toolkit
