#pragma once
// A linked vertex + fragment shader pair with cached uniform locations. Shader bodies are written
// in the subset GLSL 3.30 core and GLSL ES 3.00 share; the version line is added here.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"

namespace hb::client {

class GlProgram {
 public:
  GlProgram() = default;
  /// Compiles and links; on failure `error` holds the driver's log and the program is empty.
  /// `defines` (lines such as "#define PATTERN 2\n") go before both bodies.
  bool Build(const char* vertexBody, const char* fragmentBody, std::string* error, const std::string& defines = "");
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }
  GLint Location(const char* name);
  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, Vec2 v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, Vec3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
  void Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace hb::client
