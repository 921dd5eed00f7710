#pragma once
// A linked GLSL program and the table of its uniforms, so that material properties can be set by
// name without asking GL every frame. Sources are written for GLSL 330 and GLSL ES 300 alike; the
// version line and the precision lines are put in front here.
#include "backend/GlApi.h"

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace eng {

class PropertySet;

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; on failure logs the compiler's words under `name` and stays invalid.
    bool Build(const std::string& name, const std::string& vertex, const std::string& fragment,
               const std::string& defines = "");
    void Use() const { glUseProgram(id_); }

    // -1 when the program has no such uniform (or the compiler dropped it).
    GLint Location(const char* name) const;
    void SetFloat(const char* name, float v) const;
    void SetInt(const char* name, int v) const;
    void SetVec2(const char* name, const Vec2& v) const;
    void SetVec3(const char* name, const Vec3& v) const;
    void SetVec4(const char* name, const Vec4& v) const;
    void SetMat4(const char* name, const Mat4& m) const;

    // Every float and vector property whose name matches a uniform of the same kind. Textures are
    // left to the caller, who knows which units are free.
    void SetProperties(const PropertySet& properties) const;

    // Desktop GL or GLES: picked once the context exists.
    static void SetEs(bool es) { es_ = es; }
    static bool IsEs() { return es_; }

private:
    struct Uniform {
        GLint location;
        GLenum type;
    };
    GLuint id_ = 0;
    std::unordered_map<std::string, Uniform> uniforms_;
    static inline bool es_ = false;
};

} // namespace eng
