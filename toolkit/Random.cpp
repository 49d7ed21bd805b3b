#include "Random.h"

namespace {
// The library seeds its 32-bit generator with 1 and advances it once
// (seed * 22695477 + 1) before the 64-bit state takes over.
constexpr std::uint64_t kInitialSeed = 22695477ull + 1;
constexpr std::uint64_t kMultiplier = (346ull << 32) + 20021;
}  // namespace

std::uint64_t RandSeed = kInitialSeed;

int Random(int n) {
  if (n <= 0) return 0;
  RandSeed = RandSeed * kMultiplier + 1;
  const auto value = static_cast<std::uint32_t>(RandSeed >> 32) & 0x7FFFFFFFu;
  return static_cast<int>(value % static_cast<std::uint32_t>(n));
}

void ResetRandomGenerator() { RandSeed = kInitialSeed; }
