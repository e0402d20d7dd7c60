#pragma once
// Forward shading picks, for each mesh, the lights that can reach it, brightest first.
#include <vector>

#include "client/render/RenderScene.h"

namespace hb::client {

inline constexpr int kMaxFrameLights = 64;
inline constexpr int kMaxLightsPerDraw = 16;

/// How strongly a light may reach a sphere (centre, radius): 0 when it cannot (out of range or,
/// for a spot light, outside its cone), otherwise higher for nearer and brighter lights.
float LightInfluence(const LightItem& light, Vec3 centre, float radius);

/// Indices into `lights` of up to `maxCount` lights that reach the sphere, strongest first.
std::vector<int> SelectLights(const std::vector<LightItem>& lights, Vec3 centre, float radius, int maxCount);

/// The frame's lights, at most kMaxFrameLights: those that reach nearest the camera first.
std::vector<LightItem> FrameLights(const std::vector<LightItem>& lights, Vec3 camera);

}  // namespace hb::client
