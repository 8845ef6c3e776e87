/*
 * Checks how SaveTarget picks a folder and a free file name, using a fake window list and clock
 * but real files in a temporary folder. The fixture builds one target over those fakes; tests then
 * change the fakes or settings and expect the next call to see the change. MakeFileName only
 * returns a name, so a test must create that file itself before the name counts as taken.
 * ResolveFolder does create folders, and with FixWindowName on it carries a folder from one call
 * to the next, so the order of calls in those tests matters.
 */
#include "app/SaveTarget.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fakes/FakeClock.h"
#include "fakes/FakeWindowSystem.h"
#include "text/FileNames.h"
#include "unit/UniqueTempFolder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr WindowId kEditor = 1;
constexpr WindowId kViewer = 2;

// The parent folder must already exist, since a stream creates only the file. The temporary stream
// closes at the end of the statement, so the file is on disk before the next line runs.
void touch(const std::string& path) {
  std::ofstream(path).put('x');
}

// A path as the folder rule writes it on this system: "/" stands for the system's separator.
std::string native(std::string path) {
  std::replace(path.begin(), path.end(), '/', kPathSeparator);
  return path;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() : path_(CreateUniqueTempFolder("morvane-naming-").string()) {}
  ~TempFolder() {
    std::error_code error;
    // The error_code form keeps a failed removal from throwing, which inside a destructor would
    // end the whole test run.
    fs::remove_all(path_, error);
  }
  // A copy would hold the same path, and whichever object died first would delete the folder under
  // the other.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class SaveTargetTest : public testing::Test {
 protected:
  static FakeWindowSystem::Window window(WindowId id, std::string title) {
    FakeWindowSystem::Window window;
    window.id = id;
    window.title = std::move(title);
    return window;
  }

  SaveTargetTest() {
    windows.windows = {window(kEditor, "a.txt - Editor"), window(kViewer, "Viewer")};
    windows.foreground = kEditor;
    // Creates one level only, which is enough because temp has already made the parent.
    fs::create_directory(save);
    settings.SaveFolder = save;
  }

  void setTitle(WindowId window, std::string title) {
    // The result of find is used unchecked, so the id must be one that the constructor put in the
    // list.
    windows.find(window)->title = std::move(title);
  }

  // Declaration order matters: save is built from temp, and target from windows and clock. Members
  // are destroyed in reverse, so the folder on disk goes last.
  TempFolder temp;
  const std::string save = native(temp.path() + "/save");
  FakeWindowSystem windows;
  FakeClock clock;
  SaveTarget target{windows, clock, LocaleFormats{}};
  NamingSettings settings;
};

TEST_F(SaveTargetTest, SequenceNameRefillsTheFirstGap) {
  settings.GraphicFileFormat = 2;
  const std::string prefix = save + "/shot";
  EXPECT_EQ(target.MakeFileName(prefix, settings), save + "/shot00000.png");
  touch(save + "/shot00000.png");
  EXPECT_EQ(target.MakeFileName(prefix, settings), save + "/shot00001.png");
  touch(save + "/shot00001.png");
  // 00000 is now free while 00001 is still taken, so the search has to begin at zero and not after
  // the highest number in use.
  fs::remove(save + "/shot00000.png");
  EXPECT_EQ(target.MakeFileName(prefix, settings), save + "/shot00000.png");
  // A directory does not take a name.
  fs::create_directory(save + "/shot00000.png");
  EXPECT_EQ(target.MakeFileName(prefix, settings), save + "/shot00000.png");
}

TEST_F(SaveTargetTest, SequenceNamesRunOutWithAnError) {
  settings.GraphicFileFormat = 3;
  // Takes all five-digit numbers, 00000 to 99999. With nothing after the slash in the prefix, the
  // names are just the number and the extension.
  for (int number = 0; number < 100000; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "/%05d.psd", number);
    const int fd = ::creat((save + name).c_str(), 0644);
    // A failed assertion leaves the test here, so a negative descriptor never reaches close.
    // Closing on each turn matters too, as 100000 open files would pass the usual limit per
    // process.
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  try {
    target.MakeFileName(save + "/", settings);
    FAIL() << "a taken name was returned";
  } catch (const std::runtime_error& error) {
    // The message must hold the prefix and extension with no number between them.
    EXPECT_NE(std::string(error.what()).find(save + "/.psd"), std::string::npos) << error.what();
  }
  // Frees only the last number, which shows that 99999 itself is still tried.
  fs::remove(save + "/99999.psd");
  EXPECT_EQ(target.MakeFileName(save + "/", settings), save + "/99999.psd");
  // Both 04711 and 99999 are free now, and the lower one must win.
  fs::remove(save + "/04711.psd");
  EXPECT_EQ(target.MakeFileName(save + "/", settings), save + "/04711.psd");
}

