// The player of the interactive backends: the module decoded and mixed in the background and
// played through the system's sound output.
//
// libxmp decodes and mixes on SDL's audio thread at the chosen mixing rate (SDL converts to the
// device's own rate). The device list is entry 0, the system's default output (always there),
// then the playback devices SDL reports (up to 14), and last "No sound". Without any sound
// device the list is entry 0 and "No sound", StartModule fails quietly and the magazine is silent.
//
// StartModule's status: 0 playing; 1 the file is missing, unreadable or not a (complete) module;
// 2 no output (device 255, or a number not in the list); 3 already playing; 4 the output could
// not be opened; 5 a rate libxmp cannot mix. Device numbers use their low 8 bits.
// songEndMode 4 repeats the song from its first position for ever; any other mode plays it
// once. skipVolumeSlide 1 leaves the volume-slide effect out of the patterns (the program
// always passes 0, as the magazine did).
// SetChannelVolumes and StopModule are harmless in every state; volumes reach the mixer through
// atomics, so the main thread never touches what the audio thread is using.
#pragma once

#include <memory>

#include "platform/music_player.h"

namespace platform {

std::unique_ptr<MusicPlayer> MakeSystemPlayer();

}  // namespace platform
