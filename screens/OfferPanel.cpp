#include "screens/OfferPanel.h"

#include "game/GameAudioController.h"

void PlayOfferPress() { GameAudioController::PlayButtonAudio(); }
