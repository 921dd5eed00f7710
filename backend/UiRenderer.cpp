/*
 * Collects the active graphics under a scene's canvases once per frame, then turns them into
 * textured triangles for the screen or for a camera. Init comes first; BeginFrame fills items_
 * with raw pointers, which DrawWorld and DrawOverlay read, so the scene's objects must outlive
 * those calls. Each draw call selects and sorts its items, sets GL state through Begin, and sends
 * every element through AddGraphic to Quad. Quad gathers vertices as long as the texture stays the
 * same, and Flush draws them, so paint order is kept across texture changes.
 */
#include "backend/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/ext/matrix_clip_space.hpp>

#include "backend/Shaders.h"
#include "backend/TextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// The mode travels with each vertex instead of in a uniform, so changing it needs no flush of its
// own.
constexpr float kModeColor = 0, kModeGlyph = 1;

// One decoded character with the colour of its run. Flattening the runs lets a word or a line
// cross run borders during layout.
struct Char {
    char32_t code;
    Color color;
};

struct Line {
    size_t begin, end; // [begin, end) of the characters
    float width;       // pixels, trailing spaces left out
};

} // namespace

UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool UiRenderer::Init(const std::string& fontPath) {
    if (!program_.Build("UI", shaders::kUiVertex, shaders::kUiFragment)) return false;
    atlas_.Init(fontPath);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The vertex array records the buffer bound at this moment, so buffer_ has to be bound before
    // these calls. The sizes 3 + 2 + 4 + 4 + 1 cover the 14 floats of Vertex; a field added or
    // moved there needs the matching change here and in the shader.
    auto attribute = [](GLuint index, int size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 4, offsetof(Vertex, fillX));
    attribute(4, 1, offsetof(Vertex, mode));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::BeginFrame(Scene& scene) {
    items_.clear();
    sequence_ = 0;
    atlas_.BeginFrame();
    for (GameObject* root : scene.RootObjects()) Visit(root, nullptr, 0);
}

// Walks depth first, parents before children, so items_ ends up in hierarchy order. An inactive
// object ends the walk for its whole subtree. Graphics with no canvas above them or on their own
// object are not collected.
void UiRenderer::Visit(GameObject* object, Canvas* root, int order) {
    if (object->IsDestroyed() || !object->ActiveInHierarchy()) return;
    if (Canvas* canvas = object->GetComponent<Canvas>()) {
        // A switched-off canvas hides everything on it.
        if (!canvas->Enabled()) return;
        // The outermost canvas stays the root, which decides between overlay and world, and the
        // layer. A nested canvas changes only the order of what lies on and below it.
        if (!root) root = canvas;
        order = canvas->EffectiveSortingOrder();
    }
    if (root)
        for (Graphic* graphic : object->GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled()) items_.push_back({graphic, root, order, sequence_++});
    for (Transform* child : object->GetTransform().Children()) Visit(child->GetGameObject(), root, order);
}

// Leaves depth writes off, so each caller turns them on again after its last Flush. The stats
// pointer is kept for the flushes that follow.
void UiRenderer::Begin(const Mat4& viewProjection, RenderStats& stats) {
    stats_ = &stats;
    program_.Use();
    program_.SetMat4("uViewProjection", viewProjection);
    program_.SetInt("uTexture", 0);
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that the target keeps its coverage: alpha 0.5 over an
    // opaque 1 gives 0.5 + 1 * 0.5 = 1, where SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
}

void UiRenderer::Flush() {
    // With nothing gathered there is no draw and no count, so the first texture change of a pass
    // costs nothing.
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats_->drawCalls;
    ++stats_->uiDrawCalls;
    vertices_.clear();
}

void UiRenderer::DrawOverlay(int width, int height, RenderStats& stats) {
    std::vector<const Item*> overlay;
    for (const Item& item : items_)
        if (item.root->IsOverlay()) overlay.push_back(&item);
    if (overlay.empty()) return;
    // The sort must be stable: items of equal order keep their hierarchy order, and later ones
    // paint on top.
    std::stable_sort(overlay.begin(), overlay.end(), [](const Item* a, const Item* b) { return a->order < b->order; });

    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    // One unit is one pixel, with the origin at the bottom-left. The wide depth range keeps
    // elements that are tilted or moved along z from being clipped.
    Begin(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1e4f, 1e4f), stats);
    for (const Item* item : overlay) {
        RectTransform* rect = item->graphic->Rect();
        if (!rect) continue;
        Mat4 toScreen = rect->LocalToWorld();
        // The length of the matrix's x axis is the scale: at a scale of 2, one canvas unit covers
        // 2 pixels.
        AddGraphic(*item->graphic, toScreen, glm::length(Vec3(toScreen[0])));
    }
    Flush();
    // A depth clear obeys this mask too, so leaving it off would spoil later passes.
    glDepthMask(GL_TRUE);
}

