#pragma once
// Pictures of models for the user interface, drawn on the CPU so that they exist without a GPU
// (the headless driver and the tests see the same icons as the window): the meshes' own vertex
// colours under one sun and an ambient term, seen from above at an angle through an orthographic
// view fitted to them, with a dark rim like the game's outline, on a transparent background.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Sprite.h"

struct IconPart {
    std::shared_ptr<eng::Mesh> mesh;
    eng::Mat4 model{1.0f};
};

struct IconView {
    float yaw = 145;  // degrees the view turns about the vertical; 180 looks a +z-facing model in the face
    float pitch = 35; // degrees the view looks down
    eng::Vec3 toSun = glm::normalize(eng::Vec3(-0.5f, 1.0f, -0.35f));
    float sun = 0.75f;
    float ambient = 0.45f;
    eng::Color outline{0.12f, 0.13f, 0.2f, 1};
    float margin = 0.08f; // of the picture, on every side
};

// A size x size RGBA picture; parts without a mesh are skipped.
eng::Sprite RenderIcon(const std::string& name, const std::vector<IconPart>& parts, int size, const IconView& view = {});
