// Calls every export on seeded ordinary and special arguments, and prints all that comes back. It is built
// once with the host library and once with the DLL's loader; the two transcripts must be the same.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "support/batch.h"

using namespace qrodk::test;

namespace {

void Transcribe(const Function& function, const Mode& mode, Random& random, int len, int oneIn) {
  Batch batch(function, len);
  batch.FillMixed(random, oneIn);
  qroStatus status = qroStatusOk;
  const bool kept = RunUnder(mode, [&] { status = batch.Run(); }).Kept(mode);
  if (!kept) {
    std::fprintf(stderr, "%s changed a control word or left the x87 stack in use\n", function.name.data());
    std::exit(1);
  }

  std::printf("%s, %s, len %d: status %d\n", function.name.data(), mode.name, len, status);
  for (int i = 0; i < len; ++i) {
    std::fputs(function.name.data(), stdout);
    for (int k = 0; k < function.ArgumentParts(); ++k) std::printf(" %" PRIX64, batch.Argument(i, k));
    std::fputs(" ->", stdout);
    for (int k = 0; k < function.ResultParts(); ++k) std::printf(" %" PRIX64, batch.Result(i, k));
    std::putchar('\n');
  }
}

}  // namespace

int main() {
  for (const Function& function : kFunctions) {
    Random random(function.Single(), 4);
    std::printf("%s, len 0: status %d\n", function.name.data(),
                Invoke(function, Batch(function, 1).Arrays(), 0));
    for (const Mode& mode : {kDefaultMode, kX87Double, kFlushing, kRoundingUp}) {
      for (const int oneIn : {1000, 12, 1}) {
        for (const int len : {1, 2, 7, 16, 67}) Transcribe(function, mode, random, len, oneIn);
      }
    }
  }
}
