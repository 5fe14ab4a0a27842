#include "process.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>

#if defined(__APPLE__)
// macOS declares no environ in its headers.
extern char **environ;
#endif

namespace testing_process {
namespace {

[[noreturn]] void fail(const std::string &what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// A descriptor that closes itself.
class Fd {
public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd &&other) noexcept : fd_(other.release()) {}
  Fd &operator=(Fd &&other) noexcept {
    if (this != &other) {
      reset(other.release());
    }
    return *this;
  }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;

  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool open() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = fd;
  }

private:
  int fd_ = -1;
};

Fd checked(int fd, const std::string &what) {
  if (fd < 0) {
    fail(what);
  }
  return Fd(fd);
}

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Descriptors that the programs the tests start do not inherit. macOS has
// no pipe2, accept4 or SOCK_CLOEXEC: there they are marked after they are
// made, which is as safe, since the tests start their children from one
// thread.
#if defined(__APPLE__)
int close_on_exec(int fd) {
  if (fd >= 0) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return fd;
}
int pipe_close_on_exec(int fds[2], int flags) {
  if (::pipe(fds) != 0) {
    return -1;
  }
  for (int i = 0; i < 2; ++i) {
    close_on_exec(fds[i]);
    ::fcntl(fds[i], F_SETFL, ::fcntl(fds[i], F_GETFL) | flags);
  }
  return 0;
}
int socket_close_on_exec(int domain, int type) { return close_on_exec(::socket(domain, type, 0)); }
int accept_close_on_exec(int listener) {
  return close_on_exec(::accept(listener, nullptr, nullptr));
}
#else
int pipe_close_on_exec(int fds[2], int flags) { return ::pipe2(fds, O_CLOEXEC | flags); }
int socket_close_on_exec(int domain, int type) { return ::socket(domain, type | SOCK_CLOEXEC, 0); }
int accept_close_on_exec(int listener) {
  return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}
#endif

struct PipeEnds {
  Fd read;
  Fd write;
};

PipeEnds make_pipe(int flags = 0) {
  int fds[2];
  if (pipe_close_on_exec(fds, flags) != 0) {
    fail("pipe");
  }
  return PipeEnds{Fd(fds[0]), Fd(fds[1])};
}

// A file holding `bytes`, already unlinked, read from its start.
Fd file_holding(const std::string &bytes) {
  std::string name = (std::filesystem::temp_directory_path() / "rectangle-input-XXXXXX").string();
  Fd fd = checked(::mkostemp(name.data(), O_CLOEXEC), "mkostemp");
  ::unlink(name.c_str());
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      fail("write " + name);
    }
    done += static_cast<size_t>(n);
  }
  ::lseek(fd.get(), 0, SEEK_SET);
  return fd;
}

// The client end of a loopback TCP connection whose server end has sent
// `bytes` and then reset it: reads give the bytes, then ECONNRESET.
Fd reset_connection(const std::string &bytes) {
  Fd listener = checked(socket_close_on_exec(AF_INET, SOCK_STREAM), "socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  auto *generic = reinterpret_cast<sockaddr *>(&address);
  if (::bind(listener.get(), generic, size) != 0 || ::listen(listener.get(), 1) != 0 ||
      ::getsockname(listener.get(), generic, &size) != 0) {
    fail("listen on loopback");
  }
  Fd client = checked(socket_close_on_exec(AF_INET, SOCK_STREAM), "socket");
  if (::connect(client.get(), generic, size) != 0) {
    fail("connect on loopback");
  }
  Fd server = checked(accept_close_on_exec(listener.get()), "accept");
  if (!bytes.empty() &&
      ::send(server.get(), bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    fail("send");
  }
  const linger reset_on_close{1, 0};
  ::setsockopt(server.get(), SOL_SOCKET, SO_LINGER, &reset_on_close, sizeof reset_on_close);
  return client;
}

std::vector<std::string> child_environment(const Launch &launch) {
  std::vector<std::string> env;
  for (char **entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    const bool replaced = std::any_of(
        launch.env_overrides.begin(), launch.env_overrides.end(),
        [&](const std::string &override_entry) { return override_entry.rfind(name, 0) == 0; });
    if (!replaced) {
      env.push_back(text);
    }
  }
  env.insert(env.end(), launch.env_overrides.begin(), launch.env_overrides.end());
  return env;
}

std::vector<char *> c_strings(std::vector<std::string> &strings) {
  std::vector<char *> pointers(strings.size() + 1, nullptr); // ends in a null pointer
  std::transform(strings.begin(), strings.end(), pointers.begin(),
                 [](std::string &s) { return s.data(); });
  return pointers;
}

// The descriptors the child gets as 0, 1 and 2 (-1: closed), and the ends
// this process keeps: one to send input through, one or two to read from,
// and anything that must stay open while the child runs.
struct Wiring {
  int child[3] = {-1, -1, -1};
  std::vector<Fd> child_only; // closed here once the child has them
  Fd to_child;
  Fd from_child;
  Fd errors_from_child;
  Fd held_open;
};

int opened(Wiring &wiring, int fd, const std::string &what) {
  wiring.child_only.push_back(checked(fd, what));
  return wiring.child_only.back().get();
}

// A pipe between the child's descriptor `target` and this process: the
// child reads from it (standard input) or writes to it. The end kept here is
// non-blocking, so that one loop can serve all of the child's streams.
Fd pipe_for_child(Wiring &wiring, int target) {
  PipeEnds ends = make_pipe();
  const bool child_reads = target == STDIN_FILENO;
  wiring.child[target] = opened(wiring, (child_reads ? ends.read : ends.write).release(), "pipe");
  Fd kept = std::move(child_reads ? ends.write : ends.read);
  set_nonblocking(kept.get());
  return kept;
}

int open_for_child(Wiring &wiring, const char *path, int flags) {
  return opened(wiring, ::open(path, flags | O_CLOEXEC), path);
}

Fd open_terminal(bool echo, Fd &master) {
  master = checked(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), "posix_openpt");
  char name[128];
  if (::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0 ||
      ::ptsname_r(master.get(), name, sizeof name) != 0) {
    fail("pseudo-terminal");
  }
  Fd terminal = checked(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC), "open terminal");
  if (!echo) {
    termios settings{};
    ::tcgetattr(terminal.get(), &settings);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(terminal.get(), TCSANOW, &settings);
  }
  return terminal;
}

