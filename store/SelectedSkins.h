#pragma once
// Which car skin and environment skin are selected. Until the store keeps a selection of its own
// this is the first skin of each type in the catalogue.
class CarSkinProduct;
class EnvironmentSkinProduct;

struct SelectedSkins {
    const CarSkinProduct* carSkin = nullptr;                 // none when the catalogue has no car skin
    const EnvironmentSkinProduct* environmentSkin = nullptr; // none when it has no environment skin
};

SelectedSkins GetSelectedSkins();
