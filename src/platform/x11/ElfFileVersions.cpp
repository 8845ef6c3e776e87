/*
 * Finds one named section in an ELF file and turns its contents into name and value pairs. The
 * file header leads to the section table, the table to the section holding the names, and each
 * section's name is compared until one matches. Whatever cannot be read or does not fit on the way
 * gives nothing.
 */
#include "platform/x11/ElfFileVersions.h"

#include <elf.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace morvane {
namespace {

// Sizes come from the file itself, so they are checked against this before memory is set aside.
constexpr std::uint64_t kLargestBlock = 64 * 1024;
constexpr std::string_view kSectionName = MORVANE_VERSION_SECTION;

bool readAt(std::ifstream& in, std::uint64_t offset, void* to, std::size_t size) {
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(static_cast<char*>(to), static_cast<std::streamsize>(size)));
}

std::optional<std::vector<char>> readBytes(std::ifstream& in, std::uint64_t offset,
                                           std::uint64_t size) {
  if (size > kLargestBlock) return std::nullopt;
  std::vector<char> bytes(size);
  if (!readAt(in, offset, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

// The headers are read straight into the system's structs, which works only when class, byte order
// and entry size agree with ours. The last test keeps the index of the names section inside the
// table, and so also rules out an empty table.
bool isNativeElf(const Elf64_Ehdr& header) {
  const bool littleEndian = std::endian::native == std::endian::little;
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
         header.e_ident[EI_CLASS] == ELFCLASS64 &&
         header.e_ident[EI_DATA] == (littleEndian ? ELFDATA2LSB : ELFDATA2MSB) &&
         header.e_shentsize == sizeof(Elf64_Shdr) && header.e_shstrndx < header.e_shnum;
}

VersionStrings parseBlock(const std::vector<char>& block) {
  std::vector<std::string> texts;
  std::string text;
  for (const char c : block) {
    if (c != '\0') {
      text += c;
      continue;
    }
    texts.push_back(std::move(text));
    text.clear();
  }
  VersionStrings strings;
  // A name without a value is left out: the texts "a", "1", "b" give only a = 1. When a name comes
  // twice, the later value stays.
  for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
    if (!texts[i].empty()) strings[texts[i]] = texts[i + 1];
  }
  return strings;
}

}  // namespace

std::optional<VersionStrings> ElfFileVersions::versionStrings(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  Elf64_Ehdr header{};
  if (!in || !readAt(in, 0, &header, sizeof header) || !isNativeElf(header)) return std::nullopt;

  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!readAt(in, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr))) {
    return std::nullopt;
  }
  const Elf64_Shdr& namesSection = sections[header.e_shstrndx];
  const auto names = readBytes(in, namesSection.sh_offset, namesSection.sh_size);
  if (!names) return std::nullopt;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= names->size()) continue;
    const char* name = names->data() + section.sh_name;
    // The length is bounded by what is left of the names, since the last one may lack its zero
    // byte.
    if (std::string_view(name, strnlen(name, names->size() - section.sh_name)) != kSectionName) {
      continue;
    }
    // The first section of that name decides; if it is too large or cut short, no other is tried.
    const auto block = readBytes(in, section.sh_offset, section.sh_size);
    if (!block) return std::nullopt;
    return parseBlock(*block);
  }
  return std::nullopt;
}

}  // namespace morvane
