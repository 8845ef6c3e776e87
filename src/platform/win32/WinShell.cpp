#include "platform/win32/WinShell.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/core/WindowsFiles.h"

namespace morvane {
namespace {

bool execute(const std::wstring& file, const std::wstring& parameters) {
  const HINSTANCE result = ShellExecuteW(nullptr, nullptr, file.c_str(),
                                         parameters.empty() ? nullptr : parameters.c_str(),
                                         nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool needsQuotes(const std::wstring& word) {
  return word.empty() || word.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

// Backslashes are literal unless a quote follows them; then each stands doubled.
void appendQuoted(std::wstring& line, const std::wstring& word) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

std::wstring JoinArguments(std::span<const std::wstring> words) {
  std::wstring line;
  for (const std::wstring& word : words) {
    if (!line.empty()) line += L' ';
    if (needsQuotes(word)) {
      appendQuoted(line, word);
    } else {
      line += word;
    }
  }
  return line;
}

bool WinShell::openDocument(const std::string& target) {
  return !target.empty() && execute(WideName(target), {});
}

bool WinShell::launchProgram(const std::vector<std::string>& words) {
  if (words.empty() || words[0].empty()) return false;
  std::vector<std::wstring> arguments;
  for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(WideName(words[i]));
  return execute(WideName(words[0]), JoinArguments(arguments));
}

}  // namespace morvane
