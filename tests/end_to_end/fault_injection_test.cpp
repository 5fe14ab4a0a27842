// Every system call the program makes, failed on purpose with strace's fault
// injection: once, and from then on, for every occurrence of every call in a
// clean run, with the errors that call can return on a real system. The
// set-ups: input from a pipe, an empty pipe, a file and a terminal; a number
// long enough that the C library takes memory to read it; and input that
// ends in an out-of-range number.
//
// Once main has started, each run must end either as the clean run did
// (status 0, the same output, nothing on standard error) or with status 1
// and one line per failed stream that names the injected error; or, when
// the report's own write was what failed, with nothing written. After an
// out-of-range number a read's cause is asked for again, and a read error
// injected only once is then gone: its report may be the bare line. Never
// status 0 with other output, never a crash, never a hang.
//
// brk is the exception among the calls: the kernel never returns an error
// from it, but the break as it stood, and the C library then says ENOMEM.
// Its failure is injected that way, as a return value; address-space
// randomisation is off (setarch -R), so that the value is the clean run's.
//
// A failure before main is the dynamic loader's or the C library's start-up,
// not the program's: its own messages and status 127, or a crash when the
// very first mmap fails. Such a run is told apart by its trace: main's first
// system call is the write of the first prompt, so a trace without that
// write never reached main. Those runs are counted, not judged.

#include "process.h"
#include "program_config.h"
#include "program_texts.h"
#include "program_under_test.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testing_process::Launch;
using testing_process::Outcome;
using testing_process::run;
using testing_process::Step;
using testing_process::Stream;

const char *const strace = RECTANGLE_STRACE;
const char *const setarch = RECTANGLE_SETARCH;

// The errors each call can really return here. A call not listed gets
// ENOSYS, as on a kernel that lacks it. exit_group and set_tid_address
// cannot fail, and execve is strace starting the program: none of them is
// injected.
const std::map<std::string, std::vector<std::string>> &real_errors() {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"read", {"EIO", "EAGAIN", "EBADF", "EISDIR", "ECONNRESET"}},
      {"readv", {"EIO", "EAGAIN", "EBADF", "EISDIR", "ECONNRESET"}},
      {"pread64", {"EIO"}},
      {"write", {"ENOSPC", "EIO", "EPIPE", "EBADF", "EAGAIN", "EFBIG", "EDQUOT"}},
      {"writev", {"ENOSPC", "EIO", "EPIPE", "EBADF", "EAGAIN", "EFBIG", "EDQUOT"}},
      {"openat", {"ENOENT", "EACCES", "EMFILE", "ENFILE", "ENOMEM"}},
      {"access", {"ENOENT", "EACCES"}},
      {"newfstatat", {"EIO", "ENOMEM", "EACCES"}},
      {"fstat", {"EIO", "ENOMEM"}},
      {"close", {"EIO"}},
      {"mmap", {"ENOMEM", "EAGAIN"}},
      {"munmap", {"ENOMEM", "EINVAL"}},
      {"mprotect", {"ENOMEM", "EACCES"}},
      {"lseek", {"ESPIPE", "EINVAL"}},
      {"ioctl", {"ENOTTY", "EIO"}},
      {"getrandom", {"EAGAIN", "ENOSYS"}},
      {"arch_prctl", {"EINVAL"}},
      {"prlimit64", {"EPERM", "ENOSYS"}},
  };
  return table;
}

std::vector<std::string> errors_of(const std::string &call) {
  const auto found = real_errors().find(call);
  return found != real_errors().end() ? found->second : std::vector<std::string>{"ENOSYS"};
}

// The words of the program's C library for each error number: the test's
// own strerror's, or, for a program built against another C library, what
// RECTANGLE_ERROR_WORDS prints for it.
std::map<int, std::string> program_error_words() {
  std::map<int, std::string> words;
  if (std::string(RECTANGLE_ERROR_WORDS).empty()) {
    for (int number = 1; number < 4096; ++number) {
      words[number] = std::strerror(number);
    }
    return words;
  }
  const Outcome printed = run({RECTANGLE_ERROR_WORDS}, "");
  if (printed.status != 0) {
    throw std::runtime_error(std::string(RECTANGLE_ERROR_WORDS) + " failed: " + printed.err);
  }
  std::istringstream lines(printed.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find(' ');
    words[std::stoi(line.substr(0, space))] = line.substr(space + 1);
  }
  return words;
}

