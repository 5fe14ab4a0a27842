#ifndef RECTANGLE_TESTS_PROGRAM_UNDER_TEST_H
#define RECTANGLE_TESTS_PROGRAM_UNDER_TEST_H

// The program the end-to-end tests start: the one this project was
// configured with (RECTANGLE_PROGRAM), behind its emulator when it has one
// (RECTANGLE_EMULATOR: qemu-user for a cross build, Wine for a Windows
// program).

#include "process.h"

#include <string>
#include <vector>

namespace under_test {

// Whether the program is a Windows one, run under Wine.
bool is_windows();

// Its path, and the command that starts it.
const char *path();
std::vector<std::string> command();

// Whether it runs under an emulator.
bool emulated();

// Runs it through `steps` (or with `input` sent at once), as
// testing_process::run does.
testing_process::Outcome run(const std::vector<testing_process::Step> &steps,
                             const testing_process::Launch &launch = {});
testing_process::Outcome run(const std::string &input, const testing_process::Launch &launch = {});

} // namespace under_test

#endif
