/*
 * Splits a command line in one pass over its bytes. Quoted and bare pieces are appended to the
 * same word until an unquoted blank ends it, so a"b c"d is one word.
 */
#include "app/ShellWords.h"

namespace morvane {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool escapableInDoubleQuotes(char c) {
  return c == '"' || c == '\\' || c == '$' || c == '`';
}

}  // namespace

std::vector<std::string> SplitShellWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    // Set before the quotes are looked at, so an empty pair of quotes still yields an empty word.
    inWord = true;
    if (c == '\'') {
      const std::size_t end = text.find('\'', i + 1);
      word +=
          text.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      // The loop's own step then moves past the closing quote, or ends the loop if there was none.
      i = end == std::string_view::npos ? text.size() : end;
    } else if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // Before any other character the backslash itself is kept.
        if (text[i] == '\\' && i + 1 < text.size() && escapableInDoubleQuotes(text[i + 1])) ++i;
        word += text[i];
      }
    } else if (c == '\\' && i + 1 < text.size()) {
      word += text[++i];
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace morvane
