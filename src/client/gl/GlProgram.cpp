/*
 * Builds a GL program from two shader bodies and looks up its uniforms by name. Build compiles
 * both stages, links them and stores the id only when all of it worked; Location then asks the
 * driver once per name. The GL context must be current, also when a built program is destroyed.
 */
#include "client/gl/GlProgram.h"

#include <vector>

namespace hb::client {

namespace {
constexpr const char* kVersion = "#version 330 core\n";

GLuint Compile(GLenum kind, const char* defines, const char* body, std::string* error) {
  GLuint s = glCreateShader(kind);
  // GLSL wants the version line first, so the defines go between it and the body.
  const char* parts[] = {kVersion, defines, body};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  GLint len = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  // The extra byte keeps the log terminated even when its length is 0.
  std::vector<char> log(static_cast<size_t>(len) + 1);
  glGetShaderInfoLog(s, len, nullptr, log.data());
  if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  glDeleteShader(s);
  return 0;
}
}  // namespace

bool GlProgram::Build(const char* vertexBody, const char* fragmentBody, std::string* error, const std::string& defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, defines.c_str(), vertexBody, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, defines.c_str(), fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders live on until the program is deleted, so they can be released here whatever
  // the link result.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetProgramInfoLog(p, len, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// A missing uniform is cached as -1, which the glUniform calls ignore. Call this only after Build,
// or an early -1 sticks.
GLint GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace hb::client
