#pragma once
// Reads what a World shows into a RenderScene: the enabled camera with the highest depth, every
// enabled MeshRenderer, Light and LightBeam on an active object, Outline markers (applied to the
// meshes of their object and its children) and the scene's render settings (fog, ambient, sky).
#include "client/render/RenderScene.h"

namespace hb {
class World;
class Camera;
}  // namespace hb

namespace hb::client {

/// The camera that renders the world, or null (then only the interface is drawn).
Camera* ActiveCamera(World& world);
/// Without a camera the scene has no meshes and clears to the sky colour.
RenderScene CollectScene(World& world);

}  // namespace hb::client
