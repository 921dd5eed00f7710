/*
 * Keeps a class-level record of owned and selected product ids in step with its file. Awake
 * prepares the catalogue, loads the record and mends it; unlocking and buying then own the id, try
 * to select the product and save. Selecting alone tells the listeners and marks the record
 * unsaved, to be written by the next save or by OnDestroy. Product lookups need a live instance
 * for its catalogue, while ownership checks read the record alone.
 */
#include "store/StoreController.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataPaths.h"

namespace {

eng::StaticReset g_reset{&StoreController::ResetStatics};

bool Owns(int id) {
    const auto& ids = StoreController::savedData.unlockedProductsIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Skipping ids already present keeps the list free of duplicates, so owning a product again
// changes nothing.
void Own(int id) {
    if (!Owns(id)) StoreController::savedData.unlockedProductsIds.push_back(id);
}

void SaveNow() {
    if (StoreController::instance) StoreController::instance->Save();
}

} // namespace

void StoreController::ResetStatics() {
    instance = nullptr;
    IsInitialized = false;
    savedData = {};
    OnProductSelected.clear();
    // With the flag cleared, a controller destroyed after the reset does not write the emptied
    // record.
    unsaved_ = false;
}

void StoreController::Awake() {
    instance = this;
    if (!storeDatabase) {
        eng::Log::Error("The store has no catalogue");
        return;
    }
    storeDatabase->Init();
    // Must be set before OwnDefaults, whose saves write nothing while this is false.
    IsInitialized = true;
    savedData = store_file::Load(SavePath());
    OwnDefaults();
}

void StoreController::OnDestroy() {
    // A selection made without a save since is written now; an unchanged record is left alone.
    if (unsaved_) Save();
    // Another controller may have registered itself since; its registration is left in place.
    if (instance == this) instance = nullptr;
}

void StoreController::OwnDefaults() {
    StoreSaveData& data = savedData;
    // Duplicates of a damaged or hand-edited record would count a product twice.
    std::vector<int> unique;
    for (int id : data.unlockedProductsIds)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    // Each mend starts with "; " so that they can simply be appended; the log line below drops the
    // first semicolon.
    std::string mends = unique.size() == data.unlockedProductsIds.size() ? "" : "; an owned product listed twice";
    data.unlockedProductsIds = unique;

    if (data.unlockedProductsIds.empty()) {
        eng::Log::Info("[Store Module] Default skins initialization.");
        // Each default is owned, selected and saved in turn, so if a type had two defaults the
        // later one would end up selected.
        for (int id : storeDatabase->GetDefaultSkinsIDs()) UnlockProduct(id);
        return;
    }
    // A record whose selection is not an owned product of its type (another catalogue, a damaged
    // file) would leave the lot without cars or without an environment.
    for (int t = 0; t < kStoreProductTypeCount; ++t) {
        auto type = static_cast<StoreProductType>(t);
        const int selected = GetSelectedProductSkinID(type);
        bool fine = false;
        for (const StoreProduct* product : storeDatabase->products)
            fine = fine || (product->id == selected && product->type == type && Owns(selected) &&
                            product->behaviourType == BehaviourType::Default);
        // A selection passes only if one product matches its id and type, is owned and is not a
        // placeholder.
        if (fine) continue;
        for (const StoreProduct* product : storeDatabase->products)
            if (product->isDefault && product->type == type) {
                mends += "; it selects no owned product of type " + std::to_string(t) + ", now the default " +
                         product->productName;
                Own(product->id);
                // Set directly, so the listeners are not told of a mended selection.
                SetSelectedProductSkinID(type, product->id);
                break;
            }
    }
    if (mends.empty()) return;
    // The stored record stays on disk until the mended one replaces it, so a copy is kept aside
    // (a kill in between leaves the old record to be mended again, never no record).
    const std::filesystem::path path = SavePath();
    // The copy has to be taken before Save replaces the file at the same path.
    std::optional<std::filesystem::path> aside = eng::CopyAsideAsBad(path);
    eng::Log::Error("Mended the store record " + path.string() + ":" + mends.substr(1) +
                    (aside ? "; kept the stored one as " + aside->string() : std::string()));
    Save();
}

const StoreDatabase* StoreController::Database() { return instance ? instance->storeDatabase : nullptr; }

int StoreController::GetSelectedProductSkinID(StoreProductType type) {
    return type == StoreProductType::CharacterSkin ? savedData.selectedCharacterSkinId
                                                   : savedData.selectedEnvironmentSkinId;
}

void StoreController::SetSelectedProductSkinID(StoreProductType type, int id) {
    (type == StoreProductType::CharacterSkin ? savedData.selectedCharacterSkinId : savedData.selectedEnvironmentSkinId) =
        id;
    // Marks the change for OnDestroy, since selecting a product does not write the file by itself.
    unsaved_ = true;
}

const StoreProduct* StoreController::GetProduct(int id) {
    const StoreDatabase* database = Database();
    if (!database || database->products.empty()) return nullptr;
    // The search covers all types, so ids must be unique across the whole catalogue for each
    // product to be reachable.
    for (const StoreProduct* product : database->products)
        if (product->id == id) return product;
    eng::Log::Error("Product with id: " + std::to_string(id) + " is not found.");
    return database->products.front();
}

const StoreProduct* StoreController::GetSelectedProduct(StoreProductType type) {
    return GetProduct(GetSelectedProductSkinID(type));
}

bool StoreController::IsProductUnlocked(int id) { return Owns(id); }

bool StoreController::IsProductUnlocked(const StoreProduct* product) { return product && Owns(product->id); }

void StoreController::UnlockProduct(int id) {
    Own(id);
    TryToSelectProduct(id);
    SaveNow();
}

void StoreController::UnlockProduct(const StoreProduct* product) {
    if (product) UnlockProduct(product->id);
}

bool StoreController::TryToSelectProduct(int id) { return TryToSelectProduct(GetProduct(id)); }

bool StoreController::TryToSelectProduct(const StoreProduct* product) {
    if (!product || !IsProductUnlocked(product)) return false;
    // False therefore also means that the product was already selected, not only that it was
    // refused.
    if (GetSelectedProductSkinID(product->type) == product->id) return false;
    SetSelectedProductSkinID(product->type, product->id);
    // The record already holds the new id here, so a listener that asks for the selection gets
    // this product.
    for (const StoreCallBack& listener : std::vector<StoreCallBack>(OnProductSelected)) listener(product);
    return true;
}

bool StoreController::TryToBuyProduct(const StoreProduct* product) {
    if (!product || !product->CanBeUnlocked()) return false;
    // The product is applied while the previous one is still selected; listeners hear of the
    // change two steps later. An owned product is accepted too: it is applied again, but its id is
    // not added twice.
    product->Unlock();
    Own(product->id);
    TryToSelectProduct(product->id);
    SaveNow();
    return true;
}

bool StoreController::TryToBuyProduct(int id) { return TryToBuyProduct(GetProduct(id)); }

void StoreController::AddProductSelectedListener(StoreCallBack listener) {
    OnProductSelected.push_back(std::move(listener));
}

void StoreController::RemoveProductSelectedListener(const ActionId& id) { RemoveLast(OnProductSelected, id); }

void StoreController::Save() const {
    // The flag is cleared only after a successful write, so after a failure OnDestroy tries once
    // more. Before initialization nothing is written, which keeps an unloaded record from
    // replacing the stored one.
    if (IsInitialized && store_file::Save(SavePath(), savedData)) unsaved_ = false;
}

std::string StoreController::SavePath() { return (eng::DataPaths::PlayerDataDir() / SAVE_FILE_NAME).string(); }
