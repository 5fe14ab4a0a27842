/*
 * Starts child processes with posix_spawn and moves bytes to and from their standard streams with
 * poll on non-blocking descriptors. One path feeds a whole input and collects output until the
 * child ends; the other keeps a child alive for a dialogue and gathers its output in growing
 * strings. Both build pipes or a terminal, spawn, then close the child's ends in this process,
 * since end of file can't arrive while a copy stays open here. A descriptor of -1 means closed or
 * unused throughout, and both poll and close_fd skip it. System call failures surface as
 * exceptions built from errno.
 */
#include "process.h"
#include "program_under_test.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_process {
namespace {

// Reads errno, so call it straight after the failed call, before anything else can change it.
[[noreturn]] void fail(const std::string &what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void close_fd(int &fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

// A pipe whose ends are closed in the child on exec; the end this process
// keeps is non-blocking so one loop can serve all of the child's streams.
struct Pipe {
  // Both ends stay -1 when run() needs no pipe for a stream.
  int read_end = -1;
  int write_end = -1;
};

Pipe make_pipe(bool parent_reads) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    fail("pipe2");
  }
  // The child's end stays blocking, as an ordinary program expects; each end of a pipe has its own
  // status flags.
  const int parent_end = parent_reads ? fds[0] : fds[1];
  ::fcntl(parent_end, F_SETFL, ::fcntl(parent_end, F_GETFL) | O_NONBLOCK);
  return Pipe{fds[0], fds[1]};
}

// Compares names up to the first '=', so an override LANG=C drops an inherited LANG=de_DE but
// leaves LANGUAGE=de alone.
std::vector<std::string> child_environment(const Launch &launch) {
  std::vector<std::string> env;
  for (char **entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const std::string &override_entry : launch.env_overrides) {
      replaced = replaced || override_entry.substr(0, override_entry.find('=')) == name;
    }
    if (!replaced) {
      env.push_back(text);
    }
  }
  env.insert(env.end(), launch.env_overrides.begin(), launch.env_overrides.end());
  return env;
}

// The pointers refer to the strings' own storage, so `strings` must stay alive and unchanged until
// posix_spawn returns.
std::vector<char *> c_strings(std::vector<std::string> &strings) {
  std::vector<char *> pointers(strings.size() + 1, nullptr); // ends in a null pointer
  std::transform(strings.begin(), strings.end(), pointers.begin(),
                 [](std::string &s) { return s.data(); });
  return pointers;
}

// Connects child descriptor `target` as `stream` says; `fd` is used for pipes.
void connect(posix_spawn_file_actions_t &actions, Stream stream, int fd, int target) {
  switch (stream) {
  case Stream::pipe:
    // dup2 leaves close-on-exec off on the copy, so `target` survives exec while the original pipe
    // ends close.
    posix_spawn_file_actions_adddup2(&actions, fd, target);
    break;
  case Stream::closed:
    posix_spawn_file_actions_addclose(&actions, target);
    break;
  case Stream::dev_null:
    posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_RDWR, 0);
    break;
  case Stream::dev_full:
    posix_spawn_file_actions_addopen(&actions, target, "/dev/full", O_WRONLY, 0);
    break;
  case Stream::directory: // opens, but every read(2) of it fails with EISDIR
    posix_spawn_file_actions_addopen(&actions, target, "/", O_RDONLY | O_DIRECTORY, 0);
    break;
  }
}

pid_t spawn(std::vector<std::string> argv, const Launch &launch, int in_fd, int out_fd,
            int err_fd) {
  // A child that leaves its input unread must not kill the test with SIGPIPE;
  // the child itself gets the default disposition back below.
  (void)std::signal(SIGPIPE, SIG_IGN);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  connect(actions, launch.in, in_fd, STDIN_FILENO);
  connect(actions, launch.out, out_fd, STDOUT_FILENO);
  connect(actions, Stream::pipe, err_fd, STDERR_FILENO);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  // The attributes already hold a copy of the empty mask, so the set can be reused here. Ignored
  // signals stay ignored across exec, hence the explicit reset to default.
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // Without these flags posix_spawn would disregard both signal sets.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> env = child_environment(launch);
  argv.insert(argv.end(), launch.args.begin(), launch.args.end());
  std::vector<char *> c_argv = c_strings(argv);
  std::vector<char *> c_env = c_strings(env);

  pid_t pid = -1;
  const int rc = posix_spawn(&pid, c_argv[0], &actions, &attributes, c_argv.data(), c_env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    // posix_spawn returns its error number instead of setting errno, which fail() reads.
    errno = rc;
    fail("posix_spawn " + argv[0]);
  }
  return pid;
}

// Gives the exit code, or for a child ended by a signal 128 plus its number: SIGKILL, 9, gives
// 137.
int wait_status(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      fail("waitpid");
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Appends what `fd` has to `sink`; closes it at end of file. A terminal's
// master side reports EIO once the child has closed the terminal.
void drain(int &fd, std::string &sink) {
  // `fd` must be non-blocking: the loop reads until nothing is left, and a blocking read would
  // hang there.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      sink.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      // Empty for now but still open, so the caller polls it again.
      return;
    } else {
      close_fd(fd);
      return;
    }
  }
}

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit.
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

const char *program_path() {
  const char *chosen = std::getenv("RECTANGLE_TEST_PROGRAM");
  // A variable that is set but empty counts as unset.
  return chosen != nullptr && *chosen != '\0' ? chosen : RECTANGLE_PROGRAM;
}

