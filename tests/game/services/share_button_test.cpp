// Sharing a finished level: the share text, the screenshot written into the
// data folder and awaited before the share sheet opens, the image-only flow
// and the clean-up of saved pictures.

#include "game/services/share_button.h"

#include <fstream>

#include "../core/finish_fixture.h"
#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/ui/button.h"
#include "game/services/share_sheet.h"
#include "game/services/store_links.h"

namespace qv::testing {
namespace {

// Finishes a level, starts a share and then looks at the picture in the data folder and at the
// request held by the ShareSheet. A share spans several frames: the old picture is deleted, a new
// one is captured, and the sheet opens only once the file is there. Tests therefore run part of a
// second between the call and the checks. ShareSheet::Instance() is null until a first share goes
// through, so a null pointer serves as the proof that nothing was shared.
class ShareFinish : public FinishTest {
 protected:
  ShareFinish() { Log::SetEcho(false); }
  ~ShareFinish() override { Log::SetEcho(true); }

  // Finishes `level` and waits for the finish panel.
  void FinishLevel(int level) {
    OpenLevel(level, 3);
    TapToStart();
    ASSERT_TRUE(FinishWith(3));
    RunSeconds(5);
  }

  // The script is reached through the gameplay object, so this is valid only once a level has been
  // opened.
  ShareButton& share() { return *gameplay->shareScript.Get(); }
  std::filesystem::path screenshot() const { return dataFolder / "screenshot.png"; }
  // The temporary stream closes at the end of the statement, leaving a complete file of exactly
  // one byte. An existing file is overwritten.
  static void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }
};

TEST(ShareText, NamesTheLevelAndBothStorePagesOnLinesOfTheirOwn) {
  EXPECT_EQ(
      ShareButton::ComposeContent(12, "https://a.example/app", "https://g.example/app"),
      "I Finished Level 12 in #Quorvel\nAppStore: https://a.example/app\nGooglePlay: https://g.example/app");
}

TEST(ShareText, ACourseOpenedFromItsFileIsNotCalledLevelZero) {
  // Level 0 stands for a course without a number, so the sentence changes instead of printing the
  // 0.
  EXPECT_EQ(ShareButton::ComposeContent(0, "a", "g"), "I Finished a Course in #Quorvel\nAppStore: a\nGooglePlay: g");
}

TEST(ShareText, ImageOnlyScreenshotsAreStampedWithTheLocalDateAndTime) {
  std::tm when{};
  // std::tm counts months from 0 and years from 1900, so 2 becomes 03 and 119 becomes 2019. The
  // day comes before the month, and single digits are padded: minute 7 reads 07.
  when.tm_mday = 5;
  when.tm_mon = 2;
  when.tm_year = 119;
  when.tm_hour = 14;
  when.tm_min = 7;
  when.tm_sec = 9;
  EXPECT_EQ(ShareButton::TimeStampedName(when, "screenshot.png"), "05-03-2019_14:07:09_screenshot.png");
}

TEST_F(ShareFinish, TheShareButtonSharesTheCaptureOfThisLevelWithItsText) {
  FinishLevel(12);
  // The text is ready as soon as the level is finished, before the button is pressed.
  EXPECT_EQ(share().content, ShareButton::ComposeContent(12, store::appStoreUrl, store::googlePlayUrl));
  // Discards the cues of the run and the finish, so that the "cue Click" found below comes from
  // this press.
  Cues();
  Log::TakeRecent();
  Named("Share").GetComponent<Button>()->Click();
  const std::vector<std::string> lines = Log::TakeRecent();
  EXPECT_NE(std::find(lines.begin(), lines.end(), share().content), lines.end());
  const std::vector<std::string> cues = Cues();
  EXPECT_NE(std::find(cues.begin(), cues.end(), "cue Click"), cues.end());
  // The click only starts the share; the sheet must not open before the capture has been written.
  EXPECT_EQ(ShareSheet::Instance(), nullptr);
  RunSeconds(0.5);

  ASSERT_TRUE(std::filesystem::exists(screenshot()));
  Bitmap picture;
  std::string error;
  // Decoding the file shows that the sheet was given a complete picture, not one still being
  // written.
  EXPECT_TRUE(ReadPng(screenshot(), picture, error)) << error;
  ShareSheet* sheet = ShareSheet::Instance();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->request.body, share().content);
  EXPECT_EQ(sheet->request.file, screenshot().string());
  EXPECT_EQ(sheet->request.link, "");
  EXPECT_EQ(sheet->request.subject, "");
  EXPECT_EQ(sheet->request.mimeType, "image/png");
  EXPECT_TRUE(sheet->request.chooser);
  EXPECT_EQ(sheet->request.chooserTitle, "");
  EXPECT_TRUE(Shown("shareSheet"));
}

