/*
 * Scores how strongly lights may reach a mesh and keeps the best ones. FrameLights cuts the
 * scene's lights to the frame's limit; SelectLights then ranks such a list for one mesh through
 * LightInfluence, which uses BoxDistance to drop lights that end short of the mesh's box. Both
 * sorts are stable, so ties keep their input order.
 */
#include "client/render/LightSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace hb::client {

float BoxDistance(const Mat4& box, Vec3 p) {
  // The first three columns are the box's axes, as long as its full sides; the fourth is its
  // centre.
  Vec3 axes[3] = {{box.at(0, 0), box.at(1, 0), box.at(2, 0)}, {box.at(0, 1), box.at(1, 1), box.at(2, 1)},
                  {box.at(0, 2), box.at(1, 2), box.at(2, 2)}};
  Vec3 offset = p - Vec3{box.at(0, 3), box.at(1, 3), box.at(2, 3)};
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(Dot(axes[i], axes[j])) > 1e-3f * axes[i].Magnitude() * axes[j].Magnitude()) return -1;
  // Along perpendicular axes the nearest point clamps each coordinate to the box's half size.
  float gap2 = 0;
  for (const Vec3& axis : axes) {
    float len = axis.Magnitude();
    // A flattened axis has no direction to measure along; skipping it can make the distance too
    // short but not too long.
    if (len < 1e-12f) continue;
    // With a side of 4 and an offset of 5 along it, 5 - 2 = 3 lies outside.
    float outside = std::fabs(Dot(offset, axis) / len) - 0.5f * len;
    if (outside > 0) gap2 += outside * outside;
  }
  return std::sqrt(gap2);
}

float LightInfluence(const LightItem& light, Vec3 centre, float radius, const Mat4* box) {
  float strength = std::max(light.color.r, std::max(light.color.g, light.color.b)) * light.intensity;
  if (strength <= 0) return 0;
  if (light.type == Light::Type::Directional) return strength * 1000;  // reaches everything
  Vec3 toCentre = centre - light.position;
  float d = toCentre.Magnitude();
  if (d - radius >= light.range) return 0;
  float boxGap = box ? BoxDistance(*box, light.position) : -1;
  if (boxGap >= light.range) return 0;
  if (light.type == Light::Type::Spot && d > radius) {
    // The sphere is outside the cone when its angular size cannot bridge the gap to the cone.
    float angleToCentre = Angle(light.direction, toCentre);
    // A radius of 1 at distance 2 spans asin(0.5) = 30 degrees, so a 60 degree cone still counts
    // up to 60 degrees off its axis.
    float sphereAngle = std::asin(Clamp(radius / d, 0.0f, 1.0f)) * kRad2Deg;
    if (angleToCentre - sphereAngle > light.spotAngle * 0.5f) return 0;
  }
  // A gap of -1 (no box, or a sheared one) loses to the 0 here. Strength 2, range 10 and nearest 5
  // score 1.0001.
  float nearest = std::max({0.0f, d - radius, boxGap});
  return strength * (1 - nearest / light.range) + 1e-4f;
}

std::vector<int> SelectLights(const std::vector<LightItem>& lights, Vec3 centre, float radius, int maxCount, const Mat4* box,
                              const std::function<bool(int)>& reaches) {
  std::vector<std::pair<float, int>> scored;
  for (size_t i = 0; i < lights.size(); ++i)
    if (float s = LightInfluence(lights[i], centre, radius, box); s > 0 && (!reaches || reaches(static_cast<int>(i))))
      scored.push_back({s, static_cast<int>(i)});
  std::stable_sort(scored.begin(), scored.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<int> out;
  for (auto& [score, index] : scored) {
    if (static_cast<int>(out.size()) >= maxCount) break;
    out.push_back(index);
  }
  return out;
}

std::vector<LightItem> FrameLights(const std::vector<LightItem>& lights, Vec3 camera) {
  if (lights.size() <= static_cast<size_t>(kMaxFrameLights)) return lights;
  std::vector<std::pair<float, const LightItem*>> byReach;
  for (const LightItem& l : lights) {
    // A negative gap means the camera is inside the light's range: range 10 at distance 4 gives
    // -6. Directional lights sort ahead of the rest.
    float gap = l.type == Light::Type::Directional ? -1e9f : Distance(l.position, camera) - l.range;
    byReach.push_back({gap, &l});
  }
  std::stable_sort(byReach.begin(), byReach.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<LightItem> out;
  for (int i = 0; i < kMaxFrameLights; ++i) out.push_back(*byReach[static_cast<size_t>(i)].second);
  return out;
}

}  // namespace hb::client
