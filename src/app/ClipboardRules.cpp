/*
 * On a clipboard change, saves the picture it holds unless saving is off or the foreground
 * window's title contains an excluded fragment, in which case a balloon can say so.
 */
#include <algorithm>
#include <string>

#include "app/MorvaneSetup.h"
#include "text/FileNames.h"
#include "text/TextRules.h"

namespace morvane {
namespace {

// The title as the window system hands it out through a 255-byte buffer with its closing zero.
constexpr std::size_t kTitleBytes = 254;

bool titleIsExcluded(const std::string& title, const std::vector<std::string>& fragments) {
  if (title.empty()) return false;
  const std::string lowerTitle = LowerCase(title);
  return std::any_of(fragments.begin(), fragments.end(), [&](const std::string& fragment) {
    // Both sides are lowered, so case does not matter. An empty fragment would be found in every
    // title and block all saving, so it is skipped.
    return !fragment.empty() && FindText(lowerTitle, LowerCase(fragment)) != std::string::npos;
  });
}

}  // namespace

void TMorvaneSetup::NkClipDetector1ClipChange() {
  if (!settings_.flag(Field::ClipSave)) return;
  if (!services_.clipboard.hasImage()) return;
  const WindowId front = services_.windows.foregroundWindow();
  // Cut before matching: a fragment beyond byte 254 excludes nothing. With no foreground window
  // the title is empty and the picture is saved.
  const std::string title(
      CutToBytes(front ? services_.windows.windowTitle(front) : "", kTitleBytes));
  if (!titleIsExcluded(title, settings_.lines(Field::DisableTitles))) {
    Capture(ckClipboard);
    return;
  }
  if (settings_.flag(Field::DisplayWarning) && tray_) {
    tray_->showBalloon("クリップボード例外処理",
                       "\"" + NameInMessage(title) + "\"\r\n" +
                           "例外処理のタイトルのためクリップボード" + "内の画像を保存しません。",
                       BalloonIcon::Information, 10);
  }
}

}  // namespace morvane
