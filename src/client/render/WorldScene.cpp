/*
 * Flattens a World into a RenderScene, one pass per component type. The environment is filled
 * before the camera check, so a world without a camera still returns its clear colour. Meshes must
 * be gathered before outlines, which only mark draws already in the list.
 */
#include "client/render/WorldScene.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/World.h"

namespace hb::client {

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Camera* ActiveCamera(World& world) {
  Camera* best = nullptr;
  // The strict comparison keeps the first camera found when depths are equal.
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->enabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

RenderScene CollectScene(World& world) {
  RenderScene scene;
  const RenderSettings& rs = world.scenes().renderSettings();
  scene.environment = {rs.ambientLight, rs.fog, rs.fogColor, rs.fogDensity, rs.skyColor};
  Camera* cam = ActiveCamera(world);
  if (!cam) return scene;
  scene.occluders = content::OccluderGrid::Of(world);
  scene.camera = {cam->transform().position(), cam->transform().rotation(), cam->fieldOfView, cam->nearClip, cam->farClip};
  // A camera's own background wins over the scene's sky once it is set to something but black.
  if (!(cam->background == Color::Black()))
    scene.environment.clearColor = {cam->background.r, cam->background.g, cam->background.b};

  // Maps a renderer to an index, not a pointer, because push_back may move the draws.
  std::unordered_map<const MeshRenderer*, size_t> drawOf;
  for (MeshRenderer* m : world.FindObjectsOfType<MeshRenderer>()) {
    if (!m->enabled()) continue;
    const Transform& t = m->transform();
    DrawItem d;
    d.primitive = m->primitive;
    // The renderer's own centre and size apply first, inside the object's space, then the object's
    // transform.
    d.model = t.localToWorldMatrix() * Mat4::TRS(m->center, Quat::Identity(), m->size);
    // A mirrored object has a negative scale, but its pattern extent must stay positive.
    d.extent = Abs(Scale(t.lossyScale(), m->size));
    d.color = m->color;
    d.emission = m->emission;
    d.pattern = m->pattern;
    d.patternScale = m->patternScale;
    drawOf[m] = scene.draws.size();
    scene.draws.push_back(d);
  }
  for (Outline* o : world.FindObjectsOfType<Outline>()) {
    if (!o->enabled()) continue;
    for (MeshRenderer* m : o->gameObject().GetComponentsInChildren<MeshRenderer>()) {
      auto it = drawOf.find(m);
      // Disabled renderers were never added, so an outline passes over them. If two outlines reach
      // one mesh, the later one overwrites the earlier.
      if (it == drawOf.end()) continue;
      scene.draws[it->second].outlineWidth = o->width;
      scene.draws[it->second].outlineColor = o->color;
    }
  }
  for (Light* l : world.FindObjectsOfType<Light>()) {
    if (!l->enabled()) continue;
    scene.lights.push_back({l->type, l->transform().position(), l->transform().forward(), l->color, l->intensity,
                            l->range, l->spotAngle});
  }
  for (LightBeam* b : world.FindObjectsOfType<LightBeam>()) {
    if (!b->enabled()) continue;
    scene.beams.push_back({b->transform().position(), b->transform().rotation(), b->length, b->angle, b->intensity, b->color});
  }
  return scene;
}

}  // namespace hb::client
