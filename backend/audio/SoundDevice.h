#pragma once
// The window's sound device: OpenAL's (OpenALAudioBackend.h), silent when no device opens. Free
// functions, so that the program reaches it through the window module without OpenAL's headers.
#include <memory>

namespace eng {

class AudioBackend;

std::unique_ptr<AudioBackend> OpenSoundDevice();
// Holds every voice where it is (the window lost the focus), or lets them go on. device is one
// that OpenSoundDevice made.
void PauseSoundDevice(AudioBackend& device, bool paused);

} // namespace eng
