/*
 * Builds the keyboard player's object and the four bars of its selection frame, then hands
 * KeyboardPlay the canvas, the bars' transforms and the marker that holds them. The bars are left
 * here unplaced and unscaled.
 */
#include "content/KeyboardMarker.h"

#include <memory>

#include "content/meshes/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/KeyboardPlay.h"

namespace {
// Warm white, bright against asphalt and every skin's paint.
constexpr eng::Color kMarkerColor{1, 0.93f, 0.55f, 1};
} // namespace

void BuildKeyboardPlay(eng::GameObject* canvas) {
    eng::GameObject* root = eng::GameObject::Create("KeyboardPlay");
    auto* keyboard = root->AddComponent<KeyboardPlay>();
    keyboard->canvas = &canvas->GetTransform();

    MeshBuilder builder;
    // A cube of side 1 centred on its origin, so a bar's scale is directly its size; the four bars
    // share this one mesh and material.
    builder.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kMarkerColor);
    const std::shared_ptr<eng::Mesh> bar = builder.Build("KeyboardSelectionBar");
    auto material = std::make_shared<eng::Material>("Lit", "KeyboardSelection");
    material->SetColor("_BaseColor", {1, 1, 1, 1});
    material->SetColor("_Albedo", {0.35f, 0.33f, 0.2f, 0}); // lit a little from within: it reads in shade too

    eng::GameObject* marker = eng::GameObject::Create("selection", root);
    const char* names[4] = {"right", "left", "front", "back"};
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* side = eng::GameObject::Create(names[i], marker);
        auto* renderer = side->AddComponent<eng::MeshRenderer>();
        renderer->mesh = bar;
        renderer->SetSharedMaterials({material});
        // The index carries the side: 0 right, 1 left, 2 front, 3 back. Keep the names in this
        // order.
        keyboard->markerBars[i] = &side->GetTransform();
    }
    // Only the marker starts hidden; the root with KeyboardPlay on it stays active.
    marker->SetActive(false);
    keyboard->marker = marker;
}
