/*
 * Adds two words to the console's `print` command that read from the engine's audio system. Each
 * handler looks the system up when it runs, not when it is registered, so an engine without audio
 * makes the script line fail with a ConsoleError instead of stopping the registration.
 */
#include "engine/console/audio_commands.h"

#include "engine/audio/audio_system.h"
#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/scene/fields.h"

namespace qv {

namespace {

AudioSystem& RequireAudio(const Console& console) {
  AudioSystem* audio = console.engine().GetSystem<AudioSystem>();
  if (!audio) throw ConsoleError("this run has no audio system");
  return *audio;
}

void ExpectNoArguments(const Console::Arguments& args, const char* usage) {
  if (!args.empty()) throw ConsoleError(std::string("usage: ") + usage);
}

}  // namespace

void RegisterAudioCommands(Console& console) {
  console.RegisterPrint(
      "cues", {{"print cues", "`cue NAME` and `music OPERATION` for each since the last print cues"}},
      [&console](const Console::Arguments& args) {
        // The arguments are checked before anything is taken, so a mistyped line does not use up
        // the recorded cues.
        ExpectNoArguments(args, "print cues");
        for (const std::string& line : RequireAudio(console).cues().Take()) console.out() << line << "\n";
      });
  console.RegisterPrint(
      "listener", {{"print listener", "`listener.volume = V`"}}, [&console](const Console::Arguments& args) {
        ExpectNoArguments(args, "print listener");
        console.out() << "listener.volume = " << FormatFloat(RequireAudio(console).listenerVolume()) << "\n";
      });
}

}  // namespace qv