Outcome run(const std::vector<std::string> &argv, const std::string &input, const Launch &launch) {
  Pipe in;
  Pipe out;
  if (launch.in == Stream::pipe) {
    in = make_pipe(false);
  }
  if (launch.out == Stream::pipe) {
    out = make_pipe(true);
  }
  Pipe err = make_pipe(true);
  const pid_t pid = spawn(argv, launch, in.read_end, out.write_end, err.write_end);
  close_fd(in.read_end);
  close_fd(out.write_end);
  close_fd(err.write_end);

  Outcome outcome;
  size_t written = 0;
  // With nothing to send, the child gets end of input at once.
  if (in.write_end >= 0 && input.empty()) {
    close_fd(in.write_end);
  }
  // Writing and reading share one loop, so a child blocked on a full output pipe can't deadlock
  // with a parent blocked on its input.
  while (in.write_end >= 0 || out.read_end >= 0 || err.read_end >= 0) {
    pollfd fds[3] = {
        {in.write_end, POLLOUT, 0}, {out.read_end, POLLIN, 0}, {err.read_end, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail("poll");
    }
    // Any event counts, not just POLLOUT: an error or hangup must reach write() so that its
    // failure closes the descriptor.
    if (fds[0].revents != 0) {
      // A write may be partial: if 65536 of 100000 bytes fit, the next one starts at byte 65536
      // with 34464 left.
      const ssize_t n = ::write(in.write_end, input.data() + written, input.size() - written);
      if (n > 0) {
        written += static_cast<size_t>(n);
      }
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
        close_fd(in.write_end); // finished, or the child stopped reading
      }
    }
    if (fds[1].revents != 0) {
      drain(out.read_end, outcome.out);
    }
    if (fds[2].revents != 0) {
      drain(err.read_end, outcome.err);
    }
  }
  outcome.status = wait_status(pid);
  return outcome;
}

std::vector<std::string> program_command() {
  std::vector<std::string> command = {RECTANGLE_EMULATOR};
  command.emplace_back(program_path());
  return command;
}

Outcome run_program(const std::string &input, const Launch &launch) {
  return run(program_command(), input, launch);
}

Session::Session(Kind kind) {
  Pipe err = make_pipe(true);
  Launch launch;
  if (kind == Kind::pipes) {
    Pipe in = make_pipe(false);
    Pipe out = make_pipe(true);
    pid_ = spawn(program_command(), launch, in.read_end, out.write_end, err.write_end);
    close_fd(in.read_end);
    close_fd(out.write_end);
    to_child_ = in.write_end;
    from_child_ = out.read_end;
  } else {
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
      fail("posix_openpt");
    }
    char name[128];
    if (::ptsname_r(master, name, sizeof name) != 0) {
      fail("ptsname_r");
    }
    int terminal = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
      fail("open terminal");
    }
    pid_ = spawn(program_command(), launch, terminal, terminal, err.write_end);
    // The master reports EIO only once no descriptor for the terminal is open, this one included.
    close_fd(terminal);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // A duplicate lets each field be closed on its own; it shares the non-blocking flag just set.
    to_child_ = ::dup(master);
    from_child_ = master;
  }
  close_fd(err.write_end);
  err_from_child_ = err.read_end;
}

Session::~Session() {
  // finish() sets pid_ to -1 after reaping, so a process number that may have been reused is not
  // killed.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close_fd(to_child_);
  close_fd(from_child_);
  close_fd(err_from_child_);
}

// Does one round of poll and reading. True means something was ready, perhaps just end of file, so
// callers check their own condition again.
bool Session::pump(int timeout_ms) {
  pollfd fds[2] = {{from_child_, POLLIN, 0}, {err_from_child_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeout_ms);
  if (ready < 0 && errno != EINTR) {
    fail("poll");
  }
  if (fds[0].revents != 0) {
    drain(from_child_, out_);
  }
  if (fds[1].revents != 0) {
    drain(err_from_child_, err_);
  }
  return ready > 0;
}

bool Session::wait_for(const std::string &text, int timeout_ms) {
  // A fixed deadline keeps repeated small arrivals, on standard error too, from restarting the
  // full timeout.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  auto arrived = [&] {
    // Looks at the end of all output so far and consumes none, so text that is already there
    // matches without waiting.
    return out_.size() >= text.size() &&
           out_.compare(out_.size() - text.size(), text.size(), text) == 0;
  };
  while (!arrived()) {
    if (from_child_ < 0 || !pump(remaining_ms(deadline))) {
      return false;
    }
  }
  return true;
}

void Session::type(const std::string &text) const {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(to_child_, text.data() + written, text.size() - written);
    // A full buffer gives EAGAIN and is tried again; a child that has closed its input gives
    // EPIPE, since spawn() ignores SIGPIPE, and that throws.
    if (n < 0 && errno != EINTR && errno != EAGAIN) {
      fail("write to the program");
    }
    written += n > 0 ? static_cast<size_t>(n) : 0;
  }
}

int Session::finish(int timeout_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  close_fd(to_child_);
  // The body is empty because pump() does the reading; the loop ends when both streams are closed
  // or a round brings nothing.
  while ((from_child_ >= 0 || err_from_child_ >= 0) && pump(remaining_ms(deadline))) {
  }
  if (from_child_ >= 0 || err_from_child_ >= 0) {
    // No real status is negative, so -1 can't be mistaken for one.
    return -1; // still running; the destructor ends it
  }
  const int status = wait_status(pid_);
  pid_ = -1;
  return status;
}

} // namespace testing_process
