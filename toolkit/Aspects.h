// What about a control changed, as the setter that changed it knows: the
// sync hands a peer only those aspects, so no peer keeps a copy of the
// control's state to find again what changed.
#pragma once

#include <cstdint>

namespace toolkit {

enum class Aspect : std::uint8_t {
  // What it draws: colours, edges, pictures, the caption as drawn, and the
  // states it draws (pressed, hovered, enabled).
  kLook = 1 << 0,
  // Its caption or text, as assistive technology reads it, and the face it
  // is read in.
  kText = 1 << 1,
  // Its bounds in its parent.
  kPlacement = 1 << 2,
  // Whether it shows.
  kVisibility = 1 << 3,
  // Whether it takes input, and the pointer's shape over it.
  kInput = 1 << 4,
  // The control it lies on.
  kParent = 1 << 5,
};

// A set of aspects.
class Aspects {
 public:
  constexpr Aspects() = default;
  constexpr Aspects(Aspect aspect) : bits_(static_cast<std::uint8_t>(aspect)) {}  // NOLINT: a set of one
  static constexpr Aspects All() { return FromBits(0x3f); }

  constexpr bool Has(Aspect aspect) const { return (bits_ & static_cast<std::uint8_t>(aspect)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Aspects operator|(Aspects other) const { return FromBits(bits_ | other.bits_); }
  constexpr Aspects& operator|=(Aspects other) {
    bits_ = static_cast<std::uint8_t>(bits_ | other.bits_);
    return *this;
  }
  constexpr bool operator==(const Aspects&) const = default;

 private:
  static constexpr Aspects FromBits(unsigned bits) {
    Aspects set;
    set.bits_ = static_cast<std::uint8_t>(bits);
    return set;
  }
  std::uint8_t bits_ = 0;
};

constexpr Aspects operator|(Aspect a, Aspect b) { return Aspects(a) | Aspects(b); }

}  // namespace toolkit
