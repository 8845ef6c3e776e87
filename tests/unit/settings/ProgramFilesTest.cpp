#include "settings/ProgramFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fakes/FakeProcess.h"
#include "unit/settings/OrdinaryUser.h"
#include "unit/settings/TempFolder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFilesTest, PortableCopyKeepsEverythingBesideItself) {
  TempFolder folder;
  FakeProcess process;
  process.executable = folder.path("capture.bin");
  const ProgramFiles files = LocateProgramFiles(process);
  const std::string beside = folder.folder().string() + "/";
  EXPECT_EQ(files.mode, ProgramMode::Portable);
  EXPECT_EQ(files.iniPath, beside + "capture.ini");
  EXPECT_EQ(files.disableTitlesPath, beside + "DisableTitles.lst");
  EXPECT_EQ(files.soundFilesPath, beside + "SoundFiles.lst");
  EXPECT_EQ(files.manualPath, beside + "capture.pdf");
  EXPECT_EQ(DefaultSaveFolder(files, process), beside);
}

TEST(ProgramFilesTest, InstalledCopyKeepsEachUsersFilesInTheUsersFolders) {
  FakeProcess process;
  process.executable = "/usr/bin/morvane";
  process.configFolder = "/home/alice/.config";
  process.picturesFolder = "/home/alice/Bilder";
  const ProgramFiles files = ProgramFilesFor(ProgramMode::Installed, process.executable, process);
  EXPECT_EQ(files.iniPath, "/home/alice/.config/morvane/morvane.ini");
  EXPECT_EQ(files.disableTitlesPath, "/home/alice/.config/morvane/DisableTitles.lst");
  EXPECT_EQ(files.soundFilesPath, "/home/alice/.config/morvane/SoundFiles.lst");
  EXPECT_EQ(files.manualPath, "/usr/share/doc/morvane/");
  EXPECT_EQ(DefaultSaveFolder(files, process), "/home/alice/Bilder/");
}

// A folder its user cannot write is an installed copy's, unless the settings file is beside it.
// Root may write every folder, so the choice is made as an ordinary user.
TEST(ProgramFilesTest, ModeFollowsTheSettingsFileAndTheFoldersWriteAccess) {
  TempFolder folder;
  EXPECT_EQ(ProgramModeOf(folder.executable()), ProgramMode::Portable);
  HandTo(folder.folder(), kOrdinaryUser);
  EXPECT_TRUE(HoldsAsOrdinaryUser([&] {
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    fs::permissions(folder.folder(), readOnly);
    EXPECT_EQ(ProgramModeOf(folder.executable()), ProgramMode::Installed);
    fs::permissions(folder.folder(), fs::perms::owner_all);
    folder.write("morvane.ini", "");
    fs::permissions(folder.folder(), readOnly);
    EXPECT_EQ(ProgramModeOf(folder.executable()), ProgramMode::Portable);
  }));
}

// Where the build installs the executable, a copy is installed whoever may write the folder and
// whatever lies beside it: root, or a group owning the folder, must not find its settings and
// captures among the system's programs.
TEST(ProgramFilesTest, CopyInTheFolderTheBuildInstallsIntoIsInstalledEvenWhereItsUserMayWrite) {
  TempFolder folder;
  folder.write("morvane.ini", "");
  const std::vector<std::string> installFolders{"/nowhere/bin", folder.folder().string()};
  EXPECT_EQ(ProgramModeOf(folder.executable(), installFolders), ProgramMode::Installed);
  EXPECT_EQ(ProgramModeOf(folder.executable(), {"/nowhere/bin"}), ProgramMode::Portable);
  fs::create_directory(folder.path("bin"));
  fs::create_symlink(folder.path("bin"), folder.path("link"));
  EXPECT_EQ(ProgramModeOf(folder.path("link/morvane"), {folder.path("bin")}),
            ProgramMode::Installed);

  // The package's own folder counts as well, also for root, who may write it.
  EXPECT_EQ(ProgramModeOf("/usr/bin/morvane"), ProgramMode::Installed);
}

}  // namespace
}  // namespace morvane