// The message the program must give for an error strace names: the error
// numbers are the kernel's, and glibc knows each one's name
// (strerrorname_np, glibc 2.32 and later).
std::string message_of(const std::string &name) {
  static const std::map<int, std::string> words = program_error_words();
  for (const auto &[number, text] : words) {
    const char *known = strerrorname_np(number);
    if (known != nullptr && name == known) {
      return text;
    }
  }
  throw std::invalid_argument("no error is named " + name);
}

// Whether strace's `line` records a write to standard output that begins
// with `start`: glibc's stdio makes it with write, musl's with writev, the
// buffered bytes first.
bool writes_out(const std::string &line, const std::string &start = "") {
  return line.rfind("write(1, \"" + start, 0) == 0 ||
         line.rfind("writev(1, [{iov_base=\"" + start, 0) == 0;
}

// The calls of a trace, in order: the name before the first '(' of each
// line that records one.
struct Trace {
  std::vector<std::string> calls;
  std::vector<std::string> lines;
  std::vector<std::string> breaks; // what each brk returned
  bool reached_main = false;
};

Trace read_trace(const std::filesystem::path &file) {
  Trace trace;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    trace.lines.push_back(line);
    const size_t paren = line.find('(');
    if (paren == std::string::npos || paren == 0 || line[0] == '-' || line[0] == '+') {
      continue;
    }
    trace.calls.push_back(line.substr(0, paren));
    if (trace.calls.back() == "brk") {
      trace.breaks.push_back(line.substr(line.rfind("= ") + 2));
    }
    // main's first system call is the first prompt's write.
    trace.reached_main = trace.reached_main || writes_out(line, texts::width_prompt);
  }
  return trace;
}

struct Setup {
  std::string name;
  // cppcheck-suppress unusedStructMember ; read through GetParam()
  std::string input;
  Stream in = Stream::pipe;
  Stream out = Stream::pipe;
  // The input ends in an out-of-range number: a read that fails once there
  // is asked again for its cause, which a second read no longer gives, so
  // its report may be the bare line.
  bool ends_out_of_range = false;
};

void PrintTo(const Setup &setup, std::ostream *os) { *os << setup.name; }

struct Injection {
  std::string call;
  size_t occurrence = 0;
  bool from_then_on = false;
  std::string error;  // the errno the program sees
  std::string result; // what the call returns: error=NAME or retval=VALUE

  [[nodiscard]] std::string option() const {
    return "inject=" + call + ":" + result + ":when=" + std::to_string(occurrence) +
           (from_then_on ? "+" : "");
  }
};

enum class Verdict {
  clean,
  reported,
  reported_without_cause,
  report_unwritable,
  before_main,
  wrong
};

struct Result {
  Injection injection;
  Outcome outcome;
  Verdict verdict = Verdict::wrong;
  std::string why;
};

class FaultInjection : public testing::TestWithParam<Setup> {
protected:
  void SetUp() override {
    if (under_test::emulated()) {
      GTEST_SKIP() << "strace would trace the emulator, not the program";
    }
    if (std::string(strace).empty() || std::string(setarch).empty()) {
      GTEST_SKIP() << (std::string(strace).empty() ? "strace" : "setarch (util-linux)")
                   << " was not found when the tests were configured: nothing was injected";
    }
    // strace says itself why it cannot trace here (a sandbox that forbids
    // ptrace, for one).
    std::vector<std::string> probe_command = {setarch, "-R", strace, "-o", "/dev/null"};
    probe_command.emplace_back(under_test::path());
    const Outcome probe = run(probe_command, "");
    if (probe.status != 0) {
      GTEST_SKIP() << "strace cannot trace the program here, nothing was injected: " << probe.err;
    }
    directory_ = std::filesystem::temp_directory_path() /
                 ("rectangle-faults-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::filesystem::create_directories(directory_);
  }

  void TearDown() override {
    if (!directory_.empty()) {
      std::filesystem::remove_all(directory_);
    }
  }

  [[nodiscard]] static Launch launch() {
    Launch launch;
    launch.in = GetParam().in;
    launch.out = GetParam().out;
    launch.echo = false; // output is then the program's alone, whenever input comes
    launch.timeout_ms = 20000;
    return launch;
  }

  // The program under strace, with `options` before the program's command.
  [[nodiscard]] std::pair<Outcome, Trace> traced(const std::vector<std::string> &options,
                                                 const std::string &trace_name) const {
    const std::filesystem::path file = directory_ / trace_name;
    std::vector<std::string> command = {setarch, "-R", strace, "-o", file.string(), "-s", "40"};
    command.insert(command.end(), options.begin(), options.end());
    command.emplace_back("--");
    const std::vector<std::string> program = under_test::command();
    command.insert(command.end(), program.begin(), program.end());
    Outcome outcome = run(command, std::vector<Step>{{"", GetParam().input}}, launch());
    // strace's own warnings share standard error with the program.
    std::istringstream lines(outcome.err);
    outcome.err.clear();
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(std::string(strace) + ": ", 0) != 0) {
        outcome.err += line + "\n";
      }
    }
    Trace trace = read_trace(file);
    std::filesystem::remove(file);
    return {std::move(outcome), std::move(trace)};
  }

  std::filesystem::path directory_;
};

