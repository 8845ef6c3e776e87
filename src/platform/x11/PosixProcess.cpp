#include "platform/x11/PosixProcess.h"
#include "platform/x11/XdgUserFolders.h"

#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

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
  return setpriority(PRIO_PROCESS, 0, nice) == 0;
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
