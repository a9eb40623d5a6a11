/*
 * Runs a program as a child process with its error and standard output on separate pipes, and
 * gathers both texts and the exit status for the tests to compare.
 */
#include "ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

namespace romp::test {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fd);
  return text;
}

}  // namespace

ProgramRun RunProgram(const char* path, const std::vector<std::string>& args) {
  int err[2], out[2];
  if (pipe(err) != 0 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    dup2(out[1], 1);
    std::vector<char*> argv{const_cast<char*>(path)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path, argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  // While the parent holds a write end, ReadAll would never see end of file.
  close(err[1]);
  close(out[1]);
  ProgramRun run;
  run.out = ReadAll(out[0]);  // refused runs and --help write little: one pipe cannot fill up
  run.err = ReadAll(err[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return run;
}

std::string Describe(const std::vector<std::string>& args) {
  std::string out;
  for (const auto& a : args) out += (out.empty() ? "" : " ") + a;
  return out;
}

}  // namespace romp::test
