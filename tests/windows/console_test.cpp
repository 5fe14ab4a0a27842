// Whether the program keeps its window open: only when it is alone on its
// console, as when Explorer starts it. A test run shares its console with
// the runner, or has none (Wine from a pipe); a console made for this
// process alone is its own until it lets go of it.

#include "windows/console.h"

#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(Console, OwnOnlyWhenTheProcessIsAloneOnIt) {
  EXPECT_FALSE(console_is_own()) << "a test run is not alone on a console";
  EXPECT_FALSE(console_awaits_a_person()) << "a test run's streams are pipes";
  (void)FreeConsole();
  if (AllocConsole() == 0) {
    GTEST_SKIP() << "no console can be made for this process here (error " << GetLastError() << ")";
  }
  EXPECT_TRUE(console_is_own()) << "a console made for this process alone";
  (void)FreeConsole();
  EXPECT_FALSE(console_is_own()) << "no console at all";
}

} // namespace
