#pragma once
// A placeholder tile of the car tab: something still to come. It is never owned, never won.
#include "store/StoreProduct.h"

class CommingSoonProduct : public StoreProduct {
public:
    CommingSoonProduct() : StoreProduct(StoreProductType::CharacterSkin, BehaviourType::Dummy) {}
};
