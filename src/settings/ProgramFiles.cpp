/*
 * Decides where the program's files live, in two steps: ProgramModeOf settles whether the copy is
 * portable or installed, and ProgramFilesFor turns that mode into paths. LocateProgramFiles runs
 * both for the running executable. DefaultSaveFolder takes the finished result, since its answer
 * depends on the mode. A portable copy has its settings and list files in the executable's folder,
 * an installed one in a folder below the user's configuration folder.
 */
#include "settings/ProgramFiles.h"

#include <algorithm>
#include <filesystem>

#include "settings/AutoIni.h"
#include "settings/ListFiles.h"
#include "settings/WholeFile.h"
#include "text/FileNames.h"
#include "text/TextRules.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDocumentationFolderName = "morvane";
constexpr std::string_view kInstalledIniName = "morvane.ini";

std::string folderOf(std::string_view path) {
  return AddBackslash(NameOfPath(PathOfName(path).parent_path()));
}

// An installed executable in <prefix>/bin has its documentation in <prefix>/share/doc/morvane.
std::string documentationFolder(std::string_view executablePath) {
  // The first parent_path drops the file name and the second the bin folder: /usr/bin/morvane
  // gives /usr, which leads to /usr/share/doc/morvane.
  const fs::path prefix = PathOfName(executablePath).parent_path().parent_path();
  return AddBackslash(
      NameOfPath((prefix / "share" / "doc" / kDocumentationFolderName).lexically_normal()));
}

// Through symbolic links too: /bin may be a link to /usr/bin.
bool isSameFolder(const fs::path& a, const fs::path& b) {
  // weakly_canonical accepts a path whose last parts do not exist. If it fails otherwise, the
  // folders count as different, and the caller goes on to its other tests.
  std::error_code error;
  const fs::path realA = fs::weakly_canonical(a, error);
  if (error) return false;
  const fs::path realB = fs::weakly_canonical(b, error);
  return !error && realA == realB;
}

}  // namespace

std::vector<std::string> InstalledProgramFolders() {
  return {MORVANE_INSTALL_BIN_FOLDER, MORVANE_PACKAGE_BIN_FOLDER};
}

// A copy the build installed is an installed copy even where its user may write the folder
// (root, or a group owning /usr/local/bin): nothing may be written beside the system's programs.
ProgramMode ProgramModeOf(std::string_view executablePath,
                          const std::vector<std::string>& installFolders) {
  const fs::path folder = PathOfName(executablePath).parent_path();
  if (std::ranges::any_of(installFolders, [&](const std::string& installFolder) {
        return isSameFolder(PathOfName(installFolder), folder);
      })) {
    return ProgramMode::Installed;
  }
  std::error_code error;
  // Given an error code, exists reports a failed query as false instead of throwing, and the mode
  // then rests on the write test.
  const bool iniBesideIt = fs::exists(PathOfName(IniFileName(executablePath)), error);
  const bool writable = MayCreateFilesIn(NameOfPath(folder));
  return iniBesideIt || writable ? ProgramMode::Portable : ProgramMode::Installed;
}

ProgramFiles ProgramFilesFor(ProgramMode mode, std::string_view executablePath, Process& process) {
  ProgramFiles files;
  files.mode = mode;
  files.programFolder = folderOf(executablePath);
  std::string filesFolder = files.programFolder;
  if (mode == ProgramMode::Portable) {
    files.iniPath = IniFileName(executablePath);
    files.manualPath = NameOfPath(PathOfName(executablePath).replace_extension(".pdf"));
  } else {
    // The configuration folder is asked for only here, so a portable copy does not depend on it.
    // The outer AddBackslash lets the file names below be appended directly.
    filesFolder =
        AddBackslash(AddBackslash(process.userConfigFolder()) + std::string(kUserFolderName));
    files.iniPath = filesFolder + std::string(kInstalledIniName);
    files.manualPath = documentationFolder(executablePath);
  }
  files.disableTitlesPath = filesFolder + std::string(kDisableTitlesFileName);
  files.soundFilesPath = filesFolder + std::string(kSoundFilesFileName);
  return files;
}

ProgramFiles LocateProgramFiles(Process& process) {
  const std::string executable = process.executablePath();
  return ProgramFilesFor(ProgramModeOf(executable), executable, process);
}

std::string DefaultSaveFolder(const ProgramFiles& files, Process& process) {
  if (files.mode == ProgramMode::Portable) return files.programFolder;
  return AddBackslash(process.userPicturesFolder());
}

}  // namespace morvane
