#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

namespace morvane {

// Ids no account on a test machine has, so switching to them needs no user to be created.
inline constexpr uid_t kOrdinaryUser = 64001;
inline constexpr uid_t kOtherUser = 64002;
inline constexpr gid_t kSharedGroup = 64000;

inline bool IsSuperuser() {
  return geteuid() == 0;
}

// Gives `folder` to another user, where the superuser may; for a test that runs as that user.
inline void HandTo(const std::filesystem::path& folder, uid_t user) {
  if (IsSuperuser() && ::chown(folder.c_str(), user, user) != 0) {
    throw std::runtime_error("cannot hand the temporary folder over");
  }
}

// Runs `body` in a child process as `user` with `groups`, since permissions do not hold back the
// superuser; a test run by an ordinary user runs it as that user. Tells whether every
// expectation in `body` held; the child prints its failures as they happen.
inline bool HoldsAsOrdinaryUser(const std::function<void()>& body, uid_t user = kOrdinaryUser,
                                std::vector<gid_t> groups = {kSharedGroup}) {
  const pid_t child = fork();
  if (child == 0) {
    if (IsSuperuser() &&
        (setgroups(groups.size(), groups.data()) != 0 ||
         setresgid(groups[0], groups[0], groups[0]) != 0 || setresuid(user, user, user) != 0)) {
      _exit(2);
    }
    body();
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace morvane
