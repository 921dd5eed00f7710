#pragma once
// The store catalogue: the car skins, the placeholder tiles of the car tab, the environment skins
// and the base prices. It lives for the whole run.
struct StoreDatabase;

const StoreDatabase& StoreCatalogue();
