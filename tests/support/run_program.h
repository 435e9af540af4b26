// Runs a program as a child process and collects what it wrote.
#pragma once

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

// Reads every open descriptor of `fds` until all reach end of file, writing
// `input` to `in_fd` as it can.
inline void pump(std::vector<std::pair<int, std::string*>> fds, int in_fd, std::string input) {
  std::size_t written = 0;
  if (in_fd >= 0 && input.empty()) {
    close(in_fd);
    in_fd = -1;
  }
  while (!fds.empty() || in_fd >= 0) {
    std::vector<pollfd> polled;
    for (const auto& [fd, sink] : fds)
      polled.push_back({fd, POLLIN, 0});
    if (in_fd >= 0) polled.push_back({in_fd, POLLOUT, 0});
    if (poll(polled.data(), polled.size(), 30'000) <= 0) throw std::runtime_error("child hangs");
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (polled[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].first, buffer, sizeof buffer);
      if (got > 0) {
        fds[i].second->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {  // EOF, or EIO when a pty's child is gone
        close(fds[i].first);
        fds[i].first = -1;
      }
    }
    std::erase_if(fds, [](const auto& entry) { return entry.first < 0; });
    if (in_fd >= 0 && polled.back().revents != 0) {
      const ssize_t put = write(in_fd, input.data() + written, input.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      if (put < 0 || written == input.size()) {
        close(in_fd);
        in_fd = -1;
      }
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
    detail::pump({{terminal, &run.out}}, in_pipe[1], setup.input);
  } else {
    detail::pump({{out_pipe[0], &run.out}, {err_pipe[0], &run.err}}, in_pipe[1], setup.input);
  }
  run.exit_status = detail::wait_for(pid);
  return run;
}

}  // namespace zorvek::test_support
