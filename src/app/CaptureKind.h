#pragma once

namespace morvane {

// What one capture request takes. The four screen kinds are also the identifiers of the four
// hot keys.
enum CaptureKind : int {
  ckClipboard = 0,
  ckStandard = 18801,
  ckClientArea = 18802,
  ckActiveWindow = 18803,
  ckDesktop = 18804,
};

}  // namespace morvane