Wiring wire(const Launch &launch, const std::string &file_input) {
  Wiring wiring;
  if (launch.in == Stream::terminal || launch.out == Stream::terminal) {
    if (launch.in != Stream::terminal || launch.out != Stream::terminal) {
      throw std::logic_error("a terminal is both standard input and standard output");
    }
    Fd master;
    const int terminal = opened(wiring, open_terminal(launch.echo, master).release(), "terminal");
    wiring.child[0] = wiring.child[1] = terminal;
    set_nonblocking(master.get());
    wiring.to_child = checked(::fcntl(master.get(), F_DUPFD_CLOEXEC, 0), "dup");
    wiring.from_child = std::move(master);
  }

  switch (launch.in) {
  case Stream::pipe:
    wiring.to_child = pipe_for_child(wiring, STDIN_FILENO);
    break;
  case Stream::file:
    wiring.child[0] = opened(wiring, file_holding(file_input).release(), "input file");
    break;
  case Stream::dev_null:
    wiring.child[0] = open_for_child(wiring, "/dev/null", O_RDONLY);
    break;
  case Stream::directory:
    wiring.child[0] = open_for_child(wiring, "/", O_RDONLY | O_DIRECTORY);
    break;
  case Stream::nonblocking_pipe: {
    PipeEnds ends = make_pipe(O_NONBLOCK);
    if (!file_input.empty() && ::write(ends.write.get(), file_input.data(), file_input.size()) !=
                                   static_cast<ssize_t>(file_input.size())) {
      fail("write pipe");
    }
    wiring.child[0] = opened(wiring, ends.read.release(), "pipe");
    wiring.held_open = std::move(ends.write);
    break;
  }
  case Stream::reset_connection:
    wiring.child[0] = opened(wiring, reset_connection(file_input).release(), "connection");
    break;
  case Stream::terminal:
  case Stream::closed:
    break;
  default:
    throw std::logic_error("not a kind of standard input");
  }

  switch (launch.out) {
  case Stream::pipe:
    wiring.from_child = pipe_for_child(wiring, STDOUT_FILENO);
    break;
  case Stream::dev_null:
    wiring.child[1] = open_for_child(wiring, "/dev/null", O_WRONLY);
    break;
  case Stream::dev_full:
    wiring.child[1] = open_for_child(wiring, "/dev/full", O_WRONLY);
    break;
  case Stream::terminal:
  case Stream::closed:
    break;
  default:
    throw std::logic_error("not a kind of standard output");
  }

  if (launch.err == Stream::pipe) {
    wiring.errors_from_child = pipe_for_child(wiring, STDERR_FILENO);
  } else if (launch.err == Stream::same_as_output) {
    wiring.child[2] = wiring.child[1];
  } else {
    throw std::logic_error("not a kind of standard error");
  }
  return wiring;
}

// Starts the child in a process group of its own, so that a timeout ends
// whatever it started too. posix_spawn, not fork: a forked copy of an
// emulated test process can hang in the emulator before it execs.
pid_t spawn(std::vector<std::string> argv, const Launch &launch, Wiring &wiring) {
  // A child that leaves its input unread must not kill the test with SIGPIPE;
  // the child gets the default disposition back.
  (void)std::signal(SIGPIPE, SIG_IGN);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int target = 0; target < 3; ++target) {
    int &source = wiring.child[target];
    if (source < 0) {
      posix_spawn_file_actions_addclose(&actions, target);
      continue;
    }
    if (source < 3) { // out of the way of the dup2s
      source = opened(wiring, ::fcntl(source, F_DUPFD_CLOEXEC, 3), "dup");
    }
    posix_spawn_file_actions_adddup2(&actions, source, target);
  }

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<std::string> env = child_environment(launch);
  argv.insert(argv.end(), launch.args.begin(), launch.args.end());
  // util-linux's prlimit sets the limit on itself and then becomes the
  // command, so the limit holds from the command's first instruction.
  if (launch.address_space > 0) {
    argv.insert(argv.begin(),
                {launch.limiter, "--as=" + std::to_string(launch.address_space), "--"});
  }
  std::vector<char *> c_argv = c_strings(argv);
  std::vector<char *> c_env = c_strings(env);

  pid_t pid = -1;
  const int rc = posix_spawn(&pid, c_argv[0], &actions, &attributes, c_argv.data(), c_env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    errno = rc;
    fail("posix_spawn " + argv[0]);
  }
  return pid;
}

