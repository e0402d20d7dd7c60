#include "client/render/LightSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace hb::client {

float LightInfluence(const LightItem& light, Vec3 centre, float radius) {
  float strength = std::max(light.color.r, std::max(light.color.g, light.color.b)) * light.intensity;
  if (strength <= 0) return 0;
  if (light.type == Light::Type::Directional) return strength * 1000;  // reaches everything
  Vec3 toCentre = centre - light.position;
  float d = toCentre.Magnitude();
  if (d - radius >= light.range) return 0;
  if (light.type == Light::Type::Spot && d > radius) {
    // The sphere is outside the cone when its angular size cannot bridge the gap to the cone.
    float angleToCentre = Angle(light.direction, toCentre);
    float sphereAngle = std::asin(Clamp(radius / d, 0.0f, 1.0f)) * kRad2Deg;
    if (angleToCentre - sphereAngle > light.spotAngle * 0.5f) return 0;
  }
  float nearest = std::max(0.0f, d - radius);
  return strength * (1 - nearest / light.range) + 1e-4f;
}

std::vector<int> SelectLights(const std::vector<LightItem>& lights, Vec3 centre, float radius, int maxCount) {
  std::vector<std::pair<float, int>> scored;
  for (size_t i = 0; i < lights.size(); ++i)
    if (float s = LightInfluence(lights[i], centre, radius); s > 0) scored.push_back({s, static_cast<int>(i)});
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
    float gap = l.type == Light::Type::Directional ? -1e9f : Distance(l.position, camera) - l.range;
    byReach.push_back({gap, &l});
  }
  std::stable_sort(byReach.begin(), byReach.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<LightItem> out;
  for (int i = 0; i < kMaxFrameLights; ++i) out.push_back(*byReach[static_cast<size_t>(i)].second);
  return out;
}

}  // namespace hb::client
