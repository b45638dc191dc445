// The arrays for one call of any function, and arguments to fill them with.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "support/catalogue.h"
#include "support/mode.h"

namespace qrodk::test {

// The parts of one element's arguments, in the order of the argument list: {x}, {x, y}, {re, im}, {re1, im1,
// re2, im2}.
using Arguments = std::array<double, 4>;

// The bit pattern of a float or a double, which keeps a signalling NaN as it is.
using Word = std::uint64_t;

inline Word ToWord(const Function& function, double x) {
  return function.Single() ? std::bit_cast<std::uint32_t>(static_cast<float>(x)) : std::bit_cast<Word>(x);
}

inline double ToDouble(const Function& function, Word word) {
  return function.Single() ? std::bit_cast<float>(static_cast<std::uint32_t>(word))
                           : std::bit_cast<double>(word);
}

// Seeded numbers for a function of one precision; the same on every machine.
class Random {
 public:
  Random(bool singlePrecision, std::uint64_t seed) : single(singlePrecision), state_(seed) {}

  std::uint64_t Bits();
  int Integer(int lo, int hi);  // both included
  double Uniform(double lo, double hi);
  double Logarithmic(double lo, double hi);  // 0 < lo < hi, every binade as likely as any other
  double EitherSign(double x);
  double OneOf(std::initializer_list<double> values);
  double Near(double x);  // from 0 ulp to a few percent away, every scale of distance as likely as any other
  double Anything();      // finite and not zero; every exponent as likely as any other, subnormals included

  // One of two values, by precision.
  double Pick(double ifSingle, double ifDouble) const { return single ? ifSingle : ifDouble; }

  const bool single;

 private:
  std::uint64_t state_;
};

// What users mostly pass, within the function's domain. The benchmark runs on these.
Arguments Everyday(const Function& function, Random& random);

class Batch {
 public:
  Batch(const Function& function, int count);

  // A scalar argument takes the value given for element 0.
  void Set(int element, int part, Word word) {
    std::memcpy(At(src, element, part, srcParts_), &word, partSize_);
  }
  void Set(int element, const Arguments& arguments);

  Word Argument(int element, int part) { return Get(At(src, element, part, srcParts_)); }
  Word Result(int element, int part) { return Get(At(dst, element, part, dstParts_)); }

  // Everyday arguments, of whose parts one in `oneIn` gives way to a special or an extreme value.
  void FillMixed(Random& random, int oneIn);

  Pointers Arrays() { return {{src[0].data(), src[1].data()}, {dst[0].data(), dst[1].data()}}; }
  qroStatus Run() { return Invoke(function_, Arrays(), count_); }
  qroStatus Run(const Mode& mode);

  using Bytes = std::vector<std::byte>;
  Bytes src[2], dst[2];

 private:
  std::byte* At(Bytes* arrays, int element, int part, int parts) const {
    return &arrays[part / parts][(element * parts + part % parts) * partSize_];
  }
  Word Get(const std::byte* from) const {
    Word word = 0;
    std::memcpy(&word, from, partSize_);
    return word;
  }

  const Function& function_;
  int count_, srcParts_, dstParts_;
  std::size_t partSize_;
};

}  // namespace qrodk::test
