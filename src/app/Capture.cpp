#include <filesystem>

#include "app/ConfirmationSound.h"
#include "app/MorvaneSetup.h"
#include "imaging/ColourDepth.h"
#include "imaging/SaveCapture.h"
#include "imaging/Sepia.h"

namespace morvane {
namespace {

// Keeps the process at normal priority for one capture when it idles otherwise. When the capture
// fails the priority stays normal until the next capture completes.
class PriorityLift {
 public:
  PriorityLift(Process& process, bool idles) : process_(process), idles_(idles) {
    if (idles_) process_.setPriority(PriorityClass::Normal);
  }
  void drop() {
    if (idles_) process_.setPriority(PriorityClass::Idle);
  }

 private:
  Process& process_;
  bool idles_;
};

}  // namespace

void TMorvaneSetup::Capture(CaptureKind kind) {
  PriorityLift priority(services_.process, settings_.index(Field::PRIORITY) == 2);
  noteActivity();
  const NamingSettings naming = namingSettings();
  const std::string folder = saveTarget_.ResolveFolder(naming);
  FBaseName = settings_.text(Field::SaveFile);

  TBitmap image;
  fillFromSource(kind, image);
  NormalizeBitDepth(image);
  const bool sepia = settings_.flag(Field::Sepia);
  if (settings_.flag(Field::TrueColor) || sepia) ConvertToTrueColor(image);
  if (sepia) ApplySepia(image);
  playConfirmationSound();

  FLastFile = saveTarget_.MakeFileName(folder + FBaseName, naming);
  SaveCapture(image, FLastFile,
              {settings_.index(Field::GraphicFileFormat),
               {settings_.number(Field::sbCompress), settings_.flag(Field::cbProgressive)},
               settings_.number(Field::PNGCompLevel)});

  menu_.setEnabled("CapUnDo", true);
  if (tray_) tray_->menuChanged();
  priority.drop();
}

NamingSettings TMorvaneSetup::namingSettings() const {
  return {settings_.text(Field::SaveFolder), settings_.flag(Field::ClientName),
          settings_.index(Field::NameRule), settings_.index(Field::GraphicFileFormat),
          FNameRuleString, FFixWindowName};
}

void TMorvaneSetup::fillFromSource(CaptureKind kind, TBitmap& image) {
  switch (kind) {
    case ckClipboard: image = TBitmap::FromClipboard(services_.clipboard); return;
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
  image = Shot.TakeShot();
}

void TMorvaneSetup::playConfirmationSound() {
  const std::string path =
      ChooseSoundPath(settings_.index(Field::SoundMode), settings_.text(Field::SoundFile),
                      settings_.lines(Field::SoundFiles), FSoundIndex, services_.random);
  std::error_code error;
  if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
    services_.sound.playSync(path);
  }
}

}  // namespace morvane
