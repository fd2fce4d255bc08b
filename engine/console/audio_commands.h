#pragma once
// The console's audio commands:
//   print cues      the cue and music lines recorded since the last call, one
//                   per line (their forms are listed in engine/audio/cue_record.h)
//   print listener  `listener.volume = V`
// Both need an audio system on the engine.

namespace qv {

class Console;

void RegisterAudioCommands(Console& console);

}  // namespace qv
