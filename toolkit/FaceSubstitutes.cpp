#include "FaceSubstitutes.h"

#include <string_view>

namespace toolkit {

namespace {

struct FaceSubstitute {
  std::string_view designed;
  const char* substitutes[2];  // unused places stay null
};

constexpr FaceSubstitute kFaceSubstitutes[] = {
    // Arial's widths, as MS Sans Serif; DejaVu Sans is wider and wraps the
    // launcher's longest lines.
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Verdana", {"DejaVu Sans"}},
};

}  // namespace

std::vector<std::string> SubstituteFaces(const std::string& name) {
  std::vector<std::string> faces;
  for (const FaceSubstitute& s : kFaceSubstitutes)
    if (s.designed == name)
      for (const char* face : s.substitutes)
        if (face) faces.emplace_back(face);
  if (faces.empty()) faces.push_back(name);
  return faces;
}

}  // namespace toolkit