TEST_F(SaveTargetTest, DateTimeNameGetsOneMillisecondSuffix) {
  settings.NameRule = kNameRuleDateTime;
  settings.GraphicFileFormat = 1;
  const std::string prefix = save + "/";
  clock.local = {2024, 3, 9, 14, 5, 7, 420, 6};
  const std::string first = target.MakeFileName(prefix, settings);
  // The name was free, so the 420 milliseconds leave no trace in it.
  EXPECT_EQ(first, save + "/20240309140507.jpg");
  touch(first);
  // The stamp comes from the first reading, the suffix from a second one within the same second.
  clock.readings = {{2024, 3, 9, 14, 5, 7, 420, 6}, {2024, 3, 9, 14, 5, 7, 7, 6}};
  const std::string second = target.MakeFileName(prefix, settings);
  // The stamp 20240309140507 is taken, so the 7 milliseconds of the second reading are added as
  // 07. A suffix from the first reading would have been 420.
  EXPECT_EQ(second, save + "/2024030914050707.jpg");
  touch(second);
  clock.local.millisecond = 123;
  // Two digits are a minimum, not a fixed width: 123 is added whole.
  EXPECT_EQ(target.MakeFileName(prefix, settings), save + "/20240309140507123.jpg");
  clock.local.millisecond = 7;  // the suffix is tried once; a taken name is never returned
  EXPECT_THROW(target.MakeFileName(prefix, settings), std::runtime_error);
  EXPECT_TRUE(fs::exists(second));
}

TEST_F(SaveTargetTest, DateTimeStampMayNotLeadIntoAnotherFolder) {
  settings.NameRule = kNameRuleDateTime;
  // With 2024/03 in place, a name such as 2024/03/09 would be usable on disk, so the refusal must
  // come from the separator and not from a missing folder.
  fs::create_directories(save + "/2024/03");
  for (const char* pattern : {"yyyy/mm/dd", "'../'yyyy", "c"}) {
    settings.NameRuleString = pattern;
    EXPECT_THROW(target.MakeFileName(save + "/", settings), std::runtime_error) << pattern;
  }
  // Quoted parts are copied as they stand, mm gives the month and nn the minutes. The clock is not
  // set here, so the expected time is the default of FakeClock.
  settings.NameRuleString = "yyyy'-'mm'-'dd hh'h'nn";
  EXPECT_EQ(target.MakeFileName(save + "/", settings), save + "/2024-03-09 14h05.bmp");
}

TEST(FileExtension, FollowsTheGraphicFileFormat) {
  EXPECT_EQ(FileExtension(0), ".bmp");
  EXPECT_EQ(FileExtension(1), ".jpg");
  EXPECT_EQ(FileExtension(2), ".png");
  EXPECT_EQ(FileExtension(3), ".psd");
  // Values on either side of 0 to 3 give an empty extension, not an error.
  EXPECT_EQ(FileExtension(-1), "");
  EXPECT_EQ(FileExtension(4), "");
}

TEST_F(SaveTargetTest, FolderFollowsTheForegroundTitle) {
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/"));  // ClientName off
  settings.ClientName = true;
  // "a.txt - Editor" is filed under a.txt, the part before the dash.
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/a.txt/"));
  EXPECT_TRUE(fs::is_directory(save + "/a.txt"));
  setTitle(kEditor, "");
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/"));
  // No window in the list has the id 0, so there is no title to use.
  windows.foreground = 0;
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/"));
  windows.foreground = kViewer;
  setTitle(kViewer, std::string(300, 'v'));  // a title is read up to 254 bytes
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/" + std::string(254, 'v') + "/"));
}

