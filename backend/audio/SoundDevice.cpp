/*
 * Creates the OpenAL backend as a plain AudioBackend and casts it back, unchecked, to reach its
 * pause and resume.
 */
#include "backend/audio/SoundDevice.h"

#include "backend/audio/OpenALAudioBackend.h"

namespace eng {

std::unique_ptr<AudioBackend> OpenSoundDevice() { return std::make_unique<OpenALAudioBackend>(); }

void PauseSoundDevice(AudioBackend& device, bool paused) {
    auto& openAL = static_cast<OpenALAudioBackend&>(device);
    if (paused)
        openAL.PauseAll();
    else
        openAL.ResumeAll();
}

} // namespace eng
