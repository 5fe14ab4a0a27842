#include "program_under_test.h"

#include "program_config.h"

namespace under_test {

bool is_windows() { return RECTANGLE_PROGRAM_IS_WINDOWS != 0; }

const char *path() { return RECTANGLE_PROGRAM; }

std::vector<std::string> command() {
  std::vector<std::string> words = {RECTANGLE_EMULATOR};
  words.emplace_back(path());
  return words;
}

bool emulated() { return command().size() > 1; }

testing_process::Outcome run(const std::vector<testing_process::Step> &steps,
                             const testing_process::Launch &launch) {
  testing_process::Outcome outcome = testing_process::run(command(), steps, launch);
  // Under Wine on a loaded machine, about one start in a few thousand gives
  // the process no working standard handles: it ends with status 1 having
  // written nothing at all, on either stream. The program never does that
  // while its output streams work, and no test expects it, so such a start
  // is Wine's and is tried again, twice at most; a program that always ended
  // so would still fail.
  // cppcheck-suppress knownConditionTrueFalse ; the configured program's kind
  for (int retry = 0; is_windows() && retry < 2 && outcome.status == 1 && outcome.out.empty() &&
                      outcome.err.empty() && !outcome.timed_out;
       ++retry) {
    outcome = testing_process::run(command(), steps, launch);
  }
  return outcome;
}

testing_process::Outcome run(const std::string &input, const testing_process::Launch &launch) {
  return run(std::vector<testing_process::Step>{{"", input}}, launch);
}

} // namespace under_test