// What the report must say for an injected error: one line per failed
// stream, the read error first, each naming it.
bool names_only(const std::string &errors, const std::string &cause) {
  std::istringstream lines(errors);
  std::vector<std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    seen.push_back(line);
  }
  const std::string read_line = "rectangle: read error: " + cause;
  const std::string write_line = "rectangle: write error: " + cause;
  return errors.back() == '\n' && (seen == std::vector<std::string>{read_line} ||
                                   seen == std::vector<std::string>{write_line} ||
                                   seen == std::vector<std::string>{read_line, write_line});
}

Result judge(const Injection &injection, Outcome outcome, const Trace &trace, const Outcome &clean,
             const Setup &setup) {
  Result result{injection, std::move(outcome), Verdict::wrong, ""};
  const Outcome &o = result.outcome;
  const std::string cause = message_of(injection.error);
  if (o.timed_out) {
    result.why = "hung";
  } else if (!trace.reached_main) {
    result.verdict = Verdict::before_main;
  } else if (o.status == 0) {
    if (o.out == clean.out && o.err.empty()) {
      result.verdict = Verdict::clean;
    } else {
      result.why = "status 0, but the output differs from the clean run's";
    }
  } else if (o.status != 1) {
    result.why = "status " + std::to_string(o.status) + " after main had started";
  } else if (!o.err.empty()) {
    if (names_only(o.err, cause)) {
      result.verdict = Verdict::reported;
    } else if (setup.ends_out_of_range && injection.call == "read" && !injection.from_then_on &&
               o.err == "rectangle: read error\n") {
      result.verdict = Verdict::reported_without_cause;
    } else {
      result.why = "status 1, but standard error does not name " + injection.error;
    }
  } else {
    // The report itself was lost: its write must be the one that failed.
    const std::string failed_report = " = -1 " + injection.error;
    const bool lost = std::any_of(trace.lines.begin(), trace.lines.end(), [&](const auto &line) {
      return (line.rfind("write(2, ", 0) == 0 || line.rfind("writev(2, ", 0) == 0) &&
             line.find(failed_report) != std::string::npos;
    });
    if (lost) {
      result.verdict = Verdict::report_unwritable;
    } else {
      result.why = "status 1 with nothing on standard error";
    }
  }
  return result;
}

