/*
 * Uploads a mesh and draws it through a vertex array object, which remembers the attribute layout
 * and index buffer so that Draw only has to bind it.
 */
#include "client/gl/GpuMesh.h"

#include <cstddef>

#include "client/gl/VertexAttribute.h"

namespace hb::client {

GpuMesh::~GpuMesh() {
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshData& data) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ebo_);
  // This binding is stored in the bound vertex array, so it must come after glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  // Slots 0 to 3 must match the shader's input locations; each call refers to the buffer now bound
  // to GL_ARRAY_BUFFER.
  FloatAttribute<MeshVertex>(0, 3, offsetof(MeshVertex, position));
  FloatAttribute<MeshVertex>(1, 3, offsetof(MeshVertex, normal));
  FloatAttribute<MeshVertex>(2, 2, offsetof(MeshVertex, uv));
  FloatAttribute<MeshVertex>(3, 1, offsetof(MeshVertex, capsuleSide));
  glBindVertexArray(0);
  count_ = static_cast<GLsizei>(data.indices.size());
}

void GpuMesh::Draw() const {
  glBindVertexArray(vao_);
  // The index type must match the uint16_t indices uploaded.
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace hb::client
