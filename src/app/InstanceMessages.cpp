/*
 * Translates requests and replies between two copies of the program to and from single text lines,
 * and derives the name of the channel they meet on. The encoders end each line with a newline,
 * while the decoders compare whole lines and expect it already removed.
 */
#include "app/InstanceMessages.h"

#include <cstdint>
#include <cstdio>

namespace morvane {
namespace {

constexpr std::string_view kRunning = "running";
constexpr std::string_view kCapture = "capture ";
constexpr std::string_view kOk = "ok";
constexpr std::string_view kError = "error ";

// One line holds one message, so line breaks inside a text travel as blanks.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Only a dot after the last colon starts a screen number: ":0.0" becomes ":0", while "a.b:0" stays
// whole.
std::string_view withoutScreenNumber(std::string_view display) {
  const std::size_t colon = display.rfind(':');
  const std::size_t dot = display.rfind('.');
  if (colon != std::string_view::npos && dot != std::string_view::npos && dot > colon) {
    return display.substr(0, dot);
  }
  return display;
}

// FNV-1a: the same name from every build, unlike std::hash.
std::uint64_t stableHash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
    // whether char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

std::string EncodeRequest(const InstanceRequest& request) {
  if (request.kind == InstanceRequest::Kind::Capture) {
    return std::string(kCapture) + std::to_string(request.slot) + "\n";
  }
  return std::string(kRunning) + "\n";
}

std::optional<InstanceRequest> DecodeRequest(std::string_view line) {
  if (line == kRunning) return InstanceRequest{};
  if (!line.starts_with(kCapture)) return std::nullopt;
  const std::string_view slot = line.substr(kCapture.size());
  // Checks the slot again on the receiving side, so "capture 5" and "capture 12" give no request.
  if (slot.size() != 1 || slot[0] < '1' || slot[0] > '4') return std::nullopt;
  return InstanceRequest{InstanceRequest::Kind::Capture, slot[0] - '0'};
}

std::string EncodeReply(const InstanceReply& reply) {
  if (reply.ok)
    return std::string(kOk) + (reply.text.empty() ? "" : " " + oneLine(reply.text)) + "\n";
  return std::string(kError) + oneLine(reply.text) + "\n";
}

InstanceReply DecodeReply(std::string_view line) {
  // An empty text is sent as a bare "ok" without a trailing blank, so it needs its own test.
  if (line == kOk) return {true, {}};
  if (line.starts_with("ok ")) return {true, std::string(line.substr(3))};
  if (line.starts_with(kError)) return {false, std::string(line.substr(kError.size()))};
  return {false, "the running Morvane gave an answer this one does not understand"};
}

std::string InstanceChannelName(std::string_view iniPath, std::string_view display) {
  std::string key(iniPath);
  // The separator keeps path and display apart; without it "a" with "b:0" would hash like "ab"
  // with ":0".
  key += '\n';
  key += withoutScreenNumber(display);
  char name[32];
  // Eight characters, sixteen hex digits and the terminator take 25 of the 32 bytes.
  std::snprintf(name, sizeof name, "morvane-%016llx",
                static_cast<unsigned long long>(stableHash(key)));
  return name;
}

}  // namespace morvane
