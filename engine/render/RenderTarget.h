#pragma once
// Names and descriptions of the images a frame is drawn into: the camera's own colour target and
// temporary targets asked for by name (a shader property id) for the length of one camera.
namespace eng {

enum class RenderTextureFormat {
    Default,    // 8 bits per channel
    DefaultHDR, // half floats where the device can draw into them, else 8 bits
};

enum class FilterMode { Point, Bilinear };

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    int depthBufferBits = 0; // 0: no depth buffer
};

enum class BuiltinRenderTextureType { CameraTarget, PropertyName };

// Which image a command reads or writes.
struct RenderTargetIdentifier {
    BuiltinRenderTextureType type = BuiltinRenderTextureType::CameraTarget;
    int nameId = -1; // the temporary target's id when type is PropertyName

    RenderTargetIdentifier(BuiltinRenderTextureType builtin) : type(builtin) {}
    // A temporary target by its id, as the id of "Temp1" names the target made by GetTemporaryRT.
    RenderTargetIdentifier(int propertyId) : type(BuiltinRenderTextureType::PropertyName), nameId(propertyId) {}

    friend bool operator==(const RenderTargetIdentifier&, const RenderTargetIdentifier&) = default;
};

} // namespace eng
