// A coverage-guided fuzz target (libFuzzer) for scan_double: each input is
// read once by scan_double and once by this C library's scanf("%lf"), which
// must agree in what they return and what they leave for the next read, and
// scan_double's value must be the exact reference's for what was taken.
// Inputs that an older glibc reads otherwise, on purpose, and numbers too
// long for the exact reference are not compared.
// A disagreement stops the run with the input saved as a crash.

#include "bits.h"
#include "glibc_scanf.h"
#include "printable.h"
#include "reference_read.h"
#include "scan_double.h"
#include "scan_double_alone.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void disagree(const std::string &input, const char *what) {
  std::fprintf(stderr, "scan_double and its references disagree on %s: %s\n", what,
               printable(input, 200).c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string input(reinterpret_cast<const char *>(data), size);
  const ReferenceRead expected = reference_read(input);
  if (!expected.decided) {
    return 0;
  }
  const Scanned got = scanned(
      input, [](std::FILE *stream, double &value) { return scan_double_alone(stream, value); });
  if (got.result != expected.result) {
    disagree(input, "the return value");
  }
  if (got.rest != expected.rest) {
    disagree(input, "what is left");
  }
  if (got.result == 1 && !same_value(got.value, expected.value)) {
    disagree(input, "the value");
  }
  return 0;
}
