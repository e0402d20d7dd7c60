#pragma once
// A mesh in GPU buffers: the vertex layout of MeshVertex, drawn as indexed triangles.
#include <epoxy/gl.h>

#include "client/render/PrimitiveMesh.h"

namespace hb::client {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& data);
  void Draw() const;

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace hb::client
