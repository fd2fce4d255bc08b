// Screen capture: the drawn frame reaches the PNG file a few frames after
// the request, at the frame's size; without a renderer a blank picture of
// the screen's size still completes the flow.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_showcase.h"
#include "engine/render/screen_capture.h"
#include "render_fixture.h"

namespace qv::testing {
namespace {

// The process id in the name keeps test processes that run at the same time apart. Clearing the
// folder first drops whatever a run that had the same id left behind, so a file found later was
// written by this test. The caller removes the folder.
std::filesystem::path FreshFolder(const std::string& name) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("quorvel-render-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

class Capture : public RenderTest {
 protected:
  void TearDown() override {
    // The engine goes first, and the capture system in it, so nothing that writes to the folder is
    // left when it is deleted. The folder is still empty here if the test was skipped before
    // choosing one.
    RenderTest::TearDown();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(Capture, TheNextFrameIsWrittenIntoTheDataFolderAFewFramesLater) {
  Open(GraphicsApi::OpenGL33, 400, 240);
  if (!engine) return;
  folder = FreshFolder("frame");
  BuildRenderShowcase(*engine);
  auto& capture = engine->AddSystem<ScreenCapture>(*engine, folder);
  Draw(1);
  capture.Request("screenshot.png");
  const auto file = folder / "screenshot.png";
  // Counts to one short of the delay: were it 3, the file must be missing after frames 1 and 2,
  // and the Draw below makes the third.
  for (int i = 1; i < ScreenCapture::delayFrames; ++i) {
    Draw(1);
    EXPECT_FALSE(std::filesystem::exists(file)) << "written after " << i << " frames";
  }
  // The pixels read back here are from the very frame on which the file has to appear, so they can
  // be compared with it byte for byte.
  const FramePixels frame = Draw(1);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(capture.pending());
  Bitmap picture;
  std::string error;
  ASSERT_TRUE(ReadPng(file, picture, error)) << error;
  EXPECT_EQ(picture.width, 400);
  EXPECT_EQ(picture.height, 240);
  // The file holds the drawn frame, opaque, top row first.
  EXPECT_EQ(picture.rgba, frame.rgba);
}

TEST(CaptureWithoutRenderer, AHeadlessRunWritesABlankPictureOfTheScreensSize) {
  Engine engine;
  engine.AddSystem<InputSystem>(engine);
  // With no renderer added, this is the one place the picture's size can come from.
  Screen::SetSize(800, 600);
  const auto folder = FreshFolder("blank");
  auto& capture = engine.AddSystem<ScreenCapture>(engine, folder);
  // Only the data folder exists so far, so the write must also create "shots" for the file to be
  // readable below.
  capture.Request("shots/share.png");
  for (int i = 0; i < ScreenCapture::delayFrames; ++i) engine.Frame(1.0 / 60.0);
  Bitmap picture;
  std::string error;
  ASSERT_TRUE(ReadPng(folder / "shots" / "share.png", picture, error)) << error;
  EXPECT_EQ(picture.width, 800);
  EXPECT_EQ(picture.height, 600);
  // Blank means opaque black: the alpha is 1, not 0.
  EXPECT_EQ(picture.Pixel(400, 300), Color(0, 0, 0, 1));
  std::filesystem::remove_all(folder);
}

TEST(CaptureWithoutRenderer, AnUnwritableFileIsReportedByName) {
  Engine engine;
  const auto folder = FreshFolder("unwritable");
  // A folder where the file should be makes the write fail.
  std::filesystem::create_directories(folder / "taken.png");
  // Not added to the engine as a system, since Write is called directly and no frame has to run.
  ScreenCapture capture(engine, folder);
  std::string error;
  EXPECT_FALSE(capture.Write("taken.png", error));
  EXPECT_NE(error.find("taken.png"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

TEST(CaptureWithoutRenderer, NamesLeadingOutOfTheDataFolderAreRefusedAndNothingIsWritten) {
  Engine engine;
  engine.AddSystem<InputSystem>(engine);
  // The data folder sits one level down, so a name that climbs out of it would land in a folder
  // this test can inspect and clean up.
  const auto base = FreshFolder("confined");
  const auto folder = base / "data";
  std::filesystem::create_directories(folder);
  auto& capture = engine.AddSystem<ScreenCapture>(engine, folder);
  const std::string outside = (base / "outside.png").string();
  // Both names lead to the same file, once by a relative path and once by an absolute one, which
  // would replace the folder when joined to it.
  for (const std::string& name : {std::string("../outside.png"), outside}) {
    EXPECT_FALSE(capture.Request(name)) << name;
    std::string error;
    EXPECT_FALSE(capture.Write(name, error)) << name;
    EXPECT_NE(error.find("inside the data folder"), std::string::npos) << error;
  }
  EXPECT_FALSE(capture.pending());
  // Runs the full delay, so a refused request that was queued all the same would show up as a
  // file.
  for (int i = 0; i < ScreenCapture::delayFrames; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_FALSE(std::filesystem::exists(base / "outside.png"));
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace qv::testing
