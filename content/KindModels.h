#pragma once
// Every car and obstacle kind of the catalogue must have a model in every skin of its type: a
// kind without one would put cars on the lot that are never drawn and never leave.
#include <string>
#include <vector>

struct LevelDatabase;

// One problem per kind and skin without a model, for the list of broken assets.
std::vector<std::string> MissingKindModels(const LevelDatabase& database);
