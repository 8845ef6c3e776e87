#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/NameReservations.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"
#include "text/CodePage.h"
#include "text/LocaleFormats.h"

namespace morvane {

// The settings that decide where a capture is filed and what it is called; the capture fills
// them from the current settings each time it runs.
struct NamingSettings {
  std::string SaveFolder;
  bool ClientName = false;    // file captures in a sub-folder named after the window title
  int NameRule = 0;           // kNameRuleSequence or kNameRuleDateTime
  int GraphicFileFormat = 0;  // 0 BMP, 1 JPEG, 2 PNG, 3 PSD; anything else has no extension
  std::string NameRuleString = "yyyymmddhhnnss";
  bool FixWindowName = false;  // keep a window's first folder while its title changes
};

inline constexpr int kNameRuleSequence = 0;
inline constexpr int kNameRuleDateTime = 1;

// A window title is read up to this many bytes.
inline constexpr std::size_t kMaxTitleBytes = 254;

// Decides the folder and the file name of each capture. Owned by the capture controller for the
// whole run, since it remembers the folder of one window (FixWindowName).
class SaveTarget {
 public:
  SaveTarget(WindowSystem& windows, Clock& clock, LocaleFormats formats,
             const CodePage& codePage = SystemCodePage());

  // The folder for a capture taken now, ending with a separator. A missing folder is created
  // with its parents; one that cannot be created gives way to the SaveFolder text itself. Throws
  // when the SaveFolder text is longer than the settings file holds.
  std::string ResolveFolder(const NamingSettings& settings);

  // The full path for the capture: `prefix` (the folder and the name prefix), then the first
  // free five-digit number or the date-time stamp, then the extension. Never names an existing
  // file; throws when no such name can be made.
  std::string MakeFileName(std::string_view prefix, const NamingSettings& settings);

  // Names reserved there count as taken, as if their files existed already.
  void setReservedNames(const NameReservations& names) { reserved_ = &names; }

 private:
  std::string folderForTitle(const NamingSettings& settings, WindowId window,
                             std::string_view title);
  std::string sequenceName(std::string_view prefix, std::string_view extension) const;
  std::string dateTimeName(std::string_view prefix, std::string_view pattern,
                           std::string_view extension);
  bool isTaken(const std::string& path) const;

  WindowSystem& windows_;
  Clock& clock_;
  LocaleFormats formats_;
  const CodePage& codePage_;
  WindowId FLastWindow = 0;
  std::string FLastFolder;
  const NameReservations* reserved_ = nullptr;
};

// ".bmp", ".jpg", ".png" or ".psd"; empty for any other format.
std::string_view FileExtension(int graphicFileFormat);

}  // namespace morvane
