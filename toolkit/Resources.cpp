/*
 * Gives access by name to the files built into the executable, through a generated table of names,
 * bytes and sizes that is scanned from its start on each lookup.
 */
#include "Resources.h"

#include <cstddef>

#include "SysUtils.h"

// Generated at build time from the files in resources/.
struct EmbeddedResource {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

namespace toolkit {

static const EmbeddedResource* Find(const std::string& name) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i)
    if (name == kEmbeddedResources[i].name) return &kEmbeddedResources[i];
  return nullptr;
}

std::string_view ResourceData(const std::string& name) {
  const EmbeddedResource* r = Find(name);
  if (!r) throw Exception("Resource " + name + " not found");
  // The view refers to the embedded bytes without copying them. Its length comes from the table,
  // so zero bytes in a picture do not cut it short.
  return {reinterpret_cast<const char*>(r->data), r->size};
}

bool HasResource(const std::string& name) { return Find(name) != nullptr; }

std::vector<std::string> ResourceNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) names.emplace_back(kEmbeddedResources[i].name);
  return names;
}

}  // namespace toolkit