TEST_F(ShareFinish, SharingAgainWaitsForTheNewCaptureNotTheOldFile) {
  FinishLevel(4);
  share().Share();
  RunSeconds(0.5);
  // The sheet exists from here on, so a null check can no longer tell whether a share took place.
  // The counter does that for the second one.
  ASSERT_EQ(ShareSheet::Instance()->shares, 1);
  share().Share();
  // The old picture is gone before the new capture is even asked for.
  EXPECT_FALSE(std::filesystem::exists(screenshot()));
  // With the old file deleted, a single frame must not be enough to open the sheet again; the
  // count stays at 1 until the new capture exists.
  RunFrames(1);
  EXPECT_EQ(ShareSheet::Instance()->shares, 1);
  RunSeconds(0.5);
  EXPECT_EQ(ShareSheet::Instance()->shares, 2);
  EXPECT_TRUE(std::filesystem::exists(screenshot()));
}

TEST_F(ShareFinish, AScreenshotNameLeadingOutOfTheDataFolderNeitherDeletesNorWritesThereAndSharesNothing) {
  FinishLevel(4);
  // The name contains that of the data folder, which keeps it apart from other files in the shared
  // parent folder.
  const std::string name = dataFolder.filename().string() + "-victim.png";
  const std::filesystem::path victim = dataFolder.parent_path() / name;
  Touch(victim);
  // Joined to the data folder, this name leads one level up, exactly to the victim file.
  share().ScreenshotName = "../" + name;
  Log::TakeRecent();
  share().Share();
  RunSeconds(0.5);
  EXPECT_TRUE(std::filesystem::exists(victim));
  // Still the one byte from Touch, so the file was neither replaced by a picture nor emptied.
  EXPECT_EQ(std::filesystem::file_size(victim), 1u);
  EXPECT_EQ(ShareSheet::Instance(), nullptr);
  const std::vector<std::string> lines = Log::TakeRecent();
  // The refusal must be logged exactly once, on a line that begins with this text; find returning
  // 0 means a match at the start.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("nothing shared: screenshot") == 0; }),
            1)
      << ::testing::PrintToString(lines);
  // The file lies outside the data folder, so the test removes it itself.
  std::filesystem::remove(victim);
}

TEST_F(ShareFinish, WhileTimeStandsStillTheSheetWaitsEvenThoughThePictureIsWritten) {
  FinishLevel(4);
  // Writing the picture does not depend on the time scale, but the wait before the sheet opens
  // does. At scale 0 the file appears and the share stays pending until time moves again.
  Time::SetTimeScale(0);
  share().Share();
  RunSeconds(1);
  EXPECT_TRUE(std::filesystem::exists(screenshot()));
  EXPECT_EQ(ShareSheet::Instance(), nullptr);
  Time::SetTimeScale(1);
  RunSeconds(0.2);
  EXPECT_NE(ShareSheet::Instance(), nullptr);
}

TEST_F(ShareFinish, TheSheetCopiesTheTextAndOpensThePicturesFolder) {
  FinishLevel(4);
  share().Share();
  RunSeconds(0.5);
  ShareSheet& sheet = *ShareSheet::Instance();
  Named("CopyText").GetComponent<Button>()->Click();
  EXPECT_EQ(sheet.copiedText, share().content);
  Named("OpenFolder").GetComponent<Button>()->Click();
  EXPECT_EQ(std::filesystem::path(sheet.openedFolder), dataFolder);
  // The path picks the Close button that belongs to the sheet.
  Named("shareSheet/Close").GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("shareSheet"));
}

