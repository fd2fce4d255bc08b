#pragma once
// Sharing a finished level: composes the share text once on start, has the
// renderer capture the screen into the data folder, waits for the file and
// hands text and picture to the share sheet. Also an image-only flow with a
// time-stamped file, and the clean-up of saved screenshots. A component of
// the level scene, beside the finish panel.

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "game/scenes/load_check.h"

namespace qv {

class ShareButton : public Behaviour, public LoadCheck {
  QV_COMPONENT("ShareButton")
 public:
  static constexpr float fileCheckPeriod = 0.05f;
  static constexpr const char* mimeType = "image/png";
  static constexpr const char* imageChooserTitle = "Quorvel";

  // The share text of `level`, with the two store links on lines of their own.
  static std::string ComposeContent(int level, const std::string& appStore, const std::string& googlePlay);
  // "dd-MM-yyyy_HH:mm:ss_" + name, for the image-only screenshots.
  static std::string TimeStampedName(const std::tm& localTime, const std::string& name);

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void Start() override;

  // Captures the screen and shares it with `content`.
  void Share();
  // Saves a time-stamped screenshot and shares the picture alone.
  void Screenshot();
  // Deletes every "*.png" directly in the data folder.
  void Clear_SavedScreenShots();

  std::string ScreenshotName = "screenshot.png";
  std::string urlAppStore;
  std::string urlGooglePlay;
  int currentLevel = 0;
  std::string content;

 private:
  Sequence WaitAndShare(std::filesystem::path path, std::string text, std::string chooserTitle);
  Sequence CaptureAndShare();
};

}  // namespace qv
