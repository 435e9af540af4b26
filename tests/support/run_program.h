// Runs a program as a child process and collects what it wrote.
#pragma once

#include <fcntl.h>
#include <poll.h>
// openpty() is declared in <pty.h> on glibc and in <util.h> on macOS.
#ifdef __APPLE__
#include <util.h>
#else
#include <pty.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zorvek::test_support {

struct ProgramRun {
  int exit_status = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

struct ProgramSetup {
  std::vector<std::pair<std::string, std::string>> set_env;  // added or replaced, after unset_env
  std::vector<std::string> unset_env;
  std::string input;             // written to standard input, which is then closed
  bool out_to_terminal = false;  // standard output (and error) on a pseudo-terminal
};

namespace detail {

inline void exec_child(const std::vector<std::string>& argv, const ProgramSetup& setup) {
  for (const auto& name : setup.unset_env)
    unsetenv(name.c_str());
  for (const auto& [name, value] : setup.set_env)
    setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> args;
  for (const auto& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

// One output of the child and where it goes.
struct Output {
  int fd;
  std::string* sink;
  // A pseudo-terminal's master side. macOS's poll() does not support
  // devices, so a terminal is never polled: it is read without blocking on
  // every round, and the rounds then wait for the pipes only briefly.
  bool terminal = false;
};

// Reads what `output` has; closes it at end of file (or EIO, which is how a
// terminal whose child is gone ends on Linux). Returns whether anything
// happened.
inline bool read_some(Output& output) {
  char buffer[4096];
  const ssize_t got = read(output.fd, buffer, sizeof buffer);
  if (got > 0) {
    output.sink->append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return false;
  close(output.fd);
  output.fd = -1;
  return true;
}

// Reads every output until all reach end of file, writing `input` to
// `in_fd` as it can. Throws when nothing at all happens for 30 seconds, so
// a child that hangs fails the test instead of blocking it.
inline void pump(std::vector<Output> outputs, int in_fd, std::string input) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kSilenceLimit = std::chrono::seconds(30);
  constexpr int kTerminalRoundMs = 10;
  std::size_t written = 0;
  if (in_fd >= 0 && input.empty()) {
    close(in_fd);
    in_fd = -1;
  }
  bool has_terminal = false;
  for (const Output& output : outputs) {
    if (!output.terminal) continue;
    fcntl(output.fd, F_SETFL, fcntl(output.fd, F_GETFL) | O_NONBLOCK);
    has_terminal = true;
  }
  auto last_event = Clock::now();
  while (!outputs.empty() || in_fd >= 0) {
    std::vector<pollfd> polled;
    std::vector<Output*> polled_outputs;
    for (Output& output : outputs) {
      if (output.terminal) continue;
      polled.push_back({output.fd, POLLIN, 0});
      polled_outputs.push_back(&output);
    }
    if (in_fd >= 0) polled.push_back({in_fd, POLLOUT, 0});
    const int wait_ms = has_terminal ? kTerminalRoundMs : 30'000;
    if (poll(polled.data(), polled.size(), wait_ms) < 0 && errno != EINTR) {
      throw std::runtime_error("poll failed");
    }
    bool happened = false;
    for (std::size_t i = 0; i < polled_outputs.size(); ++i) {
      if (polled[i].revents != 0) happened |= read_some(*polled_outputs[i]);
    }
    for (Output& output : outputs) {
      if (output.terminal) happened |= read_some(output);
    }
    std::erase_if(outputs, [](const Output& output) { return output.fd < 0; });
    if (in_fd >= 0 && polled.back().revents != 0) {
      happened = true;
      const ssize_t put = write(in_fd, input.data() + written, input.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      if (put < 0 || written == input.size()) {
        close(in_fd);
        in_fd = -1;
      }
    }
    if (happened) {
      last_event = Clock::now();
    } else if (Clock::now() - last_event > kSilenceLimit) {
      throw std::runtime_error("child hangs");
    }
  }
}

inline int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace detail

// Runs `argv` (argv[0] is the program's path). With `out_to_terminal`, output
// and errors both arrive on the terminal and are collected in `out`.
inline ProgramRun run_program(const std::vector<std::string>& argv,
                              const ProgramSetup& setup = {}) {
  std::signal(SIGPIPE, SIG_IGN);  // a child that ignores its input must not end the test
  ProgramRun run;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  int terminal = -1;
  const pid_t pid = setup.out_to_terminal ? forkpty(&terminal, nullptr, nullptr, nullptr) : fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(in_pipe[0], STDIN_FILENO);
    if (!setup.out_to_terminal) {
      dup2(out_pipe[1], STDOUT_FILENO);
      dup2(err_pipe[1], STDERR_FILENO);
    }
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      close(fd);
    }
    detail::exec_child(argv, setup);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (setup.out_to_terminal) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    detail::pump({{terminal, &run.out, true}}, in_pipe[1], setup.input);
  } else {
    detail::pump({{out_pipe[0], &run.out}, {err_pipe[0], &run.err}}, in_pipe[1], setup.input);
  }
  run.exit_status = detail::wait_for(pid);
  return run;
}

}  // namespace zorvek::test_support
