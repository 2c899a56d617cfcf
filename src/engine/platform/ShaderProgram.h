#pragma once

#include <string>

#include "engine/platform/GlApi.h"

namespace engine::platform {

// A linked GLSL program. Throws std::runtime_error with the compiler's log
// when a stage does not compile or the program does not link. Needs a
// current GL context for its whole life; not copyable.
class ShaderProgram {
public:
    ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    // -1 when the program has no such uniform (GL ignores writes to -1).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint name() const { return program_; }

private:
    GLuint program_ = 0;
};

} // namespace engine::platform
