#pragma once
// A screen: a component singleton shown and hidden by activating its object. Screens override
// ShowMe and HideMe to animate and refresh themselves.
#include "engine/core/GameObject.h"
#include "foundation/framework/SingletonMono.h"

template <typename T>
class BasePanel : public SingletonMono<T> {
public:
    virtual void ShowMe() { this->GetGameObject()->SetActive(true); }
    virtual void HideMe() { this->GetGameObject()->SetActive(false); }
};
