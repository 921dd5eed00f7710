/*
 * Turns a pair of GLSL sources into a linked program and records the location and type of its
 * active uniforms, so that the setters need a map lookup instead of a question to GL. SetEs has to
 * be called before Build, because the header put before both sources depends on it. The setters
 * write into whichever program is in use, so Use comes before them. An unknown name gives location
 * -1, which GL ignores without an error.
 */
#include "backend/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PropertySet.h"

namespace eng {
namespace {

// The version line must come first in a shader, so the defines follow it. Non-empty defines have
// to end with a line break, or the #line directive would run into the last one. That directive
// restarts the count, so the compiler's line numbers do not include the header.
std::string Header(const std::string& defines) {
    std::string header = GlProgram::IsEs() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                             "precision highp sampler2DShadow;\n"
                                           : "#version 330 core\n";
    return header + defines + "#line 1\n";
}

// Returns 0 on failure, with the shader object already deleted, so the caller has only successful
// shaders to free.
GLuint Compile(const std::string& name, GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const std::string& vertex, const std::string& fragment,
                      const std::string& defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, Header(defines) + vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, Header(defines) + fragment);
    // Both stages are compiled before this test, so errors in both are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("shader '" + name + "' does not link: " + log);
        glDeleteProgram(program);
        return false;
    }
    // Set only after a successful link; a failed build leaves id_ as it was.
    id_ = program;

    GLint count = 0, maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // The extra byte keeps the buffer from being empty when the program has no active uniforms and
    // the longest name is 0.
    std::vector<char> buffer(static_cast<size_t>(maxLength) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), maxLength, &length, &size, &type, buffer.data());
        std::string uniform(buffer.data(), static_cast<size_t>(length));
        // Arrays are listed as "name[0]"; they are set through the plain name.
        if (auto bracket = uniform.find('['); bracket != std::string::npos) uniform.resize(bracket);
        // The type is kept for SetProperties, which compares it with the kind of each property.
        uniforms_[uniform] = {glGetUniformLocation(program, uniform.c_str()), type};
    }
    return true;
}

GLint GlProgram::Location(const char* name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? -1 : it->second.location;
}

void GlProgram::SetFloat(const char* name, float v) const { glUniform1f(Location(name), v); }
void GlProgram::SetInt(const char* name, int v) const { glUniform1i(Location(name), v); }
void GlProgram::SetVec2(const char* name, const Vec2& v) const { glUniform2f(Location(name), v.x, v.y); }
void GlProgram::SetVec3(const char* name, const Vec3& v) const { glUniform3f(Location(name), v.x, v.y, v.z); }
void GlProgram::SetVec4(const char* name, const Vec4& v) const {
    glUniform4f(Location(name), v.x, v.y, v.z, v.w);
}
// No transpose is asked for: glm stores matrices by column, as GL expects them.
void GlProgram::SetMat4(const char* name, const Mat4& m) const {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

// The program must be in use. A property without a uniform, or with one of another type, such as a
// float for a vec4, is skipped and the uniform keeps its earlier value.
void GlProgram::SetProperties(const PropertySet& properties) const {
    for (const ShaderPropertyValue& p : properties.Properties()) {
        auto it = uniforms_.find(PropertyName(p.id));
        if (it == uniforms_.end()) continue;
        const Uniform& u = it->second;
        if (p.kind == PropertyKind::Float && u.type == GL_FLOAT) glUniform1f(u.location, p.value);
        if (p.kind == PropertyKind::Vector && u.type == GL_FLOAT_VEC4)
            glUniform4f(u.location, p.vector.x, p.vector.y, p.vector.z, p.vector.w);
    }
}

} // namespace eng
