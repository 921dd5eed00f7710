#pragma once
// A pop-up screen: a frame that opens and closes with the shared animation. While it closes its
// buttons do nothing, so a second press in those 0.1 s cannot act twice.
#include "foundation/framework/BasePanel.h"
#include "screens/PopupAnimation.h"

namespace eng {
class Transform;
}

template <typename T>
class PopupPanel : public BasePanel<T> {
public:
    eng::Transform* frame = nullptr;

    void ShowMe() override {
        closing_ = false;
        PopupAnimation::OpenFrame(frame);
        BasePanel<T>::ShowMe();
    }
    // The panel stays visible until the frame has closed.
    void HideMe() override {
        closing_ = true;
        PopupAnimation::CloseFrame(frame, [this] { this->BasePanel<T>::HideMe(); });
    }
    bool IsClosing() const { return closing_; }

protected:
    // The first frame's hiding, without animation.
    void HideAtOnce() {
        closing_ = false;
        BasePanel<T>::HideMe();
    }

    bool closing_ = false;
};
