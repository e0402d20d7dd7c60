#pragma once
// Float vertex attributes of an interleaved vertex record, for the vertex array bound now.
#include <epoxy/gl.h>

#include <cstddef>

namespace hb::client {

/// Attribute `index` reads `size` floats at byte `offset` of each `Vertex`.
template <typename Vertex>
void FloatAttribute(GLuint index, GLint size, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace hb::client
