// What about a control changed, as the setter that changed it knows: the
// sync hands a peer only those facets, so no peer keeps a copy of the
// control's state to find again what changed.
#pragma once

#include <cstdint>

namespace toolkit {

enum class Facet : std::uint8_t {
  // What it draws: colours, edges, pictures, the caption as drawn, and the
  // states it draws (pressed, hovered, enabled).
  kLook = 1 << 0,
  // Its caption or text, as assistive technology reads it: a new text is a
  // new name to a screen reader.
  kText = 1 << 1,
  // Its bounds in its parent; for a window, also its place anew where the
  // same bounds may name another place (the display changed).
  kPlacement = 1 << 2,
  // Whether it shows.
  kVisibility = 1 << 3,
  // Whether it takes input, and the pointer's shape over it.
  kInput = 1 << 4,
  // The control it lies on.
  kParent = 1 << 5,
  // The face its text is set in (name, size, style): drawn as part of its
  // look, and given to a window system that sets the text itself. Not a
  // new text: a counter in a new face reads as before.
  kFace = 1 << 6,
  // What kind of window it is to the window system: its frame, and whether
  // it is modal (a form's).
  kKind = 1 << 7,
};

// A set of facets.
class Facets {
 public:
  constexpr Facets() = default;
  constexpr Facets(Facet facet) : bits_(static_cast<std::uint8_t>(facet)) {}  // NOLINT: a set of one
  static constexpr Facets All() { return FromBits(0xff); }

  constexpr bool Has(Facet facet) const { return (bits_ & static_cast<std::uint8_t>(facet)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Facets operator|(Facets other) const { return FromBits(bits_ | other.bits_); }
  constexpr Facets& operator|=(Facets other) {
    bits_ = static_cast<std::uint8_t>(bits_ | other.bits_);
    return *this;
  }
  constexpr bool operator==(const Facets&) const = default;

 private:
  static constexpr Facets FromBits(unsigned bits) {
    Facets set;
    set.bits_ = static_cast<std::uint8_t>(bits);
    return set;
  }
  std::uint8_t bits_ = 0;
};

constexpr Facets operator|(Facet a, Facet b) { return Facets(a) | Facets(b); }

}  // namespace toolkit
