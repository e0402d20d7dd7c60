#include "content/build/OccluderGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace hb::content {

bool OccluderGrid::Opaque(int storey, int col, int row) const {
  if (storey < 0 || storey >= storeys || col < 0 || col >= width || row < 0 || row >= rows) return false;
  return opaque[static_cast<size_t>((storey * rows + row) * width + col)] != 0;
}

namespace {
// The cells a line crosses, one step at a time (a grid traversal), from a point in plan
// coordinates along a direction; the line test and the eye's fan of rays both walk with it.
struct CellWalk {
  int col, row, stepC, stepR;
  float tDeltaC, tDeltaR, tMaxC, tMaxR;

  CellWalk(float c0, float r0, float dc, float dr)
      : col(static_cast<int>(std::floor(c0))), row(static_cast<int>(std::floor(r0))), stepC(dc > 0 ? 1 : -1),
        stepR(dr > 0 ? 1 : -1) {
    const float inf = std::numeric_limits<float>::infinity();
    tDeltaC = dc != 0 ? std::fabs(1 / dc) : inf;
    tDeltaR = dr != 0 ? std::fabs(1 / dr) : inf;
    tMaxC = dc != 0 ? (stepC > 0 ? std::floor(c0) + 1 - c0 : c0 - std::floor(c0)) * tDeltaC : inf;
    tMaxR = dr != 0 ? (stepR > 0 ? std::floor(r0) + 1 - r0 : r0 - std::floor(r0)) * tDeltaR : inf;
  }

  void Step() {
    if (tMaxC < tMaxR) {
      col += stepC;
      tMaxC += tDeltaC;
    } else {
      row += stepR;
      tMaxR += tDeltaR;
    }
  }
};
}  // namespace

// Cell by cell along the line, in plan coordinates (columns east, rows south).
bool OccluderGrid::LineOpen(int storey, float x0, float z0, float x1, float z1) const {
  float c0 = (x0 - originX) / cell, r0 = (originZ - z0) / cell;
  float c1 = (x1 - originX) / cell, r1 = (originZ - z1) / cell;
  const int endCol = static_cast<int>(std::floor(c1)), endRow = static_cast<int>(std::floor(r1));
  CellWalk walk(c0, r0, c1 - c0, r1 - r0);
  for (int guard = 0; guard < 4 * (width + rows); ++guard) {
    if (walk.col == endCol && walk.row == endRow) return true;
    walk.Step();
    if (walk.col == endCol && walk.row == endRow) return true;
    if (Opaque(storey, walk.col, walk.row)) return false;
  }
  return true;
}

namespace {
int StoreyOf(const OccluderGrid& g, float y) { return std::clamp(static_cast<int>(std::floor(y / g.storeyHeight)), 0, g.storeys - 1); }
}  // namespace

bool OccluderGrid::Sees(Vec3 eye, Vec3 boxMin, Vec3 boxMax) const {
  if (width == 0) return true;
  auto storeyOf = [&](float y) { return StoreyOf(*this, y); };
  int se = storeyOf(eye.y);
  int eyeCol = static_cast<int>(std::floor((eye.x - originX) / cell)), eyeRow = static_cast<int>(std::floor((originZ - eye.z) / cell));
  if (Opaque(se, eyeCol, eyeRow)) return true;  // inside a wall: nothing to judge by
  // A box belongs to every storey it reaches into; a floor slab is seen from the storey above too.
  int s0 = storeyOf(boxMin.y + 0.01f), s1 = storeyOf(boxMax.y + 0.01f);
  int other = se < s0 ? s0 : se > s1 ? s1 : se;
  // Samples: the footprint's point nearest the eye, its centre and its corners (pulled a little
  // inwards so they fall inside the footprint's own cells).
  float inset = std::min(0.05f, 0.25f * std::min(boxMax.x - boxMin.x, boxMax.z - boxMin.z));
  float ax = boxMin.x + inset, bx = boxMax.x - inset, az = boxMin.z + inset, bz = boxMax.z - inset;
  if (ax > bx) ax = bx = 0.5f * (boxMin.x + boxMax.x);
  if (az > bz) az = bz = 0.5f * (boxMin.z + boxMax.z);
  const float xs[] = {std::clamp(eye.x, ax, bx), 0.5f * (ax + bx), ax, bx, ax, bx};
  const float zs[] = {std::clamp(eye.z, az, bz), 0.5f * (az + bz), az, az, bz, bz};
  for (int i = 0; i < 6; ++i)
    if (LineOpen(se, eye.x, eye.z, xs[i], zs[i]) && (other == se || LineOpen(other, eye.x, eye.z, xs[i], zs[i]))) return true;
  return false;
}

