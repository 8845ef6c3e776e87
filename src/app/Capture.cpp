#include <filesystem>
#include <functional>

#include "app/ConfirmationSound.h"
#include "app/MorvaneSetup.h"
#include "app/SettingLength.h"
#include "imaging/ColourDepth.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PictureFingerprint.h"
#include "imaging/Sepia.h"
#include "text/FileNames.h"

namespace morvane {
namespace {

// The memory a picture holds until its file is written: what it holds now and, for a clipboard
// picture, the store the worker moves it into, built beside it.
std::size_t CostInFlight(const TBitmap& image) {
  std::size_t bytes = image.pixelBytes();
  if (!image.hasPixelStore()) {
    bytes += std::size_t(TBitmap::StrideOf(image.width())) * std::size_t(image.height());
  }
  return bytes;
}

}  // namespace

// What the capture worker needs to finish one capture; everything was read at the press.
struct TMorvaneSetup::CaptureJob {
  TBitmap image;
  // Where the picture's pixels are still arriving: what waits for them, on the worker.
  std::function<void(TBitmap&)> pixelsToCome;
  bool trueColor = false;
  bool sepia = false;
  std::string soundPath;
  std::string prefix;  // folder and name prefix, for a name taken while the file was written
  NamingSettings naming;
  std::string fileName;  // chosen and reserved at the press
  std::optional<PictureFingerprint> clipboardPicture;
  SaveOptions options;
  CaptureDone done;
};

void TMorvaneSetup::Capture(CaptureKind kind, CaptureDone done) {
  if (FClosing) return;
  // A press never overtakes one that waits, so files keep the order of the presses.
  if (!waitingPresses_.empty() || !worker_.hasRoom()) {
    noteActivity();
    waitingPresses_.push_back({kind, std::move(done)});
    return;
  }
  try {
    startCapture(kind, done);
  } catch (const std::exception& error) {
    if (done) done({{}, error.what()});
    throw;
  }
}

// Each press that waited is grabbed as room comes back; no entry point is left to catch its
// errors, so they are reported here.
void TMorvaneSetup::grabWaitingPresses() {
  while (!waitingPresses_.empty() && worker_.hasRoom()) {
    WaitingPress press = std::move(waitingPresses_.front());
    waitingPresses_.pop_front();
    try {
      startCapture(press.kind, press.done);
    } catch (const std::exception& error) {
      if (press.done) press.done({{}, error.what()});
      if (reportError_) reportError_(error);
    }
  }
}

void TMorvaneSetup::DeliverFinishedCaptures() {
  grabWaitingPresses();
  worker_.runFinished();
}

void TMorvaneSetup::FinishPendingCaptures() {
  for (;;) {
    worker_.finishAll();
    if (waitingPresses_.empty()) return;
    grabWaitingPresses();
  }
}

void TMorvaneSetup::startCapture(CaptureKind kind, const CaptureDone& done) {
  // Normal priority for the capture; it drops back once no capture is left in flight. When one
  // fails the priority stays normal until the next capture completes.
  if (idlesBetweenCaptures()) services_.process.setPriority(PriorityClass::Normal);
  noteActivity();
  const NamingSettings naming = namingSettings();
  RefuseLongerThanStored(settings_.text(Field::SaveFile), kSaveFileTooLong);
  const std::string folder = saveTarget_.ResolveFolder(naming);
  FBaseName = settings_.text(Field::SaveFile);

  CaptureJob job;
  fillFromSource(kind, job);
  if (kind == ckClipboard && !isNewClipboardPicture(job)) {
    idleWhenNothingInFlight();
    return;
  }
  job.trueColor = settings_.flag(Field::TrueColor);
  job.sepia = settings_.flag(Field::Sepia);
  job.soundPath =
      ChooseSoundPath(settings_.index(Field::SoundMode), settings_.text(Field::SoundFile),
                      settings_.lines(Field::SoundFiles), FSoundIndex, services_.random);
  job.prefix = folder + FBaseName;
  job.naming = naming;
  job.options = saveOptions();
  job.done = done;
  // The name is taken now, at the press, and not when the worker comes to write the file: a
  // date-time name then tells the moment the picture was grabbed, however long the captures
  // before it take to write. It is the undo target from now on, even when its write fails later.
  job.fileName = FLastFile = claimFileName(job.prefix, naming);
  if (job.clipboardPicture) lastClipboardPicture_ = job.clipboardPicture;

  const std::size_t bytes = CostInFlight(job.image);
  worker_.post(bytes, [this, job = std::move(job)]() mutable { return finishOnWorker(job); });
}

NamingSettings TMorvaneSetup::namingSettings() const {
  return {settings_.text(Field::SaveFolder),
          settings_.flag(Field::ClientName),
          settings_.index(Field::NameRule),
          settings_.index(Field::GraphicFileFormat),
          FNameRuleString,
          FFixWindowName};
}

SaveOptions TMorvaneSetup::saveOptions() const {
  return {settings_.index(Field::GraphicFileFormat),
          {settings_.number(Field::sbCompress), settings_.flag(Field::cbProgressive)},
          settings_.number(Field::PNGCompLevel)};
}

void TMorvaneSetup::fillFromSource(CaptureKind kind, CaptureJob& job) {
  switch (kind) {
    case ckClipboard:
      job.image = TBitmap::FromClipboard(services_.clipboard);
      return;
    case ckStandard:
      Shot.ClientArea = settings_.flag(Field::ClientOnly);
      Shot.ActiveWindow = settings_.flag(Field::ActiveWindow);
      break;
    case ckClientArea:
      Shot.ClientArea = true;
      Shot.ActiveWindow = true;
      break;
    case ckActiveWindow:
      Shot.ClientArea = false;
      Shot.ActiveWindow = true;
      break;
    case ckDesktop:
      Shot.ClientArea = false;
      Shot.ActiveWindow = false;
      break;
  }
  Shot.IncludeMouseCursor = settings_.flag(Field::IncludeCursor);
  PendingShot shot = Shot.StartShot();
  job.image = std::move(shot.image);
  job.pixelsToCome = std::move(shot.arrive);
}

// A clipboard manager that takes over the picture saved last (when its program exits, or to keep
// the clipboard from going empty) announces it as new contents; it is no new picture. Only a
// fingerprint of the picture is kept.
bool TMorvaneSetup::isNewClipboardPicture(CaptureJob& job) {
  job.clipboardPicture = FingerprintOf(job.image);
  return job.clipboardPicture != lastClipboardPicture_;
}

// The setting in force now decides: OK may have changed it since the press.
void TMorvaneSetup::idleWhenNothingInFlight() {
  if (idlesBetweenCaptures() && nothingInFlight()) {
    services_.process.setPriority(PriorityClass::Idle);
  }
}

// The first free name that no other capture in flight holds, reserved for this one.
std::string TMorvaneSetup::claimFileName(const std::string& prefix, const NamingSettings& naming) {
  for (;;) {
    std::string name = saveTarget_.MakeFileName(prefix, naming);
    if (reservations_.tryReserve(name)) return name;
  }
}

// Runs on the capture worker.
CaptureWorker::Continuation TMorvaneSetup::finishOnWorker(CaptureJob& job) {
  CaptureOutcome outcome;
  try {
    if (job.pixelsToCome) job.pixelsToCome(job.image);
    NormalizeBitDepth(job.image);
    if (job.trueColor || job.sepia) ConvertToTrueColor(job.image);
    if (job.sepia) ApplySepia(job.image);
    playConfirmationSound(job.soundPath);
    outcome.path = writeUnderFreeName(job);
  } catch (const std::exception& error) {
    outcome.error = error.what();
  }
  job.pixelsToCome = {};
  job.image = {};  // the memory goes back before the main thread hears of it
  return [this, job = std::move(job), outcome] { endCapture(job, outcome); };
}

void TMorvaneSetup::playConfirmationSound(const std::string& path) {
  std::error_code error;
  if (!path.empty() && std::filesystem::is_regular_file(PathOfName(path), error)) {
    services_.sound.playSync(path);
  }
}

// Writes the picture under the name chosen at the press; when another program takes that name
// while the file is being written, under the next free one. The name is released once its file
// stands (or the write failed), so it is never free in between.
std::string TMorvaneSetup::writeUnderFreeName(CaptureJob& job) {
  std::string path = job.fileName;
  for (;;) {
    try {
      SaveCapture(job.image, path, job.options);
      reservations_.release(path);
      return path;
    } catch (const NameTakenError&) {
      std::string next = claimFileName(job.prefix, job.naming);
      reservations_.release(path);
      path = std::move(next);
    } catch (...) {
      reservations_.release(path);
      throw;
    }
  }
}

// Back on the main thread.
void TMorvaneSetup::endCapture(const CaptureJob& job, const CaptureOutcome& outcome) {
  if (outcome.written()) {
    if (FLastFile == job.fileName) FLastFile = outcome.path;
    menu_.setEnabled("CapUnDo", true);
    if (tray_) tray_->menuChanged();
    idleWhenNothingInFlight();
  } else {
    // A picture that never reached its file is saved when it is copied again.
    if (job.clipboardPicture && job.clipboardPicture == lastClipboardPicture_) {
      lastClipboardPicture_.reset();
    }
    if (reportError_) reportError_(std::runtime_error(outcome.error));
  }
  if (job.done) job.done(outcome);
}

}  // namespace morvane
