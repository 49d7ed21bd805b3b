// Files built into the executable (layouts, pictures, icon).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// The bytes of a built-in file, by its path below resources/ (e.g.
// "layouts/Unit2.dfm"). Throws Exception when there is no such file.
std::string_view ResourceData(const std::string& name);
bool HasResource(const std::string& name);
std::vector<std::string> ResourceNames();

}  // namespace toolkit
