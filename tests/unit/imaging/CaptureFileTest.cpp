/*
 * Checks that CaptureFile puts a file under its name only on commit, complete and without
 * replacing a file already there. Most promises are tested for each entry of kWays, because the
 * steps that keep them differ with the file system's abilities. The last test covers temporary
 * files left by other processes.
 */
#include "imaging/CaptureFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "TestImages.h"
#include "imaging/ImagingErrors.h"

namespace morvane {
namespace {

const std::vector<std::uint8_t> kBytes = {'i', 'm', 'a', 'g', 'e'};

// The first ability selects the unnamed file; without it, the second decides between moving and
// copying a temporary file.
struct Way {
  const char* name;
  FileSystemAbilities abilities;
};

// Every way a file reaches its name, as the file system under the folder allows.
const Way kWays[] = {
    {"unnamed file linked", {true, true}},
    {"temporary file moved", {false, true}},
    {"temporary file copied", {false, false}},
};

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The id of a process that has ended.
pid_t deadProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  // Until the parent has waited for it, an ended child still holds its process id and would look
  // alive.
  waitpid(child, nullptr, 0);
  return child;
}

TEST(CaptureFile, EveryWayPutsTheCompleteFileUnderItsNameOnly) {
  for (const Way& way : kWays) {
    test::TempFolder folder;
    const std::string name = folder.file("shot.png");
    {
      // The pieces arrive out of order, offset 4 before offset 2, and must still join into
      // "image". The inner scope destroys the file object before the folder is listed, so
      // leftovers of its clean-up would show.
      CaptureFile file(name, way.abilities);
      file.write(std::span(kBytes).first(2));
      file.writeAt(4, std::span(kBytes).last(1));
      file.writeAt(2, std::span(kBytes).subspan(2, 2));
      file.commit();
    }
    EXPECT_EQ(test::ReadFileBytes(name), kBytes) << way.name;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"shot.png"}) << way.name;
  }
}

TEST(CaptureFile, AFileStillBeingWrittenHasNoNameInTheFolder) {
  test::TempFolder folder;
  CaptureFile file(folder.file("shot.png"));
  file.write(kBytes);
  EXPECT_TRUE(folder.entries().empty()) << "a capture killed now would leave this behind";
  file.commit();
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"shot.png"});
}

TEST(CaptureFile, ANameTakenMeanwhileIsReportedApartAndKeepsTheOtherFile) {
  for (const Way& way : kWays) {
    test::TempFolder folder;
    const std::string name = folder.file("shot.png");
    CaptureFile file(name, way.abilities);
    file.write(kBytes);
    // The name is taken after the CaptureFile exists, so a check made only in its constructor
    // would miss it; commit itself has to refuse.
    writeText(name, "other");
    try {
      file.commit();
      ADD_FAILURE() << way.name << ": no error";
    } catch (const NameTakenError& error) {
      EXPECT_EQ(std::string(error.what()),
                "ファイル \"" + name + "\" を作成できません。File exists")
          << way.name;
    }
    EXPECT_EQ(test::ReadFileBytes(name), (std::vector<std::uint8_t>{'o', 't', 'h', 'e', 'r'}));
  }
}

TEST(CaptureFile, AnUncommittedFileLeavesNothing) {
  for (const Way& way : kWays) {
    test::TempFolder folder;
    { CaptureFile(folder.file("shot.png"), way.abilities).write(kBytes); }
    EXPECT_TRUE(folder.entries().empty()) << way.name;
  }
}

TEST(CaptureFile, TemporaryFilesOfEndedProgramsAreRemovedFirst) {
  test::TempFolder folder;
  const std::string dead = ".morvane-" + std::to_string(deadProcess()) + "-3.tmp";
  // The parent process is alive while the test runs, so its file must stay. The names in others
  // lack a numeric process id or a part of the pattern and must stay too.
  const std::string living = ".morvane-" + std::to_string(getppid()) + "-0.tmp";
  const std::vector<std::string> others = {".morvane-x-1.tmp", ".morvane-12.tmp", "notes.tmp"};
  for (const std::string& name : others) writeText(folder.file(name), "keep");
  writeText(folder.file(dead), "left by a killed capture");
  writeText(folder.file(living), "still being written");

  // These abilities select the way that uses a named temporary file.
  CaptureFile file(folder.file("shot.bmp"), {false, true});
  file.commit();

  std::vector<std::string> expected = others;
  expected.push_back(living);
  expected.push_back("shot.bmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.entries(), expected);
}

}  // namespace
}  // namespace morvane
