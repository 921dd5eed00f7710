#include "content/meshes/MeshCache.h"

#include <cstdio>
#include <unordered_map>

std::shared_ptr<eng::Mesh> CachedMesh(const std::string& key, const std::function<std::shared_ptr<eng::Mesh>()>& make) {
    static std::unordered_map<std::string, std::shared_ptr<eng::Mesh>> cache;
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto mesh = make();
    cache.emplace(key, mesh);
    return mesh;
}

std::string ColorKey(const eng::Color& color) {
    char text[64];
    std::snprintf(text, sizeof text, "%a,%a,%a,%a", static_cast<double>(color.r), static_cast<double>(color.g),
                  static_cast<double>(color.b), static_cast<double>(color.a));
    return text;
}
