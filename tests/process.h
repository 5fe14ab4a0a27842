#ifndef RECTANGLE_TESTS_PROCESS_H
#define RECTANGLE_TESTS_PROCESS_H

// Starting the built program (or any command) with chosen standard streams,
// and talking to it the way a user or a script would.

#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_process {

// What a child's standard input or output is connected to.
enum class Stream { pipe, closed, dev_null, dev_full, directory };

struct Launch {
  std::vector<std::string> args;          // after argv[0]
  std::vector<std::string> env_overrides; // NAME=value, replacing inherited ones
  Stream in = Stream::pipe;
  Stream out = Stream::pipe;
};

struct Outcome {
  std::string out;
  std::string err;
  int status = -1; // exit status, or 128 + signal number
};

// Path of the program under test: $RECTANGLE_TEST_PROGRAM when it is set
// (an installed program, say), the one this build made otherwise.
const char *program_path();

// The command that starts it: the path, behind the emulator of a cross build.
std::vector<std::string> program_command();

// Runs `argv`, feeds it `input` on standard input (then end of input), and
// collects everything it writes until it ends.
Outcome run(const std::vector<std::string> &argv, const std::string &input,
            const Launch &launch = {});

// The same for the program under test.
Outcome run_program(const std::string &input, const Launch &launch = {});

// The program under test in a live dialogue: its standard input and output
// are either two pipes or one pseudo-terminal; standard error is a pipe.
class Session {
public:
  enum class Kind { pipes, terminal };
  explicit Session(Kind kind);
  ~Session();
  Session(const Session &) = delete;
  Session &operator=(const Session &) = delete;

  // Waits until everything written so far ends with `text`; false when the
  // program closed its output or `timeout_ms` passed first.
  bool wait_for(const std::string &text, int timeout_ms);
  // Sends bytes as if typed.
  void type(const std::string &text) const;
  // Closes the input, reads to the end and returns the exit status.
  int finish(int timeout_ms);

  [[nodiscard]] const std::string &output() const { return out_; }
  [[nodiscard]] const std::string &errors() const { return err_; }

private:
  bool pump(int timeout_ms);

  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  int err_from_child_ = -1;
  std::string out_;
  std::string err_;
};

} // namespace testing_process

#endif