TEST_F(ShareFinish, TheImageOnlyFlowSavesAStampedPictureAndSharesItAlone) {
  FinishLevel(4);
  // Unlike Share(), this flow sends no text and names the file after the current time instead of
  // using the fixed screenshot.png.
  share().Screenshot();
  RunSeconds(0.3);
  ShareSheet* sheet = ShareSheet::Instance();
  ASSERT_NE(sheet, nullptr);
  const std::filesystem::path file = sheet->request.file;
  EXPECT_EQ(file.parent_path(), dataFolder);
  EXPECT_TRUE(std::filesystem::exists(file));
  const std::string name = file.filename().string();
  // The stamp depends on the clock, so only the shape is compared: 19 characters of date and time
  // plus the 15 of "_screenshot.png" make 34.
  EXPECT_EQ(name.size(), std::string("05-03-2019_14:07:09_screenshot.png").size()) << name;
  EXPECT_EQ(name.substr(name.size() - 15), "_screenshot.png");
  EXPECT_EQ(sheet->request.body, "");
  EXPECT_EQ(sheet->request.chooserTitle, "Quorvel");
  EXPECT_EQ(sheet->request.mimeType, "image/png");
}

// Sharing keeps out of what lies beside the data folder, by a relative or an
// absolute name; and the check a level gets when it opens refuses the same
// names while it takes the usual one.
TEST_F(ShareFinish, NamesLeadingOutOfTheDataFolderAreRefusedBySharingAndWhenTheLevelOpens) {
  FinishLevel(4);
  std::string field, reason;
  // The usual name has to pass first; otherwise a check that refuses everything would satisfy the
  // loop below.
  EXPECT_TRUE(share().Validate(field, reason)) << reason;
  const std::filesystem::path outside = dataFolder.parent_path() / (dataFolder.filename().string() + "-outside.png");
  // The absolute name matters as much as the relative one: joining an absolute path to a folder
  // with std::filesystem drops the folder altogether.
  for (const std::string& name : {"../" + outside.filename().string(), outside.string()}) {
    // Written afresh in each round, so the result for one name does not depend on what happened
    // with the other.
    std::ofstream(outside) << "kept";
    share().ScreenshotName = name;
    share().Share();
    RunSeconds(0.5);
    std::ifstream in(outside);
    std::string text;
    in >> text;
    // Reading the content back covers both kinds of damage: a deleted file gives an empty text and
    // an overwritten one a different text.
    EXPECT_EQ(text, "kept") << name;
    EXPECT_EQ(ShareSheet::Instance(), nullptr) << name;
    EXPECT_FALSE(share().Validate(field, reason)) << name;
    EXPECT_EQ(field, "ScreenshotName");
    EXPECT_NE(reason.find("\"" + name + "\""), std::string::npos) << reason;
  }
  std::filesystem::remove(outside);
}

TEST_F(ShareFinish, ClearingRemovesEveryPngOfTheDataFolderAndNothingElse) {
  FinishLevel(4);
  share().Share();
  // The capture has to be on disk before the clean-up, or the check for its removal would prove
  // nothing.
  RunSeconds(0.5);
  Touch(dataFolder / "01-01-2020_10:00:00_screenshot.png");
  Touch(dataFolder / "notes.txt");
  // Only the final extension counts: this name contains .png but ends in .bak, so it stays.
  Touch(dataFolder / "picture.png.bak");
  std::filesystem::create_directory(dataFolder / "album");
  // The clean-up does not descend into subfolders, so even a PNG in the album is kept.
  Touch(dataFolder / "album" / "kept.png");
  share().Clear_SavedScreenShots();
  EXPECT_FALSE(std::filesystem::exists(screenshot()));
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "01-01-2020_10:00:00_screenshot.png"));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "picture.png.bak"));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "album" / "kept.png"));
}

}  // namespace
}  // namespace qv::testing
