#include "app/SaveTarget.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "app/SettingLength.h"
#include "app/TitleToFolderName.h"
#include "text/DateTimeFormat.h"
#include "text/FileNames.h"
#include "text/TextRules.h"

namespace morvane {
namespace {

constexpr int kSequenceNames = 100000;
constexpr int kSequenceDigits = 5;

constexpr std::string_view kNoFreeSequenceName =
    "連番のファイル名 00000 から 99999 がすべて使われています: ";
constexpr std::string_view kDateTimeNameTaken = "同じ名前のファイルがすでにあります: ";
constexpr std::string_view kStampHoldsSeparator =
    "日時のパターンから作ったファイル名にフォルダーの区切り文字が入っています: ";

std::runtime_error namingError(std::string_view message, std::string_view name) {
  return std::runtime_error(std::string(message).append(NameInMessage(name)));
}

// Only a file takes a name; a directory of the same name does not.
bool fileExists(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(PathOfName(path), error);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool isDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(PathOfName(path), error);
}

bool makeDirectory(const std::string& path) {
  std::error_code error;
  if (!isDirectory(path)) std::filesystem::create_directories(PathOfName(path), error);
  return isDirectory(path);
}

}  // namespace

std::string_view FileExtension(int graphicFileFormat) {
  constexpr std::array<std::string_view, 4> kExtensions{".bmp", ".jpg", ".png", ".psd"};
  if (graphicFileFormat < 0 || graphicFileFormat >= static_cast<int>(kExtensions.size())) return {};
  return kExtensions[static_cast<std::size_t>(graphicFileFormat)];
}

SaveTarget::SaveTarget(WindowSystem& windows, Clock& clock, LocaleFormats formats,
                       const CodePage& codePage)
    : windows_(windows), clock_(clock), formats_(std::move(formats)), codePage_(codePage) {}

std::string SaveTarget::ResolveFolder(const NamingSettings& settings) {
  RefuseLongerThanStored(settings.SaveFolder, kSaveFolderTooLong);
  const WindowId window = windows_.foregroundWindow();
  const std::string title =
      window ? std::string(CutToBytes(windows_.windowTitle(window), kMaxTitleBytes, codePage_))
             : std::string();
  // The separator is appended even after one the text already ends with: the doubled
  // separator is harmless and keeps the path exactly as the user's text plus our part.
  std::string folder = settings.SaveFolder + kPathSeparator;
  if (!title.empty() && settings.ClientName) folder = folderForTitle(settings, window, title);
  if (!makeDirectory(folder)) folder = settings.SaveFolder;
  return AddBackslash(folder, codePage_);
}

std::string SaveTarget::folderForTitle(const NamingSettings& settings, WindowId window,
                                       std::string_view title) {
  std::string folder = settings.SaveFolder + kPathSeparator + TitleToFolderName(title, codePage_);
  if (!settings.FixWindowName) return folder;
  // A remembered window keeps its first folder, whatever its title says now and wherever the
  // save folder has moved since.
  if (!FLastFolder.empty() && window == FLastWindow) return FLastFolder;
  FLastWindow = window;
  FLastFolder = folder;
  return folder;
}

std::string SaveTarget::MakeFileName(std::string_view prefix, const NamingSettings& settings) {
  const std::string_view extension = FileExtension(settings.GraphicFileFormat);
  if (settings.NameRule == kNameRuleDateTime) {
    return dateTimeName(prefix, settings.NameRuleString, extension);
  }
  return sequenceName(prefix, extension);
}

std::string SaveTarget::sequenceName(std::string_view prefix, std::string_view extension) const {
  for (int number = 0; number < kSequenceNames; ++number) {
    std::string candidate =
        std::string(prefix).append(ZeroPad(number, kSequenceDigits)).append(extension);
    if (!isTaken(candidate)) return candidate;
  }
  throw namingError(kNoFreeSequenceName, std::string(prefix).append(extension));
}

std::string SaveTarget::dateTimeName(std::string_view prefix, std::string_view pattern,
                                     std::string_view extension) {
  const std::string stamp = FormatDateTime(pattern, clock_.localNow(), formats_, codePage_);
  // Locale separators such as "/" must not lead the file into another folder; every system
  // takes "/" as one, some their own separator too.
  if (FindText(stamp, "/", codePage_) != std::string::npos ||
      FindText(stamp, std::string(1, kPathSeparator), codePage_) != std::string::npos) {
    throw namingError(kStampHoldsSeparator, stamp);
  }
  std::string name = std::string(prefix) + stamp;
  if (isTaken(name + std::string(extension))) {
    // A second capture within the same second: the milliseconds of a fresh reading tell it apart.
    name += FormatDateTime("zz", clock_.localNow(), formats_, codePage_);
  }
  std::string path = name.append(extension);
  if (isTaken(path)) throw namingError(kDateTimeNameTaken, path);
  return path;
}

bool SaveTarget::isTaken(const std::string& path) const {
  return fileExists(path) || (reserved_ && reserved_->isReserved(path));
}

}  // namespace morvane