TEST_P(FaultInjection, EveryFailedCallIsToldOrSurvived) {
  const std::pair<Outcome, Trace> clean_run = traced({}, "clean.trace");
  const Outcome &clean = clean_run.first;
  const Trace &clean_trace = clean_run.second;
  ASSERT_EQ(clean.status, 0) << clean.err;
  ASSERT_TRUE(clean_trace.reached_main) << "no prompt written in the clean trace";

  // Standard output gets three writes: each prompt, then both result lines
  // in one, so that a reader never sees the area line without the other.
  std::vector<std::string> writes;
  std::copy_if(clean_trace.lines.begin(), clean_trace.lines.end(), std::back_inserter(writes),
               [](const std::string &line) { return writes_out(line); });
  ASSERT_EQ(writes.size(), 3U) << "writes to standard output in the clean run";
  std::string result_lines =
      clean.out.substr(texts::width_prompt.size() + texts::length_prompt.size());
  for (size_t at = result_lines.find("\r\n"); at != std::string::npos;
       at = result_lines.find("\r\n", at)) {
    result_lines.erase(at, 1); // a terminal writes each line break as CR LF
  }
  EXPECT_TRUE(writes_out(writes.back(), texts::area_text.substr(0, 20))) << writes.back();
  EXPECT_EQ(writes.back().substr(writes.back().rfind("= ") + 2),
            std::to_string(result_lines.size()))
      << writes.back();

  // Standard output is closed after its last write, so that a write error
  // told only at the close is seen; its occurrence among the closes is kept.
  const auto last_write =
      std::find(clean_trace.lines.begin(), clean_trace.lines.end(), writes.back());
  const auto close_of_output =
      std::find_if(last_write, clean_trace.lines.end(),
                   [](const std::string &line) { return line.rfind("close(1)", 0) == 0; });
  ASSERT_NE(close_of_output, clean_trace.lines.end())
      << "standard output is not closed after its last write in the clean run";
  const auto output_close = static_cast<size_t>(
      std::count_if(clean_trace.lines.begin(), close_of_output + 1,
                    [](const std::string &line) { return line.rfind("close(", 0) == 0; }));

  std::map<std::string, size_t> occurrences;
  for (const std::string &call : clean_trace.calls) {
    ++occurrences[call];
  }
  std::vector<Injection> injections;
  for (const auto &[call, count] : occurrences) {
    if (call == "exit_group" || call == "execve" || call == "set_tid_address") {
      continue;
    }
    for (size_t k = 1; k <= count; ++k) {
      if (call == "brk") {
        const std::string &unchanged = clean_trace.breaks[k > 1 ? k - 2 : 0];
        injections.push_back(Injection{call, k, false, "ENOMEM", "retval=" + unchanged});
        injections.push_back(Injection{call, k, true, "ENOMEM", "retval=" + unchanged});
        continue;
      }
      for (const std::string &error : errors_of(call)) {
        injections.push_back(Injection{call, k, false, error, "error=" + error});
        injections.push_back(Injection{call, k, true, error, "error=" + error});
      }
    }
  }

  std::vector<Result> results(injections.size());
  std::atomic<size_t> next{0};
  std::mutex failure_mutex;
  std::string failure;
  auto worker = [&] {
    for (size_t i = next++; i < injections.size(); i = next++) {
      try {
        auto [outcome, trace] =
            traced({"-e", injections[i].option()}, "run-" + std::to_string(i) + ".trace");
        results[i] = judge(injections[i], std::move(outcome), trace, clean, GetParam());
      } catch (const std::exception &error) {
        const std::lock_guard<std::mutex> lock(failure_mutex);
        failure = error.what();
      }
    }
  };
  std::vector<std::thread> threads(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
  std::generate(threads.begin(), threads.end(), [&] { return std::thread(worker); });
  for (std::thread &thread : threads) {
    thread.join();
  }
  ASSERT_EQ(failure, "");

  // That close failed is a write error like any other.
  const auto failed_close = std::find_if(results.begin(), results.end(), [&](const Result &result) {
    return result.injection.call == "close" && result.injection.occurrence == output_close &&
           !result.injection.from_then_on && result.injection.error == "EIO";
  });
  ASSERT_NE(failed_close, results.end());
  EXPECT_EQ(failed_close->outcome.err, "rectangle: write error: " + message_of("EIO") + "\n")
      << "standard output's close failed: " << failed_close->injection.option();
  EXPECT_EQ(failed_close->outcome.status, 1);

  std::map<Verdict, size_t> counts;
  for (const Result &result : results) {
    ++counts[result.verdict];
    EXPECT_TRUE(result.verdict != Verdict::wrong)
        << result.why << "\n  repeat: setarch -R strace -e " << result.injection.option() << " -- "
        << under_test::path() << " (" << GetParam().name << ")"
        << "\n  status " << result.outcome.status << "\n  stdout: " << result.outcome.out
        << "\n  stderr: " << result.outcome.err;
  }
  std::cout << GetParam().name << ": " << results.size() << " runs over "
            << clean_trace.calls.size() << " calls: " << counts[Verdict::clean]
            << " as the clean run, " << counts[Verdict::reported] << " reported, "
            << counts[Verdict::reported_without_cause] << " reported without a cause, "
            << counts[Verdict::report_unwritable] << " with the report itself unwritable, "
            << counts[Verdict::before_main] << " failed before main, " << counts[Verdict::wrong]
            << " wrong\n";
}

INSTANTIATE_TEST_SUITE_P(
    Streams, FaultInjection,
    testing::Values(Setup{"pipe", "3 4\n"}, Setup{"empty_pipe", ""},
                    Setup{"file", "3\n4\n", Stream::file},
                    Setup{"terminal", "3\n4\n", Stream::terminal, Stream::terminal},
                    // A number in range, long enough that the C library takes
                    // memory to read it, and longer than one read of the
                    // program's input buffer: reads fail in its middle.
                    Setup{"long_number", "3." + std::string(100000, '0') + " 4\n"},
                    // Each number out of range, the last one unended.
                    Setup{"out_of_range", "1e999 1e-400", Stream::pipe, Stream::pipe, true}),
    testing::PrintToStringParamName());

} // namespace
