/*
 * Brings hot keys and the bindings of a configuration into comparable text. SwayConfigBindings
 * goes through the configuration line by line, filling its variables as it meets them, and stores
 * each combination as NormalisedSwayCombo spells it. SwayKeyCombo returns its result unnormalised,
 * so it has to go through NormalisedSwayCombo before it is looked up in that set.
 */
#include "platform/sway/SwayKeys.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "platform/HotKeys.h"
#include "platform/x11/VirtualKeys.h"

namespace morvane {
namespace {

std::string lower(std::string_view text) {
  std::string result(text);
  // std::tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string canonicalModifier(const std::string& name) {
  static const std::map<std::string, std::string> kAliases = {
      {"ctrl", "control"}, {"alt", "mod1"}, {"super", "mod4"}, {"caps", "lock"}};
  const auto alias = kAliases.find(name);
  return alias == kAliases.end() ? name : alias->second;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Runs one step past the end to close the last part. Even empty text therefore gives one part,
  // which NormalisedSwayCombo relies on when it calls back().
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string substituteVariables(std::string text, const std::map<std::string, std::string>& vars) {
  // Longest names first, so that $mod does not eat the start of $modkey.
  std::vector<std::pair<std::string, std::string>> ordered(vars.begin(), vars.end());
  std::sort(ordered.begin(), ordered.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  for (const auto& [name, value] : ordered) {
    // The search resumes behind the inserted value; a value that contains its own name would
    // otherwise be replaced forever.
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size())) {
      text.replace(at, name.size(), value);
    }
  }
  return text;
}

}  // namespace

std::string SwayKeyCombo(unsigned modifiers, unsigned virtualKey) {
  const KeySym keysym = keysymOfVirtualKey(virtualKey);
  const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr;
  if (!name) return {};
  std::string combo;
  if (modifiers & kModControl) combo += "Ctrl+";
  if (modifiers & kModShift) combo += "Shift+";
  if (modifiers & kModAlt) combo += "Mod1+";
  return combo + name;
}

std::string NormalisedSwayCombo(std::string_view combo) {
  std::vector<std::string> parts = split(lower(combo), '+');
  const std::string key = parts.back();
  parts.pop_back();
  // Aliases are resolved before sorting, and std::unique needs equal neighbours, so the order of
  // these steps matters. "Shift+Super+a" becomes "mod4+shift+a", and "Ctrl+Control+a" becomes
  // "control+a".
  for (std::string& modifier : parts) modifier = canonicalModifier(modifier);
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  std::string result;
  for (const std::string& modifier : parts) result += modifier + "+";
  return result + key;
}

std::set<std::string> SwayConfigBindings(std::string_view config) {
  std::map<std::string, std::string> variables;
  std::set<std::string> bound;
  int depth = 0;  // inside a mode's block the bindings belong to that mode
  std::istringstream lines{std::string(config)};
  for (std::string line; std::getline(lines, line);) {
    std::string word;
    std::istringstream(line) >> word;
    // A variable's own name is not put in where it is set.
    std::istringstream words(word == "set" ? line : substituteVariables(line, variables));
    words >> word;
    if (word == "set" && depth == 0) {
      std::string name;
      std::string value;
      words >> name;
      // Takes the rest of the line, so a value may contain spaces.
      std::getline(words >> std::ws, value);
      if (name.starts_with("$")) variables[name] = value;
    } else if (word == "bindsym" && depth == 0) {
      // Options stand before the keys: with $mod set to Mod4, `bindsym --release $mod+x exec foo`
      // yields "mod4+x". If the line ends after its options, the last one stays in `word` and the
      // check below rejects it.
      while (words >> word && word.starts_with("--")) {
      }
      if (!word.starts_with("--") && word != "{") bound.insert(NormalisedSwayCombo(word));
    }
    // Counted after the line was handled, so its braces take effect from the next line on: `mode
    // "resize" {` raises the depth to 1, and bindings are skipped until the closing brace brings
    // it back to 0.
    depth += static_cast<int>(std::count(line.begin(), line.end(), '{'));
    depth -= static_cast<int>(std::count(line.begin(), line.end(), '}'));
  }
  return bound;
}

}  // namespace morvane
