// quorvel-sounds OUTDIR: writes every clip of the game's sound bank as a WAV
// file, so that the sounds can be listened to outside the game.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/audio/wav_writer.h"
#include "game/shell/sound_bank.h"

// Exits with 2 on a wrong argument count, 1 when the folder or a file cannot be written, and 0
// once every clip is out.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "quorvel-sounds");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code failure;
  // With the error_code overload a failure is reported here instead of thrown; a folder that
  // already exists is no failure.
  std::filesystem::create_directories(folder, failure);
  if (failure) {
    std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(), failure.message().c_str());
    return 1;
  }

  // The timing covers building the bank only, not writing the files.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<qv::AudioClip> bank = qv::BuildSoundBank();
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  for (const qv::AudioClip& clip : bank) {
    std::string error;
    const std::filesystem::path file = folder / (clip.name + ".wav");
    // Stops at the first clip that fails; files written before it stay in the folder.
    if (!qv::WriteWav(file, clip, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    // "mono" is padded to the width of "stereo" to keep the peak column aligned.
    std::printf("%-24s %6.2f s  %s  peak %.2f%s\n", clip.name.c_str(), clip.Length(),
                clip.channels == 2 ? "stereo" : "mono  ", qv::Peak(clip),
                qv::IsLoopClip(clip.name) ? "  loop" : "");
  }
  std::printf("%zu clips synthesised in %.0f ms, written to %s\n", bank.size(), milliseconds,
              folder.string().c_str());
  return 0;
}
