#pragma once
// A list of rendering commands recorded by a render pass and run by the render context. Buffers
// come from a pool: take one, record, execute, give it back.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/RenderTarget.h"

namespace eng {

class Material;

struct GetTemporaryRTCommand {
    int nameId;
    RenderTextureDescriptor descriptor;
    FilterMode filter;
};

struct ReleaseTemporaryRTCommand {
    int nameId;
};

// A full-screen copy from source into destination; through the material's shader pass when there
// is a material (the source is bound as its main texture), a plain copy otherwise.
struct BlitCommand {
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    const Material* material; // must outlive the execution of the buffer
    int pass;                 // -1: every pass of the shader
};

using RenderCommand = std::variant<GetTemporaryRTCommand, ReleaseTemporaryRTCommand, BlitCommand>;

class CommandBuffer {
public:
    std::string name;

    // A target that lives until released or until the camera has finished rendering.
    void GetTemporaryRT(int nameId, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    void ReleaseTemporaryRT(int nameId);
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination);
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination, const Material* material,
              int pass = -1);
    void Clear() { commands_.clear(); }

    const std::vector<RenderCommand>& Commands() const { return commands_; }

private:
    std::vector<RenderCommand> commands_;
};

// Reuses buffers between passes and frames so that recording allocates nothing once warm.
class CommandBufferPool {
public:
    // An empty buffer with the given name.
    static CommandBuffer* Get(const std::string& name = "");
    // Clears the buffer and keeps it for the next Get; a buffer the pool did not hand out is ignored.
    static void Release(CommandBuffer* buffer);

private:
    struct Pool {
        std::vector<std::unique_ptr<CommandBuffer>> all;
        std::vector<CommandBuffer*> free;
    };
    static Pool& Instance();
};

} // namespace eng
