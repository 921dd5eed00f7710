#pragma once
// Built meshes kept by a key of everything that went into them, for the whole run: meshes are
// plain data, shared by every world and every renderer.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

std::shared_ptr<eng::Mesh> CachedMesh(const std::string& key, const std::function<std::shared_ptr<eng::Mesh>()>& make);
// Exact text of a colour, for keys.
std::string ColorKey(const eng::Color& color);
