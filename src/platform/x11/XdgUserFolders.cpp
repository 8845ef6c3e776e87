/*
 * Works out the user's configuration and pictures folders from environment variables, the password
 * database and the xdg-user-dir program. Both public functions fall back on the home folder, and a
 * variable or program answer that is not an absolute path is passed over. Nothing is cached, so
 * each XdgPicturesFolder call runs the program again and blocks until it ends.
 */
#include "platform/x11/XdgUserFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace morvane {
namespace {

constexpr std::size_t kMaxAnswerBytes = 4096;

std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? std::string(value) : std::string();
}

// A lone "/" stays as it is, while "/home/ann//" becomes "/home/ann".
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string homeFolder() {
  std::string home = absoluteVariable("HOME");
  if (home.empty()) {
    const passwd* entry = getpwuid(geteuid());
    if (entry && entry->pw_dir) home = entry->pw_dir;
  }
  return withoutTrailingSlashes(home);
}

// The first line `program argument` prints, or nothing when it cannot be run or fails.
std::string firstLineOf(const char* program, const char* argument) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);

  // Our copy of the write end had to be closed before this loop: while it is open, read never
  // reports the end of the child's output.
  std::string output;
  char buffer[512];
  ssize_t count = 0;
  // The size is tested before each read, so at most 4095 + 512 = 4607 bytes are collected.
  while (spawned == 0 && output.size() < kMaxAnswerBytes &&
         ((count = ::read(fds[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))) {
    if (count > 0) output.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fds[0]);
  if (spawned != 0) return {};
  int status = 0;
  // Reaps the child, which would otherwise stay a zombie; a wait interrupted by a signal is
  // repeated.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return output.substr(0, output.find('\n'));
}

}  // namespace

std::string XdgConfigHome() {
  const std::string configured = absoluteVariable("XDG_CONFIG_HOME");
  return configured.empty() ? homeFolder() + "/.config" : withoutTrailingSlashes(configured);
}

std::string XdgPicturesFolder() {
  const std::string home = homeFolder();
  const std::string answer = withoutTrailingSlashes(firstLineOf("xdg-user-dir", "PICTURES"));
  // Both sides have lost their trailing slashes, so an answer of "/home/ann/" still equals the
  // home folder "/home/ann" and gives "/home/ann/Pictures".
  if (answer.empty() || answer[0] != '/' || answer == home) return home + "/Pictures";
  return answer;
}

}  // namespace morvane