// A fan of rays from the eye, 0.25 degrees apart, walks each storey's cells: every cell a ray
// enters is seen, and a ray stops in the first blocking cell (which is seen too, as its face is).
// At 0.25 degrees neighbouring rays are under a cell apart for 200 cells, so no doorway is
// stepped over; the fan costs a few rays per cell of the plan's width, not a line per cell.
OccluderGrid::View OccluderGrid::CellsSeenFrom(Vec3 eye) const {
  View v;
  v.eye = eye;
  if (width == 0) return v;
  v.eyeStorey = StoreyOf(*this, eye.y);
  float c0 = (eye.x - originX) / cell, r0 = (originZ - eye.z) / cell;
  int eyeCol = static_cast<int>(std::floor(c0)), eyeRow = static_cast<int>(std::floor(r0));
  if (eyeCol < 0 || eyeCol >= width || eyeRow < 0 || eyeRow >= rows || Opaque(v.eyeStorey, eyeCol, eyeRow)) return v;
  v.judged = true;
  v.seen.assign(opaque.size(), 0);
  constexpr int kRays = 1440;
  for (int s = 0; s < storeys; ++s) {
    uint8_t* seen = &v.seen[static_cast<size_t>(s * rows * width)];
    seen[eyeRow * width + eyeCol] = 1;
    for (int k = 0; k < kRays; ++k) {
      float a = static_cast<float>(k) * (6.2831853f / kRays);
      CellWalk walk(c0, r0, std::cos(a), std::sin(a));
      for (;;) {
        walk.Step();
        const int col = walk.col, row = walk.row;
        if (col < 0 || col >= width || row < 0 || row >= rows) break;
        seen[row * width + col] = 1;
        if (opaque[static_cast<size_t>((s * rows + row) * width + col)]) break;
      }
    }
  }
  return v;
}

bool OccluderGrid::Sees(const View& v, Vec3 boxMin, Vec3 boxMax) const {
  if (!v.judged) return true;
  int s0 = StoreyOf(*this, boxMin.y + 0.01f), s1 = StoreyOf(*this, boxMax.y + 0.01f);
  int other = v.eyeStorey < s0 ? s0 : v.eyeStorey > s1 ? s1 : v.eyeStorey;
  int c0 = static_cast<int>(std::floor((boxMin.x - originX) / cell)), c1 = static_cast<int>(std::floor((boxMax.x - originX) / cell));
  int r0 = static_cast<int>(std::floor((originZ - boxMax.z) / cell)), r1 = static_cast<int>(std::floor((originZ - boxMin.z) / cell));
  if (c0 < 0 || r0 < 0 || c1 >= width || r1 >= rows) return true;
  auto seen = [&](int s, int c, int r) { return v.seen[static_cast<size_t>((s * rows + r) * width + c)] != 0; };
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (seen(v.eyeStorey, c, r) && (other == v.eyeStorey || seen(other, c, r))) return true;
  return false;
}

const OccluderGrid* OccluderGrid::Of(World& w) {
  const OccluderGrid& g = w.Asset<OccluderGrid>();
  return g.width > 0 && g.sceneGeneration == w.scenes().generation() ? &g : nullptr;
}

}  // namespace hb::content
