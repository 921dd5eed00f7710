#pragma once
// The settings pop-up: sound and vibration switches, and close. A switch writes its setting at
// once ("settings_Volume" 1 or 0, "settings_Vibration"), so every sound and vibration obeys it at
// once and after a restart.
#include "screens/PopupPanel.h"
#include "screens/SwitchLook.h"

namespace eng {
class Button;
}

class SettingPanel : public PopupPanel<SettingPanel> {
public:
    eng::Button* btnClose = nullptr;
    SwitchLook sound;     // its button is btnSound
    SwitchLook vibration; // its button is btnVibration

    // Binds the buttons and hides the panel.
    void Start() override;
    // The switches show the settings as they are.
    void ShowMe() override;

    static bool SoundOn();
    static bool VibrationOn();

private:
    void Close();
    void ToggleSound();
    void ToggleVibration();
    void ShowSwitches();
};
