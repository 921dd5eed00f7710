#pragma once
// A pop-up that offers something for nothing: a shine light turns behind its frame while it stands
// open, its close button closes it, and its take button gives what is on offer and closes it. An
// offer names its take button and what taking gives; the rest is here.
#include "engine/ui/Button.h"
#include "screens/PopupAnimation.h"
#include "screens/PopupPanel.h"

namespace eng {
class Transform;
}

// The sound of a press on an offer's button (the audio lives in another folder of the game).
void PlayOfferPress();

template <typename T>
class OfferPanel : public PopupPanel<T> {
public:
    eng::Button* btnClose = nullptr;
    eng::Transform* shineLight = nullptr;

    // Binds the close and take buttons and hides the panel.
    void Start() override {
        if (btnClose) btnClose->onClick.AddListener(*this, [this] { Close(); });
        if (eng::Button* take = TakeButton()) take->onClick.AddListener(*this, [this] { Take(); });
        this->HideAtOnce();
    }
    void ShowMe() override {
        PopupPanel<T>::ShowMe();
        PopupAnimation::StartShine(shineLight);
    }
    void HideMe() override {
        PopupPanel<T>::HideMe();
        PopupAnimation::StopShine(shineLight, true);
    }

protected:
    // The button that takes the offer (may be null: then only closing is bound).
    virtual eng::Button* TakeButton() const = 0;
    // What taking the offer gives; called once per opening, before the panel closes.
    virtual void Give() = 0;

private:
    void Close() {
        if (this->closing_) return;
        PlayOfferPress();
        HideMe();
    }
    void Take() {
        if (this->closing_) return;
        PlayOfferPress();
        Give();
        HideMe();
    }
};