void UiRenderer::DrawWorld(const CameraView& view, RenderStats& stats, bool overScene) {
    const Camera& camera = *view.camera;
    struct Placed {
        const Item* item;
        float distance;
    };
    std::vector<Placed> world;
    for (const Item& item : items_) {
        if (item.root->IsOverlay() || item.root->drawOverScene != overScene ||
            !camera.Sees(item.root->GetGameObject()->layer))
            continue;
        // Measured from the root canvas and along the view direction, so all items of one canvas
        // share one distance and the sort below stays consistent.
        Vec3 toCanvas = item.root->GetTransform()->Position() - camera.GetTransform()->Position();
        world.push_back({&item, glm::dot(toCanvas, camera.GetTransform()->Forward())});
    }
    if (world.empty()) return;
    // By sorting order, then the farther canvas first; one canvas never interleaves with another.
    std::stable_sort(world.begin(), world.end(), [](const Placed& a, const Placed& b) {
        if (a.item->order != b.item->order) return a.item->order < b.item->order;
        if (a.item->root != b.item->root) return a.distance > b.distance;
        return false;
    });

    if (overScene) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        // Canvases test against the scene's depth but write none, so their elements never hide
        // each other by depth; paint order alone decides. LEQUAL also lets through fragments at
        // exactly the stored depth.
        glDepthFunc(GL_LEQUAL);
    }
    Begin(view.projection * view.view, stats);
    for (const Placed& placed : world) {
        RectTransform* rect = placed.item->graphic->Rect();
        if (!rect) continue;
        Mat4 toWorld = rect->LocalToWorld();
        float worldPerUnit = glm::length(Vec3(toWorld[0]));
        // The near plane is the lower bound, so an element beside or behind the camera does not
        // ask for the pixel size at a zero or negative distance.
        float distance = std::max(glm::dot(Vec3(toWorld[3]) - camera.GetTransform()->Position(),
                                           camera.GetTransform()->Forward()),
                                  camera.nearClipPlane);
        float pixelWorld = camera.PixelWorldSize(distance);
        // World size of a unit over world size of a pixel: 0.01 / 0.005 gives 2 pixels per unit.
        // Without a usable pixel size, text is rasterized at its nominal font size.
        AddGraphic(*placed.item->graphic, toWorld, pixelWorld > 0 ? worldPerUnit / pixelWorld : 1.0f);
    }
    Flush();
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// Only text needs the pixel scale, to choose its glyph size. A graphic that is neither an image
// nor a text draws nothing.
void UiRenderer::AddGraphic(Graphic& graphic, const Mat4& toWorld, float pixelsPerUnit) {
    if (auto* image = dynamic_cast<Image*>(&graphic)) AddImage(*image, toWorld);
    if (auto* text = dynamic_cast<Text*>(&graphic)) AddText(*text, toWorld, pixelsPerUnit);
}