TEST_F(SaveTargetTest, DoubledSeparatorIsKept) {
  settings.SaveFolder = native(save + "/");
  // A separator is added even when the setting already ends in one.
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "//"));
  settings.ClientName = true;
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "//a.txt/"));
  // The system reads a doubled separator as one, so the folder is found under the plain path.
  EXPECT_TRUE(fs::is_directory(save + "/a.txt"));
}

TEST_F(SaveTargetTest, MissingParentsAreCreated) {
  settings.SaveFolder = native(save + "/new/deeper");
  settings.ClientName = true;
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/new/deeper/a.txt/"));
  EXPECT_TRUE(fs::is_directory(save + "/new/deeper/a.txt"));
}

TEST_F(SaveTargetTest, FolderThatCannotBeCreatedFallsBackToTheSaveFolderText) {
  settings.ClientName = true;
  touch(save + "/a.txt");  // a file stands where the folder should go
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/"));
  // The save folder text itself is not checked any further.
  settings.SaveFolder = native(save + "/a.txt/below");
  // The folder below cannot exist, because a.txt is a file, yet its text comes back without an
  // exception. A returned folder is therefore no proof that it exists.
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/a.txt/below/"));
}

TEST_F(SaveTargetTest, FixWindowNameKeepsTheFirstFolderOfAWindow) {
  settings.ClientName = true;
  settings.FixWindowName = true;
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/a.txt/"));
  setTitle(kEditor, "b.txt - Editor");
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/a.txt/"));
  // A capture without the per-window folder leaves the memory alone.
  windows.foreground = kViewer;
  settings.ClientName = false;
  // The viewer is in front here, but with ClientName off it must not replace the folder kept for
  // the editor, as the next editor call shows.
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/"));
  settings.ClientName = true;
  windows.foreground = kEditor;
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/a.txt/"));
  // Another window replaces the memory; the first is filed by its current title again.
  windows.foreground = kViewer;
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/Viewer/"));
  windows.foreground = kEditor;
  // Only one window is remembered. The viewer took that place, so the editor's changed title
  // counts at last.
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/b.txt/"));
}

TEST_F(SaveTargetTest, RememberedFolderOutlivesAChangeOfSaveFolder) {
  settings.ClientName = true;
  settings.FixWindowName = true;
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/a.txt/"));
  settings.SaveFolder = native(temp.path() + "/elsewhere");
  // The whole path is remembered, not just the last name, so the new save folder has no effect
  // until another window comes to the front.
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/a.txt/"));
  windows.foreground = kViewer;
  EXPECT_EQ(target.ResolveFolder(settings), native(temp.path() + "/elsewhere/Viewer/"));
}

TEST_F(SaveTargetTest, FixWindowNameOffFollowsEveryTitle) {
  settings.ClientName = true;
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/a.txt/"));
  setTitle(kEditor, "b.txt - Editor");
  EXPECT_EQ(target.ResolveFolder(settings), native(save + "/b.txt/"));
}

TEST_F(SaveTargetTest, HostileTitlesStayInsideTheSaveFolder) {
  settings.ClientName = true;
  // Unfiltered, "a/../../b" would lead from the save folder to a sibling named b. The title with a
  // null byte is given its length of 4, since otherwise the string would end at that byte and be
  // empty.
  const std::string titles[] = {
      ".",
      "..",
      "...",
      " ",
      "../../etc",
      "/",
      "/etc",
      "a/../../b",
      "..\\..\\x",
      std::string("\0/..", 4),
      "\x01\x02\x03",
      std::string(1000, '.'),
      std::string(1000, 'x'),
      "\xFF\xFE/..",
      "\xC0\xAF..",
      "~",
      "-",
      " -rf",
  };
  for (const auto& title : titles) {
    setTitle(kEditor, title);
    const std::string folder = target.ResolveFolder(settings);
    // Resolves dots and links to the real location, and throws if the folder does not exist, so
    // this also checks that it was created.
    const fs::path inside = fs::canonical(folder);
    const fs::path saved = fs::canonical(save);
    // Only the save folder itself or a direct child passes; a deeper folder fails as well.
    EXPECT_TRUE(inside == saved || inside.parent_path() == saved) << title << " -> " << folder;
  }
  // Nothing appeared beside the save folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace morvane
