#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Process.h"

namespace morvane {

// Portable: a copy in a folder of its own keeps everything beside the executable. Installed: the
// executable sits where its user cannot write (/usr/bin), so each user's files live in that
// user's own folders.
enum class ProgramMode { Portable, Installed };

// Where the program keeps its files. Folders end with a separator.
struct ProgramFiles {
  ProgramMode mode = ProgramMode::Portable;
  std::string programFolder;  // the executable's folder
  std::string iniPath;
  std::string disableTitlesPath;
  std::string soundFilesPath;
  // Portable: the executable's path with ".pdf"; installed: the documentation folder.
  std::string manualPath;
};

// The folders this build installs the executable into: its install prefix's bin folder and
// the Debian package's.
std::vector<std::string> InstalledProgramFolders();

// Installed when the executable is in one of `installFolders`, whoever may write there; else
// portable when the settings file beside the executable exists or the user may write the
// executable's folder; installed otherwise.
ProgramMode ProgramModeOf(
    std::string_view executablePath,
    const std::vector<std::string>& installFolders = InstalledProgramFolders());

ProgramFiles ProgramFilesFor(ProgramMode mode, std::string_view executablePath, Process& process);

// The files of the running program: the one place that decides where they are.
ProgramFiles LocateProgramFiles(Process& process);

// Where captures go while no save folder is set, ending with a separator: the executable's
// folder when portable, the user's pictures folder when installed.
std::string DefaultSaveFolder(const ProgramFiles& files, Process& process);

}  // namespace morvane
