#ifndef RECTANGLE_TESTS_RANDOM_H
#define RECTANGLE_TESTS_RANDOM_H

// A small seeded generator (splitmix64): the same numbers on every
// platform, so that a seed repeats a run anywhere.

#include <cstdint>

class Random {
public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31U);
  }

private:
  std::uint64_t state_;
};

#endif
