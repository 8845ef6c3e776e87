#include "platform/x11/PosixProcess.h"
#include "platform/x11/XdgUserFolders.h"

#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace morvane {
namespace {

constexpr int kHighNice = -10;
constexpr int kNormalNice = 0;
constexpr int kIdleNice = 19;
constexpr int kCapSysNice = 23;

bool hasCapSysNice() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("CapEff:", 0) == 0) {
      const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
      return (mask >> kCapSysNice) & 1U;
    }
  }
  return false;
}

// Whether this process may set its nice value down to `nice`.
bool mayRaiseTo(int nice) {
  if (hasCapSysNice()) return true;
  rlimit limit{};
  if (getrlimit(RLIMIT_NICE, &limit) != 0) return false;
  // RLIMIT_NICE n allows nice values down to 20 - n.
  return limit.rlim_cur == RLIM_INFINITY || 20 - static_cast<long long>(limit.rlim_cur) <= nice;
}

std::set<pid_t> threadsOfThisProcess() {
  std::set<pid_t> threads;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    threads.insert(static_cast<pid_t>(std::atoi(entry.path().filename().c_str())));
  }
  return threads;
}

// A nice value belongs to one thread, and a new thread takes its creator's. So every thread is
// set, the capture worker and the sound player included, and threads they start later inherit
// the class; the listing is read again until a pass finds no thread it has not set, for a thread
// started while the first pass ran.
bool setNiceOfEveryThread(int nice) {
  std::set<pid_t> threads = threadsOfThisProcess();
  if (threads.empty()) return setpriority(PRIO_PROCESS, 0, nice) == 0;  // no /proc: this thread
  bool allSet = true;
  std::set<pid_t> done;
  for (; threads != done; threads = threadsOfThisProcess()) {
    for (const pid_t thread : threads) {
      if (done.insert(thread).second && setpriority(PRIO_PROCESS, thread, nice) != 0) {
        allSet = allSet && errno == ESRCH;  // a thread that ended meanwhile needs nothing
      }
    }
    // Threads that ended are no longer listed; only new ones make another pass.
    std::erase_if(done, [&](pid_t thread) { return !threads.contains(thread); });
  }
  return allSet;
}

}  // namespace

bool PosixProcess::setPriority(PriorityClass priority) {
  int nice = kNormalNice;
  switch (priority) {
    case PriorityClass::High: nice = kHighNice; break;
    case PriorityClass::Normal: nice = kNormalNice; break;
    case PriorityClass::Idle:
      if (!mayRaiseTo(kNormalNice)) return false;
      nice = kIdleNice;
      break;
  }
  return setNiceOfEveryThread(nice);
}

std::string PosixProcess::userName() {
  const passwd* entry = getpwuid(geteuid());
  return entry && entry->pw_name ? entry->pw_name : "";
}

std::string PosixProcess::executablePath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string PosixProcess::userConfigFolder() { return XdgConfigHome(); }

std::string PosixProcess::userPicturesFolder() { return XdgPicturesFolder(); }

}  // namespace morvane
