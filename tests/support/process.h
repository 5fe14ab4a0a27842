#ifndef RECTANGLE_TESTS_PROCESS_H
#define RECTANGLE_TESTS_PROCESS_H

// Starting a command with chosen standard streams, and talking to it the
// way a user or a script would: the child-process engine of the end-to-end
// tests, which knows nothing of the program they test.

#include <string>
#include <vector>

namespace testing_process {

// What a child's standard input, output or error is connected to.
enum class Stream {
  pipe,             // a pipe to or from this process
  file,             // input: a file holding the input bytes
  terminal,         // input and output: one pseudo-terminal
  closed,           // no descriptor at all
  dev_null,         // /dev/null
  dev_full,         // output: /dev/full, every write fails with ENOSPC
  directory,        // input: "/", every read(2) fails with EISDIR
  nonblocking_pipe, // input: a non-blocking pipe that holds the input bytes
                    // and stays open, so a read past them fails (EAGAIN)
  reset_connection, // input: a loopback TCP connection whose peer sends
                    // the input bytes and then resets it
  same_as_output,   // error: the descriptor standard output has
};

// One exchange of a dialogue: wait until `await` appears in the output
// (after what earlier steps waited for; nothing to wait for when empty),
// then send `send`.
struct Step {
  std::string await;
  std::string send;
};

struct Launch {
  std::vector<std::string> args;          // after argv[0]
  std::vector<std::string> env_overrides; // NAME=value, replacing inherited ones
  Stream in = Stream::pipe;
  Stream out = Stream::pipe;
  Stream err = Stream::pipe;
  bool echo = true;       // a terminal echoes what is typed
  long address_space = 0; // the child's RLIMIT_AS in bytes; 0 leaves it alone
  std::string limiter;    // util-linux's prlimit, which sets that limit
  int timeout_ms = 60000; // then the child and its process group are killed
};

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;       // exit status, or 128 + signal number
  size_t steps_done = 0; // steps whose text arrived and was sent
  bool timed_out = false;
};

// Why a loopback TCP connection (Stream::reset_connection) cannot be made
// here, as in a build that runs without a network; empty when it can.
std::string loopback_unavailable();

// Why no stream here fails every write with ENOSPC (Stream::dev_full), as
// on a system without /dev/full (macOS, the BSDs, a sandbox's own /dev);
// empty when one does.
std::string full_disk_unavailable();

// Runs `argv` through `steps`; with pipes, standard input ends after the
// last step. Collects everything the child writes until it ends. Safe to
// call from several threads at once.
Outcome run(const std::vector<std::string> &argv, const std::vector<Step> &steps,
            const Launch &launch = {});

// The same with `input` sent at once.
Outcome run(const std::vector<std::string> &argv, const std::string &input,
            const Launch &launch = {});

} // namespace testing_process

#endif