// Corners go around the edge, with uv and fill in the same order; the quad is split along the
// diagonal from corner 0 to corner 2.
void UiRenderer::Quad(const Vec3 corners[4], const Vec2 uv[4], const Vec2 fill[4], const Color& c, float fillMethod,
                      float fillAmount, float mode, GLuint texture) {
    if (texture != batchTexture_) {
        // Flush binds batchTexture_, so the gathered vertices have to go out before it changes.
        Flush();
        batchTexture_ = texture;
    }
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({corners[i].x, corners[i].y, corners[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a, fill[i].x,
                             fill[i].y, fillMethod, fillAmount, mode});
}

void UiRenderer::AddImage(Image& image, const Mat4& toWorld) {
    Color color = image.DrawColor();
    if (color.a <= 0) return;
    Rect r = image.Rect()->GetRect();
    // Bottom-left, top-left, top-right, bottom-right: the uv and fill tables below follow this
    // order.
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    Vec3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = Vec3(toWorld * Vec4(local[i], 0, 1));
    // Sprite rows run from the top.
    const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const Vec2 fill[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    GLuint texture = textures_.Get(image.sprite);
    // A sliced image without a texture falls through and is drawn as one plain quad.
    if (image.type == ImageType::Sliced && texture) {
        AddSlicedImage(image, toWorld, color, texture);
        return;
    }
    // 0 means uncut, so the fill methods are shifted by one: a fillMethod of value 0 is sent as 1.
    float method = image.type == ImageType::Filled ? 1.0f + static_cast<float>(image.fillMethod) : 0.0f;
    Quad(corners, uv, fill, color, method, image.FillAmount(), kModeColor, texture ? texture : textures_.White());
}

// Cuts the rectangle into a 3 x 3 grid at the sprite's border. Corners keep their size, edges
// stretch along one axis and the centre along both.
void UiRenderer::AddSlicedImage(Image& image, const Mat4& toWorld, const Color& color, GLuint texture) {
    const Sprite* sprite = Resources::Load<Sprite>(image.sprite); // there: it has a texture
    const Rect r = image.Rect()->GetRect();
    // The border is in sprite pixels: 20 pixels at 2 pixels per unit make 10 canvas units. A value
    // of 0 or less counts as 1, which avoids a division by zero.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1;
    const Vec4 b = sprite->border / ppu; // left, bottom, right, top in canvas units
    // A rectangle smaller than the border squeezes the border, keeping its proportions.
    const float fitX = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1;
    const float fitY = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1;
    // With borders of 10 and 10 in a width of 10, fitX is 0.5 and the columns from r.x = 0 are 0,
    // 5, 5, 10: the middle one is empty and is skipped below.
    const float xs[4] = {r.x, r.x + b.x * fitX, r.x + r.width - b.z * fitX, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y * fitY, r.y + r.height - b.w * fitY, r.y + r.height};
    const float w = static_cast<float>(sprite->size.x), h = static_cast<float>(sprite->size.y);
    // Sprite rows run from the top: v = 1 is the bottom edge.
    const float us[4] = {0, sprite->border.x / w, 1 - sprite->border.z / w, 1};
    // Texture cuts use the unsqueezed border: for a height of 64 and a bottom border of 16, the
    // second v is 1 - 16 / 64 = 0.75.
    const float vs[4] = {1, 1 - sprite->border.y / h, sprite->border.w / h, 0};
    const Vec2 fill[4] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Vec2 local[4] = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
            const Vec2 uv[4] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            Vec3 corners[4];
            for (int k = 0; k < 4; ++k) corners[k] = Vec3(toWorld * Vec4(local[k], 0, 1));
            Quad(corners, uv, fill, color, 0, 1, kModeColor, texture);
        }
}

// Flattens the runs, breaks them into lines measured in glyph pixels, then places each glyph in
// canvas units and transforms its corners.
void UiRenderer::AddText(Text& text, const Mat4& toWorld, float pixelsPerUnit) {
    if (!atlas_.Ready() || text.fontSize <= 0) return;
    std::vector<Char> chars;
    for (const TextRun& run : text.Runs())
        for (char32_t code : DecodeUtf8(run.text)) chars.push_back({code, run.color});
    if (chars.empty()) return;

    // Glyphs are rasterized at the size they have on screen: font size 20 at 1.5 pixels per unit
    // takes 30-pixel glyphs, each pixel 20 / 30 of a unit. Past the limit of 256 the quads still
    // get their full size and the glyphs are stretched.
    int pixels = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit)), 1, 256);
    float unitsPerPixel = static_cast<float>(text.fontSize) / static_cast<float>(pixels);
    GlyphAtlas::Metrics metrics = atlas_.MetricsAt(pixels);
    Rect r = text.Rect()->GetRect();
    // The width limit is turned into glyph pixels, so advances can be summed and compared without
    // conversion.
    float limit = r.width / unitsPerPixel;

    auto advance = [&](char32_t code) {
        const GlyphAtlas::Glyph* g = code == U'\n' ? nullptr : atlas_.Get(code, pixels);
        return g ? g->advance : 0.0f;
    };
    auto measure = [&](size_t begin, size_t end) {
        while (end > begin && chars[end - 1].code == U' ') --end;
        float w = 0;
        for (size_t i = begin; i < end; ++i) w += advance(chars[i].code);
        return w;
    };

    // Words wrap at spaces; a word longer than the line runs over.
    std::vector<Line> lines;
    // lastSpace is the latest place where the current line may break; npos means there is none
    // yet.
    size_t begin = 0, lastSpace = std::u32string::npos;
    float width = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t code = chars[i].code;
        if (code == U'\n') {
            lines.push_back({begin, i, measure(begin, i)});
            begin = i + 1;
            width = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        float a = advance(code);
        // With a limit of 50 and advances of 10, "abc def" reaches 60 at the e: the line [0, 3) is
        // closed, begin becomes 4, and width restarts at 10 for the d already passed. A space
        // never causes a break, so spaces may hang over the edge.
        if (code != U' ' && width + a > limit && lastSpace != std::u32string::npos && lastSpace >= begin) {
            lines.push_back({begin, lastSpace, measure(begin, lastSpace)});
            begin = lastSpace + 1;
            width = measure(begin, i);
            lastSpace = std::u32string::npos;
        }
        if (code == U' ') lastSpace = i;
        width += a;
    }
    // The last line is added even when empty, so a final newline adds a line to the block's
    // height.
    lines.push_back({begin, chars.size(), measure(begin, chars.size())});

    const int anchor = static_cast<int>(text.alignment);
    // An alignment of 5 gives row 1 and column 2: middle right.
    const int row = anchor / 3, column = anchor % 3; // row 0 upper, column 0 left
    float lineHeight = metrics.lineHeight * unitsPerPixel;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    // For r.y = 0, a height of 100 and a block of 40, top is 100, 70 or 40. A block taller than
    // the rectangle runs over its bottom, both ends or its top.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + blockHeight) * 0.5f : r.y + blockHeight;

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float lineWidth = line.width * unitsPerPixel;
        float pen = column == 0 ? r.x : column == 1 ? r.x + (r.width - lineWidth) * 0.5f : r.x + r.width - lineWidth;
        // y points up, so the first baseline lies one ascender below the top and each further line
        // one line height lower.
        float baseline = top - metrics.ascender * unitsPerPixel - lineHeight * static_cast<float>(l);
        for (size_t i = line.begin; i < line.end; ++i) {
            const GlyphAtlas::Glyph* g = atlas_.Get(chars[i].code, pixels);
            if (!g) continue;
            // Glyphs without a bitmap and fully transparent characters add no quad, but the pen
            // still moves past them.
            if (g->width > 0 && g->height > 0 && chars[i].color.a > 0) {
                float x0 = pen + static_cast<float>(g->left) * unitsPerPixel;
                float x1 = x0 + static_cast<float>(g->width) * unitsPerPixel;
                float y1 = baseline + static_cast<float>(g->top) * unitsPerPixel;
                float y0 = y1 - static_cast<float>(g->height) * unitsPerPixel;
                const Vec2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
                Vec3 corners[4];
                for (int k = 0; k < 4; ++k) corners[k] = Vec3(toWorld * Vec4(local[k], 0, 1));
                // v0 is the glyph's top edge, so the two lower corners take v1.
                const Vec2 uv[4] = {{g->u0, g->v1}, {g->u0, g->v0}, {g->u1, g->v0}, {g->u1, g->v1}};
                const Vec2 fill[4] = {};
                Quad(corners, uv, fill, chars[i].color, 0, 1, kModeGlyph, atlas_.Texture());
            }
            pen += g->advance * unitsPerPixel;
        }
    }
}

} // namespace eng
