#include "screens/SettingPanel.h"

#include "engine/ui/Button.h"
#include "foundation/save/PrefsSettings.h"
#include "game/GameAudioController.h"
#include "screens/SwitchLook.h"

void SettingPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(*this, [this] { Close(); });
    if (sound.button) sound.button->onClick.AddListener(*this, [this] { ToggleSound(); });
    if (vibration.button) vibration.button->onClick.AddListener(*this, [this] { ToggleVibration(); });
    ShowSwitches();
    HideAtOnce();
}

void SettingPanel::ShowMe() {
    ShowSwitches();
    PopupPanel::ShowMe();
}

bool SettingPanel::SoundOn() { return GameAudioController::SoundEnabled(); }
bool SettingPanel::VibrationOn() { return GameAudioController::VibrationEnabled(); }

void SettingPanel::Close() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    HideMe();
}

void SettingPanel::ToggleSound() {
    if (closing_) return;
    // The click sounds on the way from on to off, and on the way back once the sound is on.
    GameAudioController::PlayButtonAudio();
    PrefsSettings::SetFloat(PrefsSettings::Key::Volume, SoundOn() ? 0.0f : 1.0f);
    GameAudioController::PlayButtonAudio();
    ShowSwitches();
}

void SettingPanel::ToggleVibration() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    PrefsSettings::SetBool(PrefsSettings::Key::Vibration, !VibrationOn());
    GameAudioController::VibrateShort();
    ShowSwitches();
}

void SettingPanel::ShowSwitches() {
    ShowSwitch(sound, SoundOn(), "Sound");
    ShowSwitch(vibration, VibrationOn(), "Vibration");
}
