#pragma once
// Draws the canvases of a scene: overlay canvases over the finished frame in screen pixels, and
// world-space canvases inside each camera that sees their layer (with the scene, or over it once
// the camera's passes are done). Images are quads of their colour
// or sprite, cut by their fill amount; texts are laid out from their rich-text runs with word wrap
// and alignment; sliced images keep their sprite's border unstretched. Canvases draw by sorting
// order, elements in hierarchy order (later on top).
#include "backend/GlApi.h"

#include <string>
#include <vector>

#include "backend/CameraView.h"
#include "backend/GlProgram.h"
#include "backend/GlyphAtlas.h"
#include "backend/RenderStats.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;
class Image;
class Scene;
class Text;
class TextureCache;

class UiRenderer {
public:
    explicit UiRenderer(TextureCache& textures) : textures_(textures) {}
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // The font may be missing (texts are then skipped, with one error); false only for GL failures.
    bool Init(const std::string& fontPath);
    // Finds this frame's canvases and their elements.
    void BeginFrame(Scene& scene);
    // The world-space canvases the camera sees, into the bound target: those of the scene with
    // depth test against it, or (overScene) those drawn over the finished scene, without.
    void DrawWorld(const CameraView& view, RenderStats& stats, bool overScene);
    // Over the whole bound target of width x height pixels.
    void DrawOverlay(int width, int height, RenderStats& stats);

private:
    struct Item {
        Graphic* graphic;
        Canvas* root;
        int order;
        int sequence;
    };
    struct Vertex {
        float x, y, z, u, v, r, g, b, a, fillX, fillY, fillMethod, fillAmount, mode;
    };
    void Visit(GameObject* object, Canvas* root, int order);
    void AddGraphic(Graphic& graphic, const Mat4& toWorld, float pixelsPerUnit);
    void AddImage(Image& image, const Mat4& toWorld);
    void AddSlicedImage(Image& image, const Mat4& toWorld, const Color& color, GLuint texture);
    void AddText(Text& text, const Mat4& toWorld, float pixelsPerUnit);
    void Quad(const Vec3 corners[4], const Vec2 uv[4], const Vec2 fill[4], const Color& color, float fillMethod,
              float fillAmount, float mode, GLuint texture);
    void Flush();
    void Begin(const Mat4& viewProjection, RenderStats& stats);

    TextureCache& textures_;
    GlyphAtlas atlas_;
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Item> items_;
    int sequence_ = 0;
    std::vector<Vertex> vertices_;
    GLuint batchTexture_ = 0;
    RenderStats* stats_ = nullptr;
};

} // namespace eng
