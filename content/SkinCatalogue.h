#pragma once
// The skin products of the store, in catalogue order. They live for the whole run.
#include <vector>

class StoreProduct;

const std::vector<const StoreProduct*>& SkinCatalogue();
