#include "platform/x11/PosixProcess.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace morvane {
namespace {

constexpr int kSkipped = 77;

int niceOf(pid_t thread) {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
  return errno == 0 ? nice : -100;
}

// A thread that stays until the test ends, so that its nice value can be read.
class WaitingThread {
 public:
  WaitingThread() : thread_([this] { run(); }) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return id_ != 0; });
  }
  ~WaitingThread() {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  pid_t id() const { return id_; }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    id_ = gettid();
    changed_.notify_all();
    changed_.wait(lock, [this] { return ending_; });
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  pid_t id_ = 0;
  bool ending_ = false;
  std::thread thread_;
};

// Runs `body` in a child process, whose priorities do not reach the test program. The child
// exits with kSkipped where it may not raise its priority again.
int exitStatusOfChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Nice values belong to threads: the capture worker and the sound player start before the
// priority is first set, and threads started later must run at the class in force.
TEST(PosixProcessTest, PriorityReachesEveryThreadAndThreadsStartedLater) {
  const int status = exitStatusOfChild([] {
    PosixProcess process;
    const WaitingThread early;
    if (!process.setPriority(PriorityClass::High)) _exit(kSkipped);
    EXPECT_EQ(niceOf(early.id()), -10);
    const WaitingThread later;
    EXPECT_EQ(niceOf(later.id()), -10);
    ASSERT_TRUE(process.setPriority(PriorityClass::Idle));
    EXPECT_EQ(niceOf(gettid()), 19);
    EXPECT_EQ(niceOf(early.id()), 19);
    EXPECT_EQ(niceOf(later.id()), 19);
    ASSERT_TRUE(process.setPriority(PriorityClass::Normal));
    EXPECT_EQ(niceOf(early.id()), 0);
    EXPECT_EQ(niceOf(later.id()), 0);
  });
  if (status == kSkipped) GTEST_SKIP() << "this user may not raise the priority";
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace morvane
