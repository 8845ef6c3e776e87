// The core's file code on Windows: captures moved into place without replacing, settings replaced
// whole, and names in the system code page reaching the wide file API unchanged.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fakes/FakeProcess.h"
#include "imaging/CaptureFile.h"
#include "imaging/ImagingErrors.h"
#include "settings/AutoIni.h"
#include "settings/FileErrors.h"
#include "settings/ListFiles.h"
#include "settings/ProgramFiles.h"
#include "settings/WholeFile.h"
#include "text/CodePage.h"
#include "text/FileNames.h"
#include "text/TextRules.h"
#include "unit/UniqueTempFolder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() : path_(CreateUniqueTempFolder("morvane-windows-")) {}
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A name in the folder as the core writes it: bytes in the system code page.
  std::string file(const std::string& name) const { return path_.string() + "\\" + name; }
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_)) {
      found.insert(entry.path().filename().string());
    }
    return found;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeCapture(CaptureFile& file, const std::string& bytes) {
  file.write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(WindowsCaptureFile, TheNameAppearsOnlyWithTheCompleteFile) {
  for (const FileSystemAbilities abilities :
       {FileSystemAbilities{}, FileSystemAbilities{false, false}}) {
    Folder folder;
    {
      CaptureFile file(folder.file("shot.png"), abilities);
      writeCapture(file, "complete");
      EXPECT_FALSE(fs::exists(folder.path() / "shot.png")) << "links " << abilities.links;
      file.commit();
    }
    EXPECT_EQ(folder.names(), std::set<std::string>{"shot.png"}) << "links " << abilities.links;
    EXPECT_EQ(readBytes(folder.path() / "shot.png"), "complete");
  }
}

TEST(WindowsCaptureFile, ANameTakenMeanwhileKeepsTheOtherFile) {
  for (const FileSystemAbilities abilities :
       {FileSystemAbilities{}, FileSystemAbilities{false, false}}) {
    Folder folder;
    CaptureFile file(folder.file("shot.png"), abilities);
    writeCapture(file, "ours");
    writeBytes(folder.path() / "shot.png", "theirs");
    EXPECT_THROW(file.commit(), NameTakenError) << "links " << abilities.links;
    EXPECT_EQ(readBytes(folder.path() / "shot.png"), "theirs");
  }
}

TEST(WindowsCaptureFile, AnUncommittedFileLeavesNothing) {
  Folder folder;
  {
    CaptureFile file(folder.file("shot.png"));
    writeCapture(file, "half");
  }
  EXPECT_TRUE(folder.names().empty());
}

TEST(WindowsCaptureFile, TemporaryFilesOfEndedProgramsAreRemovedFirst) {
  Folder folder;
  // Windows numbers processes in fours, so process 3 never runs.
  const std::string dead = ".morvane-3-0.tmp";
  const std::string ours = ".morvane-" + std::to_string(GetCurrentProcessId()) + "-999999.tmp";
  writeBytes(folder.path() / dead, "left by a killed capture");
  writeBytes(folder.path() / ours, "being written");
  CaptureFile file(folder.file("shot.png"));
  EXPECT_FALSE(fs::exists(folder.path() / dead));
  EXPECT_TRUE(fs::exists(folder.path() / ours));
}

TEST(WindowsCaptureFile, WritesAtOffsetsInAnyOrder) {
  Folder folder;
  CaptureFile file(folder.file("shot.bmp"));
  const std::string tail = "tail";
  file.writeAt(4, std::span(reinterpret_cast<const std::uint8_t*>(tail.data()), tail.size()));
  writeCapture(file, "head");
  file.commit();
  EXPECT_EQ(readBytes(folder.path() / "shot.bmp"), "headtail");
}

TEST(WindowsWholeFile, ReplacesOrCreatesTheWholeFileAndLeavesNoTemporary) {
  Folder folder;
  const std::string ini = folder.file("morvane.ini");
  ReplaceWholeFile(ini, "[a]\r\nx=1\r\n");
  EXPECT_EQ(ReadWholeFile(ini), "[a]\r\nx=1\r\n");
  ReplaceWholeFile(ini, "short");
  EXPECT_EQ(ReadWholeFile(ini), "short");
  EXPECT_EQ(folder.names(), std::set<std::string>{"morvane.ini"});
}

TEST(WindowsWholeFile, AReadOnlyFileStaysAsItIs) {
  Folder folder;
  const std::string ini = folder.file("morvane.ini");
  writeBytes(ini, "old");
  SetFileAttributesW((folder.path() / "morvane.ini").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_THROW(ReplaceWholeFile(ini, "new"), FileError);
  SetFileAttributesW((folder.path() / "morvane.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadWholeFile(ini), "old");
  EXPECT_EQ(folder.names(), std::set<std::string>{"morvane.ini"});
}

TEST(WindowsWholeFile, ReadingTellsMissingFromUnreadable) {
  Folder folder;
  EXPECT_EQ(ReadWholeFile(folder.file("missing.ini")), std::nullopt);
  EXPECT_EQ(ReadWholeFile(folder.file("no folder\\missing.ini")), std::nullopt);
  fs::create_directory(folder.path() / "folder.ini");
  EXPECT_THROW(ReadWholeFile(folder.file("folder.ini")), FileError);
  writeBytes(folder.path() / "huge.ini", std::string(kMaxWholeFileBytes + 1, 'x'));
  EXPECT_THROW(ReadWholeFile(folder.file("huge.ini")), FileError);
  EXPECT_THROW(ReplaceWholeFile(folder.file("folder.ini"), "x"), FileError);
}

// The code page the run was started with (scripts/test starts one run on a Japanese system).
unsigned expectedCodePage() {
  const char* expected = std::getenv("MORVANE_EXPECTED_CODE_PAGE");
  return expected ? unsigned(std::atoi(expected)) : GetACP();
}

TEST(WindowsCodePage, TheSystemCodePageFollowsTheSystem) {
  ASSERT_EQ(GetACP(), expectedCodePage()) << "the run did not get the code page it asked for";
  EXPECT_EQ(&SystemCodePage(), GetACP() == 932 ? &ShiftJisCodePage() : &Utf8CodePage());
}

// "表示" in Shift-JIS: the second byte of 表 is a backslash, which must not split the name.
TEST(WindowsCodePage, ShiftJisNamesReachTheFileSystemWhole) {
  if (GetACP() != 932) GTEST_SKIP() << "needs the Japanese code page";
  Folder folder;
  const std::string name = "\x95\x5C\x8E\xA6";
  {
    CaptureFile file(folder.file(name + ".png"));
    writeCapture(file, "picture");
    file.commit();
  }
  EXPECT_EQ(readBytes(folder.path() / L"\u8868\u793A.png"), "picture");
  ReplaceWholeFile(folder.file(name + ".ini"), "settings");
  EXPECT_EQ(readBytes(folder.path() / L"\u8868\u793A.ini"), "settings");
  EXPECT_EQ(ReadWholeFile(folder.file(name + ".ini")), "settings");
}

// The core takes its folders and files apart with the file-system library; its names must reach
// the system as the same characters, and come back as the same bytes.
TEST(WindowsCodePage, ShiftJisNamesKeepTheirCharactersThroughTheFileSystemLibrary) {
  if (GetACP() != 932) GTEST_SKIP() << "needs the Japanese code page";
  Folder folder;
  const std::string program = folder.file("\x95\x5C\x8E\xA6") + "\\Morvane.exe";
  fs::create_directory(folder.path() / L"\u8868\u793A");
  EXPECT_EQ(PathOfName(program), folder.path() / L"\u8868\u793A" / L"Morvane.exe");
  EXPECT_EQ(NameOfPath(PathOfName(program)), program);

  EXPECT_EQ(IniFileName(program), folder.file("\x95\x5C\x8E\xA6") + "\\Morvane.ini");
  EXPECT_EQ(ProgramModeOf(program, {}), ProgramMode::Portable);
  FakeProcess process;
  const ProgramFiles files = ProgramFilesFor(ProgramMode::Portable, program, process);
  EXPECT_EQ(files.programFolder, folder.file("\x95\x5C\x8E\xA6") + kPathSeparator);
  EXPECT_EQ(files.manualPath, folder.file("\x95\x5C\x8E\xA6") + "\\Morvane.pdf");

  SaveListFile(files.disableTitlesPath, {"\x95\x5C"});
  EXPECT_EQ(readBytes(folder.path() / L"\u8868\u793A" / "DisableTitles.lst"), "\x95\x5C\r\n");
  EXPECT_EQ(LoadListFile(files.disableTitlesPath), std::vector<std::string>{"\x95\x5C"});
}

// Installed, the files live in a folder of our own in the user's application data, and the
// pictures in the user's pictures folder. A folder ending in 表 ends in a character, not in a
// backslash: it gets one.
TEST(WindowsCodePage, InstalledFilesGoToTheUsersMorvaneFolder) {
  const std::string user = GetACP() == 932 ? "C:\\users\\\x95\x5C" : "C:\\users\\u";
  FakeProcess process;
  for (const std::string& folder : {user, user + "\\"}) {
    process.configFolder = folder;
    process.picturesFolder = folder;
    const ProgramFiles files =
        ProgramFilesFor(ProgramMode::Installed, "C:\\Program Files\\Morvane\\morvane.exe", process);
    EXPECT_EQ(files.iniPath, user + "\\Morvane\\morvane.ini");
    EXPECT_EQ(files.disableTitlesPath, user + "\\Morvane\\DisableTitles.lst");
    EXPECT_EQ(DefaultSaveFolder(files, process), user + "\\");
  }
}

// Program Files carries no read-only attribute, yet a user may not create files in it.
TEST(WindowsFolders, AFolderIsWritableOnlyWhereAFileCanBeCreated) {
  Folder folder;
  EXPECT_TRUE(MayCreateFilesIn(folder.path().string()));
  EXPECT_TRUE(MayCreateFilesIn(folder.path().string() + "\\"));
  EXPECT_TRUE(folder.names().empty()) << "the probe is gone again";
  EXPECT_FALSE(MayCreateFilesIn(folder.file("missing")));
  writeBytes(folder.path() / "file", "x");
  EXPECT_FALSE(MayCreateFilesIn(folder.file("file")));
}

}  // namespace
}  // namespace morvane
