#pragma once
// Which car skin and environment skin the store has selected. Before the store controller has
// started (tools, bare test worlds) these are the catalogue's default products.
class CarSkinProduct;
class EnvironmentSkinProduct;

struct SelectedSkins {
    const CarSkinProduct* carSkin = nullptr;                 // none when no car skin is selected
    const EnvironmentSkinProduct* environmentSkin = nullptr; // none when no environment skin is
};

SelectedSkins GetSelectedSkins();
