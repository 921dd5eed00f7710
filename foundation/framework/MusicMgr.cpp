/*
 * The source's volume is set from bkValue before each play, so a sound switched off is still
 * loaded and played, at volume 0.
 */
#include "foundation/framework/MusicMgr.h"

#include "engine/core/GameObject.h"
#include "foundation/framework/ResMgr.h"

void MusicMgr::PlaySoundOneShot(const std::string& name) {
    if (!audioSource) audioSource = GetGameObject()->AddComponent<eng::AudioSource>();
    audioSource->volume = bkValue;
    audioSource->PlayOneShot(ResMgr::GetInstance()->Load<eng::AudioClip>("Music/" + name));
}
