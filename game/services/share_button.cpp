/*
 * Shares a finished level as text with a screenshot, or as a picture alone. Both flows check the
 * file name against the data folder, get a capture written there and end in WaitAndShare, which
 * polls for the file and then opens the share sheet. Start must run before Share, since it
 * composes the text. The waiting is done in sequences, so the game goes on meanwhile.
 */
#include "game/services/share_button.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/folder_path.h"
#include "engine/platform/platform.h"
#include "engine/render/screen_capture.h"
#include "game/core/game_manager.h"
#include "game/services/share_sheet.h"
#include "game/services/store_links.h"

namespace qv {

namespace {

bool FileExists(const std::filesystem::path& path) {
  // The overload with an error code does not throw; a missing or unreadable path simply counts as
  // no file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path DataFolder() {
  Engine& engine = Engine::Current();
  const PlatformSystem* platform = engine.GetSystem<PlatformSystem>();
  // Without a platform system the current directory serves as the data folder.
  return platform ? platform->dataFolder() : std::filesystem::path(".");
}

std::tm LocalTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // Fills a struct of our own; std::localtime would return a buffer shared with other callers.
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string ShareButton::ComposeContent(int level, const std::string& appStore, const std::string& googlePlay) {
  // A course opened from its own file has no level number to boast of.
  const std::string what = level > 0 ? "Level " + std::to_string(level) : "a Course";
  // Level 7 gives "I Finished Level 7 in #Quorvel", then one line for each store.
  return "I Finished " + what + " in #Quorvel" + "\n" + "AppStore: " + appStore + "\n" + "GooglePlay: " + googlePlay;
}

std::string ShareButton::TimeStampedName(const std::tm& localTime, const std::string& name) {
  char stamp[96];
  // tm counts months from 0 and years from 1900, hence the additions: tm_mon 2 and tm_year 124 are
  // March 2024, as in "05-03-2024_09:07:02_screenshot.png".
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d_%02d:%02d:%02d", localTime.tm_mday, localTime.tm_mon + 1,
                localTime.tm_year + 1900, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  return std::string(stamp) + "_" + name;
}

// The rule Share keeps when it runs, told to the level's author when the
// level is opened.
bool ShareButton::Validate(std::string& field, std::string& reason) const {
  std::string refused;
  // The same check as in Share, so a name that passes here is not refused there while the data
  // folder stays the same.
  if (PathInFolder(DataFolder(), ScreenshotName, refused)) return true;
  field = "ScreenshotName";
  reason = refused + " (screenshots are saved in the data folder)";
  return false;
}

void ShareButton::DeclareFields(FieldList& fields) {
  fields.Add("ScreenshotName", ScreenshotName);
  fields.Add("urlAppStore", urlAppStore);
  fields.Add("urlGooglePlay", urlGooglePlay);
  fields.Add("currentLevel", currentLevel);
  fields.Add("content", content);
}

// The text is fixed for the life of the scene.
void ShareButton::Start() {
  const GameManager* manager = GameManager::Instance();
  // 0 stands for no level number, and the text then speaks of a course.
  currentLevel = manager ? manager->currentLevel : 0;
  urlAppStore = store::appStoreUrl;
  urlGooglePlay = store::googlePlayUrl;
  content = ComposeContent(currentLevel, urlAppStore, urlGooglePlay);
}

void ShareButton::Share() {
  // The name comes from the scene: it may name no file outside the data
  // folder, neither to capture nor to delete.
  std::string refused;
  const auto path = PathInFolder(DataFolder(), ScreenshotName, refused);
  if (!path) {
    Log::Error("nothing shared: screenshot " + refused);
    return;
  }
  // The wait below must only see the new capture.
  std::error_code error;
  // The file keeps its name from one share to the next, so an old one would end the wait at once
  // and the former picture would be shared.
  if (FileExists(*path)) std::filesystem::remove(*path, error);
  if (auto* capture = gameObject().engine().GetSystem<ScreenCapture>()) capture->Request(ScreenshotName);
  StartSequence(WaitAndShare(*path, content, ""));
  Log::Info(content);
}

// The parameters are taken by value because the sequence goes on after its caller has returned;
// references to the caller's locals would dangle.
Sequence ShareButton::WaitAndShare(std::filesystem::path path, std::string text, std::string chooserTitle) {
  while (!FileExists(path)) co_await WaitForSeconds(fileCheckPeriod);
  ShareSheet::Open({text, path.string(), "", "", mimeType, true, chooserTitle});
}

void ShareButton::Screenshot() { StartSequence(CaptureAndShare()); }

Sequence ShareButton::CaptureAndShare() {
  co_await EndOfFrame();
  const std::string name = TimeStampedName(LocalTimeNow(), ScreenshotName);
  std::string refused;
  // The stamped name is checked, not the plain one, as this is the name that is written.
  const auto path = PathInFolder(DataFolder(), name, refused);
  if (!path) {
    Log::Error("nothing shared: screenshot " + refused);
    co_return;
  }
  if (const auto* capture = gameObject().engine().GetSystem<ScreenCapture>()) {
    std::string error;
    if (!capture->Write(name, error)) Log::Warning(error);
  }
  // The text is left empty, so the picture goes out alone under the chooser title.
  co_await WaitAndShare(*path, "", imageChooserTitle);
}

void ShareButton::Clear_SavedScreenShots() {
  std::error_code error;
  const std::filesystem::path folder = DataFolder();
  std::vector<std::filesystem::path> pictures;
  // Paths are gathered first and removed afterwards, because it is unspecified whether a running
  // directory iterator notices deletions. If the folder cannot be opened the loop does not run.
  // The match is exact, so ".PNG" files stay.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".png") pictures.push_back(entry.path());
  }
  for (const auto& picture : pictures) std::filesystem::remove(picture, error);
}

}  // namespace qv
