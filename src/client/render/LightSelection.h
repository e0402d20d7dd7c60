#pragma once
// Forward shading picks, for each mesh, the lights that can reach it, brightest first.
#include <functional>
#include <vector>

#include "client/render/RenderScene.h"

namespace hb::client {

inline constexpr int kMaxFrameLights = 64;
inline constexpr int kMaxLightsPerDraw = 16;

/// Distance from a point to a mesh's unit cube placed by `box` (0 inside), or -1 when the box is
/// sheared and the distance is not worked out.
float BoxDistance(const Mat4& box, Vec3 p);

/// How strongly a light may reach a sphere (centre, radius) around a mesh: 0 when it cannot (out of
/// range or, for a spot light, outside its cone), otherwise higher for nearer and brighter lights.
/// With the mesh's `box` (its unit cube to world), lights whose range ends short of the box itself
/// are left out too: long flat walls and floors get far fewer lights than their spheres would.
float LightInfluence(const LightItem& light, Vec3 centre, float radius, const Mat4* box = nullptr);

/// Indices into `lights` of up to `maxCount` lights that reach the sphere (and `box`, if given),
/// strongest first.
/// `reaches`, when given, rules out further lights by index (a wall between the light and the mesh);
/// it is asked only about lights that are in range.
std::vector<int> SelectLights(const std::vector<LightItem>& lights, Vec3 centre, float radius, int maxCount,
                              const Mat4* box = nullptr, const std::function<bool(int)>& reaches = {});

/// The frame's lights, at most kMaxFrameLights: those that reach nearest the camera first.
std::vector<LightItem> FrameLights(const std::vector<LightItem>& lights, Vec3 camera);

}  // namespace hb::client
