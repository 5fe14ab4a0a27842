// Live dialogues: answers are sent only once the prompt asking for them has
// been read, as a person at a terminal or a script driving the program would.

#include "process.h"

#include <gtest/gtest.h>

namespace {

using testing_process::Session;

// Generous: a prompt that does not come at all fails the test instead of
// hanging it, and a slow sanitizer build still has ample time.
constexpr int timeout_ms = 20000;

TEST(TerminalSession, ShowsEachPromptBeforeWaitingForTheAnswer) {
  Session session(Session::Kind::terminal);
  ASSERT_TRUE(session.wait_for("Enter the width of the rectangle: ", timeout_ms))
      << session.output();
  session.type("3\n");
  // The terminal echoes the typed answer and turns line breaks into CR LF.
  ASSERT_TRUE(session.wait_for("3\r\nEnter the length of the rectangle: ", timeout_ms))
      << session.output();
  session.type("4\n");
  ASSERT_TRUE(session.wait_for("14.000000\r\n", timeout_ms)) << session.output();
  EXPECT_EQ(session.finish(timeout_ms), 0);
  EXPECT_EQ(session.output(), "Enter the width of the rectangle: 3\r\n"
                              "Enter the length of the rectangle: 4\r\n"
                              "The area of the rectangle is 12.000000\r\n"
                              "The perimeter of the rectangle is 14.000000\r\n");
  EXPECT_EQ(session.errors(), "");
}

// Ctrl-D at a terminal ends the input; that is no error. The second read
// sees the same end without waiting, and both results are 0.
TEST(TerminalSession, EndOfInputAtTheFirstPromptIsANormalRun) {
  Session session(Session::Kind::terminal);
  ASSERT_TRUE(session.wait_for("Enter the width of the rectangle: ", timeout_ms))
      << session.output();
  session.type("\x04");
  ASSERT_TRUE(session.wait_for("0.000000\r\n", timeout_ms)) << session.output();
  EXPECT_EQ(session.finish(timeout_ms), 0);
  EXPECT_EQ(session.output(), "Enter the width of the rectangle: "
                              "Enter the length of the rectangle: "
                              "The area of the rectangle is 0.000000\r\n"
                              "The perimeter of the rectangle is 0.000000\r\n");
  EXPECT_EQ(session.errors(), "");
}

TEST(PipeSession, ShowsEachPromptBeforeWaitingForTheAnswer) {
  Session session(Session::Kind::pipes);
  ASSERT_TRUE(session.wait_for("Enter the width of the rectangle: ", timeout_ms))
      << "prompt held back in the output buffer? got: " << session.output();
  EXPECT_EQ(session.output(), "Enter the width of the rectangle: ");
  session.type("2.5\n");
  ASSERT_TRUE(session.wait_for("Enter the length of the rectangle: ", timeout_ms))
      << session.output();
  EXPECT_EQ(session.output(),
            "Enter the width of the rectangle: Enter the length of the rectangle: ");
  session.type("4\n");
  EXPECT_EQ(session.finish(timeout_ms), 0);
  EXPECT_EQ(session.output(), "Enter the width of the rectangle: "
                              "Enter the length of the rectangle: "
                              "The area of the rectangle is 10.000000\n"
                              "The perimeter of the rectangle is 13.000000\n");
  EXPECT_EQ(session.errors(), "");
}

} // namespace
