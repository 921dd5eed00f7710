#include "store/StoreItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "store/StoreController.h"
#include "store/StoreProduct.h"

void StoreItemUI::Init(const StoreProduct* product, bool isSelected) {
    ProductRef = product;
    UpdateItem(isSelected);
}

void StoreItemUI::UpdateItem(bool isSelected) {
    if (!ProductRef) {
        eng::Log::Error("Store Items is not initialized.");
        return;
    }
    if (productImage) productImage->sprite = ProductRef->unlockedIcon;
    if (outlineImage) outlineImage->SetEnabled(isSelected);
    // The lock's object, so the padlock on it goes too.
    if (lockImage) lockImage->GetGameObject()->SetActive(!ProductRef->IsUnlocked());
    if (comingSoonLabel) comingSoonLabel->SetActive(ProductRef->behaviourType == BehaviourType::Dummy);
}

void StoreItemUI::OnClick() {
    if (!ProductRef || !ProductRef->IsUnlocked()) return;
    // Written at once: a selection must not wait for the game to close to be kept.
    if (StoreController::TryToSelectProduct(ProductRef->id) && StoreController::instance)
        StoreController::instance->Save();
}
