#pragma once
// Ownership and selection of the store's products. It loads "StoreData.dat" when it is created,
// owns and selects the default products on a first launch, performs unlocks and announces every
// change of selection through OnProductSelected. Its state is class-level: the screens and the
// game state call it without a reference.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/framework/Action.h"
#include "store/StoreDatabase.h"
#include "store/StoreSaveData.h"

using StoreCallBack = Action<const StoreProduct*>;

class StoreController : public eng::Component {
public:
    static constexpr const char* SAVE_FILE_NAME = "StoreData.dat";

    // Set by the scene assembly before the controller wakes.
    const StoreDatabase* storeDatabase = nullptr;

    static inline StoreController* instance = nullptr;
    static inline bool IsInitialized = false;
    static inline StoreSaveData savedData;
    // Raised when the selection of a type changes, with the newly selected product. Handlers run
    // in the order they were added, from a copy: one may add or remove handlers while it runs.
    static inline std::vector<StoreCallBack> OnProductSelected;

    void Awake() override;
    void OnDestroy() override;

    static const StoreDatabase* Database();
    static int GetSelectedProductSkinID(StoreProductType type);
    static void SetSelectedProductSkinID(StoreProductType type, int id);
    static int SelectedCharacterSkinId() { return savedData.selectedCharacterSkinId; }
    static int SelectedEnvironmentSkinId() { return savedData.selectedEnvironmentSkinId; }
    // The first product with that id; an unknown id is reported and yields the first product of
    // the catalogue (none when the catalogue is empty or missing).
    static const StoreProduct* GetProduct(int id);
    static const StoreProduct* GetSelectedProduct(StoreProductType type);
    static bool IsProductUnlocked(int id);
    static bool IsProductUnlocked(const StoreProduct* product);
    // Owns, selects and saves.
    static void UnlockProduct(int id);
    static void UnlockProduct(const StoreProduct* product);
    // Selects an owned product that is not selected yet and raises OnProductSelected. Does not save.
    static bool TryToSelectProduct(int id);
    static bool TryToSelectProduct(const StoreProduct* product);
    // Applies, owns, selects and saves a product that can be unlocked. No coins are handled here.
    static bool TryToBuyProduct(const StoreProduct* product);
    static bool TryToBuyProduct(int id);

    static void AddProductSelectedListener(StoreCallBack listener);
    static void RemoveProductSelectedListener(const ActionId& id);

    // Writes savedData to the player data folder.
    void Save() const;
    static std::string SavePath();

    static void ResetStatics();

private:
    // The defaults on a first launch; a record that names no owned product of a type gets that
    // type's default back.
    void OwnDefaults();

    static inline bool unsaved_ = false; // the selection changed since the last save
};
