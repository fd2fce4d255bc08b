/*
 * Tests the cue record through the console commands that print it. Sources are worked directly
 * from C++, then a short script runs and its printed text is compared line by line with the
 * expected operations. Printing empties the record, so a test can print once to discard what its
 * setup recorded and then look at what follows.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/audio_listener.h"
#include "engine/console/audio_commands.h"
#include "engine/console/console.h"
#include "source_fixture.h"

namespace qv::testing {
namespace {

// Adds a console with the audio commands to the silent audio fixture. The streams are declared
// before the console because it writes to them: they are built before it and destroyed after it.
class CuesConsole : public AudioTest {
 protected:
  CuesConsole() : console(*engine, out, err) { RegisterAudioCommands(console); }

  // Runs a script and returns what it printed.
  std::string Run(const std::string& script) {
    // Drops the output of the previous run; err is not cleared and gathers messages over the whole
    // test.
    out.str({});
    std::istringstream in(script);
    status = console.Run(in, "test");
    return out.str();
  }

  std::ostringstream out;
  std::ostringstream err;
  Console console;
  int status = 0;
};

TEST_F(CuesConsole, PrintCuesListsCuesAndMusicOperationsSinceTheLastCall) {
  AudioSource& music = MakeSource("music", "Long", true);
  AudioSource& cues = MakeSource("cues", "", false);
  AudioSource& chime = MakeSource("chime", "Quarter", false);
  music.Play();
  cues.PlayOneShot("Quarter");
  chime.Play();
  music.Pause();
  music.UnPause();
  cues.Stop();
  music.Stop();
  // A looping source is written as music, a non-looping one or a one-shot as a cue. The stop says
  // "none" because that source has no clip of its own.
  EXPECT_EQ(Run("print cues\n"),
            "music Long\ncue Quarter\ncue Quarter\nmusic-pause Long\nmusic-resume Long\ncue-stop none\n"
            "music-stop Long\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Run("print cues\n"), "");
}

TEST_F(CuesConsole, OnlyOperationsThatChangeWhatSoundsAreRecorded) {
  AudioSource& music = MakeSource("music", "Long", true);
  AudioSource& chime = MakeSource("chime", "Quarter", false, true);
  Run("print cues\n");
  music.Stop();     // was not playing
  music.UnPause();  // was not paused
  // Twice the chime's 0.25 s, so the Stop and Pause below find nothing left to change.
  RunSeconds(0.5);  // the chime ended on its own
  chime.Stop();
  chime.Pause();
  EXPECT_EQ(Run("print cues\n"), "");
}

TEST_F(CuesConsole, DisablingOrDestroyingAPlayingSourceIsRecordedAsAStop) {
  AudioSource& music = MakeSource("music", "Long", true, true);
  AudioSource& hum = MakeSource("hum", "Half", true, true);
  music.SetEnabled(false);
  engine->Destroy(hum.gameObject());
  // Destroy takes effect with the frame, so the script runs one before printing; SetEnabled has
  // already stopped the other source.
  EXPECT_EQ(Run("frames 1\nprint cues\n"), "music Long\nmusic Half\nmusic-stop Long\nmusic-stop Half\n");
}

TEST_F(CuesConsole, ListenerChangesAppearAmongTheCuesAndPrintListenerShowsTheVolume) {
  AudioSource& cues = MakeSource("cues", "", false);
  Run("print cues\n");
  AudioListener::SetVolume(0.25f);
  cues.PlayOneShot("Half");
  // The volume was set before the one-shot but is listed after it: it is recorded by a later
  // frame, once it has stopped changing.
  EXPECT_EQ(Run("frames 2\nprint cues\nprint listener\n"), "cue Half\nvolume 0.25\nlistener.volume = 0.25\n");
}

TEST_F(CuesConsole, ExtraWordsAfterPrintCuesAreAnErrorWithTheLineNumber) {
  Run("frames 1\nprint cues now\n");
  EXPECT_EQ(status, Console::errorStatus);
  EXPECT_NE(err.str().find("test:2:"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("print cues"), std::string::npos) << err.str();
}

TEST(CuesConsoleWithoutAudio, PrintCuesWithoutAnAudioSystemIsAClearError) {
  Engine engine;
  std::ostringstream out;
  std::ostringstream err;
  Console console(engine, out, err);
  RegisterAudioCommands(console);
  std::istringstream script("print cues\n");
  EXPECT_EQ(console.Run(script, "test"), Console::errorStatus);
  EXPECT_NE(err.str().find("no audio system"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace qv::testing
