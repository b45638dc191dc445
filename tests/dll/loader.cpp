// Invoke, for the DLL named by $QRODK_DLL, in a 32-bit Linux program. The DLL imports nothing, so loading it
// is only mapping and relocating. Every call is checked for the calling convention and for its use of the
// stack.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/catalogue.h"

using std::uint16_t, std::uint32_t;

// Calls `entry` with the stack pointer at `stack`, where its arguments lie. Gives the stack pointer
// afterwards, or null if a register that the callee must keep has changed.
extern "C" uint32_t* CallOnStack(const void* entry, uint32_t* stack, uint32_t* result);
asm(R"(
  .lcomm savedStack, 4
  .text
CallOnStack:
  push %ebp; push %ebx; push %esi; push %edi
  mov %esp, savedStack
  mov 20(%esp), %eax
  mov 24(%esp), %esp
  mov $1, %ebp; mov $2, %ebx; mov $4, %esi; mov $8, %edi
  call *%eax
  mov %esp, %edx
  mov savedStack, %esp
  mov 28(%esp), %ecx
  mov %eax, (%ecx)
  xor $1, %ebp; xor $2, %ebx; xor $4, %esi; xor $8, %edi
  or %ebx, %ebp; or %esi, %ebp; or %edi, %ebp
  mov $0, %eax
  cmovz %edx, %eax
  pop %edi; pop %esi; pop %ebx; pop %ebp
  ret
)");

namespace qrodk::test {
namespace {

void Require(bool condition, std::string_view subject, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s: expected %s\n", std::string(subject).c_str(), what);
  std::exit(1);
}

uint32_t CallChecked(std::string_view name, const void* entry, const std::vector<uint32_t>& arguments) {
  constexpr uint32_t kUnused = 0xDEADBEEF;
  constexpr int kAllowedWords = 16 * 1024 / 4, kWatchedWords = 1024;
  static uint32_t stack[4 * kAllowedWords];
  static int calls = 0;

  uint32_t* top = std::end(stack) - 16 - calls++ % 4;  // each alignment in turn
  uint32_t* watched = top - kAllowedWords - kWatchedWords;
  std::fill_n(watched, kWatchedWords, kUnused);
  std::ranges::copy(arguments, top);

  uint32_t result = 0;
  const uint32_t* after = CallOnStack(entry, top, &result);
  Require(after != nullptr, name, "ebx, ebp, esi and edi to be kept");
  Require(after == top + arguments.size(), name, "the callee to remove its arguments");
  Require(std::count(watched, watched + kWatchedWords, kUnused) == kWatchedWords, name,
          "at most 16 KB of stack");
  return result;
}

template <class T = uint32_t>
T& At(char* base, uint32_t offset) {
  return *reinterpret_cast<T*>(base + offset);
}

class Dll {
 public:
  explicit Dll(const char* path) {
    std::ifstream stream(path, std::ios::binary);
    std::vector<char> file{std::istreambuf_iterator<char>(stream), {}};
    Require(!file.empty(), path, "a readable file");

    // Offsets are those of the PE32 file format.
    char* header = file.data() + At(file.data(), 0x3C) + 4;
    char* optional = header + 20;
    Require(At<uint16_t>(header, 0) == 0x14C, path, "32-bit x86 code");
    const uint32_t size = At(optional, 56);
    image_ =
        static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));

    char* section = optional + At<uint16_t>(header, 16);
    for (int k = 0; k < At<uint16_t>(header, 2); ++k, section += 40) {
      std::memcpy(image_ + At(section, 12), file.data() + At(section, 20),
                  std::min(At(section, 8), At(section, 16)));
    }
    Relocate(At(optional, 136), At(optional, 140), reinterpret_cast<uint32_t>(image_) - At(optional, 28));
    mprotect(image_, size, PROT_READ | PROT_EXEC);  // the library has nothing to write

    const uint32_t imports = At(optional, 104);
    Require(imports == 0 || At(image_, imports + 12) == 0, path, "no imports");
    ReadExports(image_ + At(optional, 96));
    Require(CallChecked("entry point", image_ + At(optional, 16), {0, 1, 0}) == 1, path, "to start");

    const auto* version = reinterpret_cast<const qroLibVersion*>(Call("qrodkGetLibVersion", {}));
    Require(name_ == "qrodkw7-7.0.dll" && name_ == version->fileName, path, "its own name in both records");
  }

  uint32_t Call(const std::string& name, const std::vector<uint32_t>& arguments) const {
    Require(exports_.contains(name), name, "an export");
    return CallChecked(name, exports_.at(name), arguments);
  }

 private:
  void Relocate(uint32_t first, uint32_t size, uint32_t shift) {
    for (uint32_t block = first; block < first + size; block += At(image_, block + 4)) {
      for (uint32_t k = 8; k < At(image_, block + 4); k += 2) {
        const uint16_t entry = At<uint16_t>(image_, block + k);
        if (entry >> 12 == 3) At(image_, At(image_, block) + (entry & 0xFFF)) += shift;
      }
    }
  }

  void ReadExports(char* directory) {
    name_ = image_ + At(directory, 12);
    Require(At(directory, 20) == std::size(kFunctions) + 1, name_, "the listed exports and no others");
    for (uint32_t k = 0; k < At(directory, 24); ++k) {
      const uint16_t ordinal = At<uint16_t>(image_, At(directory, 36) + 2 * k);
      exports_[image_ + At(image_, At(directory, 32) + 4 * k)] =
          image_ + At(image_, At(directory, 28) + 4 * ordinal);
    }
  }

  char* image_;
  std::string name_;
  std::map<std::string, const void*> exports_;
};

}  // namespace

qroStatus Invoke(const Function& function, const Pointers& arrays, int len) {
  static const Dll dll(std::getenv("QRODK_DLL"));
  std::vector<uint32_t> arguments = {reinterpret_cast<uint32_t>(arrays.src[0])};
  if (function.shape == Shape::kTwoSources) arguments.push_back(reinterpret_cast<uint32_t>(arrays.src[1]));
  if (function.shape == Shape::kSourceAndScalar) {
    const auto* words = static_cast<const uint32_t*>(arrays.src[1]);
    arguments.insert(arguments.end(), words, words + function.SourceParts() * function.PartSize() / 4);
  }
  for (int k = 0; k < function.Destinations(); ++k)
    arguments.push_back(reinterpret_cast<uint32_t>(arrays.dst[k]));
  arguments.push_back(len);
  return static_cast<qroStatus>(dll.Call("qros" + std::string(function.name), arguments));
}

}  // namespace qrodk::test
