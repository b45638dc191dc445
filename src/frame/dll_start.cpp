// All the run-time library that the DLL has: its entry point, and the two functions that the compiler may
// call to copy or clear a struct.
#include <cstddef>

extern "C" {

// There is nothing to set up or tear down.
int __attribute__((stdcall)) DllStart(void* /*module*/, unsigned /*reason*/, void* /*reserved*/) { return 1; }

void* memcpy(void* to, const void* from, std::size_t size) {
  void* next = to;
  asm volatile("rep movsb" : "+D"(next), "+S"(from), "+c"(size) : : "memory");
  return to;
}

void* memset(void* to, int byte, std::size_t size) {
  void* next = to;
  asm volatile("rep stosb" : "+D"(next), "+c"(size) : "a"(byte) : "memory");
  return to;
}
}
