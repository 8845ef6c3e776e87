// Window titles are chosen by whatever program owns the window: any title gives one folder name
// that stays inside the save folder and displays as what it is.
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/TitleToFolderName.h"

namespace {

using namespace morvane;

bool isSafeName(const std::string& name, const CodePage& codePage) {
  if (name == "." || name == ".." || name.size() > kMaxFolderNameBytes) return false;
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return false;
  for (std::size_t pos = 0; pos < name.size();) {
    const std::size_t length = codePage.charLength(name, pos);
    if (codePage.isControl(std::string_view(name).substr(pos, length))) return false;
    pos += length;
  }
  return name.empty() || name.back() != '.';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const CodePage& codePage = data[0] % 2 ? Utf8CodePage() : ShiftJisCodePage();
  const std::string_view title(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!isSafeName(TitleToFolderName(title, codePage), codePage)) std::abort();
  return 0;
}