int wait_status(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      fail("waitpid");
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Appends what `fd` has now to `sink`; closes it at end of file. A
// terminal's master side reports EIO once the child has closed the terminal.
void drain(Fd &fd, std::string &sink) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n > 0) {
      sink.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      return;
    } else {
      fd.reset();
      return;
    }
  }
}

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::string all_sent(const std::vector<Step> &steps) {
  std::string bytes;
  for (const Step &step : steps) {
    if (!step.await.empty()) {
      throw std::logic_error("input that is not a pipe or a terminal cannot wait for output");
    }
    bytes += step.send;
  }
  return bytes;
}

} // namespace

std::string full_disk_unavailable() {
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::string("/dev/full cannot be opened: ") + std::strerror(errno);
  }
  const ssize_t written = ::write(fd, "x", 1);
  const int cause = errno;
  ::close(fd);
  if (written >= 0 || cause != ENOSPC) {
    return written >= 0
               ? "a write to /dev/full succeeds"
               : std::string("a write to /dev/full fails otherwise: ") + std::strerror(cause);
  }
  return "";
}

std::string loopback_unavailable() {
  try {
    (void)reset_connection("");
  } catch (const std::runtime_error &error) {
    return error.what();
  }
  return "";
}

Outcome run(const std::vector<std::string> &argv, const std::vector<Step> &steps,
            const Launch &launch) {
  const bool interactive = launch.in == Stream::pipe || launch.in == Stream::terminal;
  Wiring wiring = wire(launch, interactive ? std::string() : all_sent(steps));
  const pid_t pid = spawn(argv, launch, wiring);
  wiring.child_only.clear();

  Outcome outcome;
  if (!interactive) {
    outcome.steps_done = steps.size();
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(launch.timeout_ms);
  std::string pending; // what the current step still has to send
  size_t awaited = 0;  // the output up to here has been waited for already
  for (;;) {
    // The next step is due once its text has come; after the last one a
    // pipe's input ends. A terminal stays open: the child ends the dialogue.
    while (interactive && pending.empty() && outcome.steps_done < steps.size()) {
      const Step &step = steps[outcome.steps_done];
      // Due when the output so far ends with the text: the child has
      // written it and is waiting.
      const std::string &out = outcome.out;
      if (out.size() < awaited + step.await.size() ||
          out.compare(out.size() - step.await.size(), step.await.size(), step.await) != 0) {
        break;
      }
      awaited = out.size();
      pending = step.send;
      ++outcome.steps_done;
    }
    if (launch.in == Stream::pipe && pending.empty() && outcome.steps_done == steps.size()) {
      wiring.to_child.reset();
    }
    if (!wiring.from_child.open() && !wiring.errors_from_child.open()) {
      break;
    }
    pollfd fds[3] = {{pending.empty() ? -1 : wiring.to_child.get(), POLLOUT, 0},
                     {wiring.from_child.get(), POLLIN, 0},
                     {wiring.errors_from_child.get(), POLLIN, 0}};
    const int ready = ::poll(fds, 3, remaining_ms(deadline));
    if (ready < 0 && errno != EINTR) {
      fail("poll");
    }
    // The time limit holds whatever poll() answers: macOS's answers
    // POLLNVAL at once for a pseudo-terminal's master, every time, and the
    // loop then reads and writes without waiting, a millisecond apart.
    if (ready == 0 || Clock::now() >= deadline) {
      outcome.timed_out = true;
      ::kill(-pid, SIGKILL);
      break;
    }
    if (fds[0].revents != 0) {
      const ssize_t n = ::write(wiring.to_child.get(), pending.data(), pending.size());
      if (n > 0) {
        pending.erase(0, static_cast<size_t>(n));
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        pending.clear(); // the child stopped reading
        wiring.to_child.reset();
      }
    }
    if (fds[1].revents != 0) {
      drain(wiring.from_child, outcome.out);
    }
    if (fds[2].revents != 0) {
      drain(wiring.errors_from_child, outcome.err);
    }
    if (std::any_of(std::begin(fds), std::end(fds),
                    [](const pollfd &fd) { return fd.fd >= 0 && (fd.revents & POLLNVAL) != 0; })) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  outcome.status = wait_status(pid);
  return outcome;
}

Outcome run(const std::vector<std::string> &argv, const std::string &input, const Launch &launch) {
  return run(argv, std::vector<Step>{{"", input}}, launch);
}

} // namespace testing_process
