// What the renderer reads from a World, and the window's refusal without a display.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/platform/Window.h"
#include "client/render/WorldScene.h"
#include "engine/core/World.h"

namespace hb::client {
namespace {

// Builds small worlds by hand and checks the RenderScene that CollectScene makes of them: the
// chosen camera, the draws with their matrices and outlines, the lights, the beams and the
// environment. The fixture holds a World and makes it current for the whole test. The last test
// uses neither; it starts this same binary again as a child without a display and reads from a
// pipe what Window::Open answered.
struct WorldSceneTest : ::testing::Test {
  World w{{.echoLog = false}};
  // Declared after w, so it is entered once the world exists and left before the world is
  // destroyed.
  World::Scope scope{w};
  // The position is local, so with a parent it is subject to the parent's scale and rotation.
  GameObject* Object(const char* name, Vec3 at, Transform* parent = nullptr) {
    GameObject* g = w.CreateObject(name, parent);
    g->transform().SetLocalPosition(at);
    return g;
  }
};

TEST_F(WorldSceneTest, TheDeepestEnabledCameraRenders) {
  EXPECT_EQ(ActiveCamera(w), nullptr);
  EXPECT_TRUE(CollectScene(w).draws.empty()) << "nothing is drawn without a camera";
  auto* a = Object("a", {1, 2, 3})->AddComponent<Camera>();
  auto* b = Object("b", {4, 5, 6})->AddComponent<Camera>();
  b->depth = 2;
  b->fieldOfView = 40;
  EXPECT_EQ(ActiveCamera(w), b);
  RenderScene s = CollectScene(w);
  EXPECT_EQ(s.camera.position, Vec3(4, 5, 6));
  EXPECT_FLOAT_EQ(s.camera.fieldOfView, 40);
  // A disabled component and an inactive object both take a camera out of the choice, so the pick
  // falls back to a and then to none.
  b->SetEnabled(false);
  EXPECT_EQ(ActiveCamera(w), a);
  a->gameObject().SetActive(false);
  EXPECT_EQ(ActiveCamera(w), nullptr);
}

TEST_F(WorldSceneTest, MeshesLightsBeamsOutlinesAndSettingsAreRead) {
  Object("cam", {})->AddComponent<Camera>();
  RenderSettings& rs = w.scenes().renderSettings();
  rs.fog = true;
  rs.fogDensity = 0.3f;
  rs.ambientLight = {0.1f, 0.2f, 0.3f};

  GameObject* body = Object("body", {0, 1, 0});
  body->transform().SetLocalScale({2, 2, 2});
  auto* mesh = body->AddComponent<MeshRenderer>();
  mesh->primitive = Primitive::Capsule;
  mesh->center = {0, 0.5f, 0};
  mesh->size = {0.5f, 1, 0.5f};
  GameObject* hand = Object("hand", {1, 0, 0}, &body->transform());
  hand->AddComponent<MeshRenderer>()->color = Color(1, 0, 0);
  Object("hidden", {})->AddComponent<MeshRenderer>()->SetEnabled(false);
  GameObject* off = Object("off", {});
  off->AddComponent<MeshRenderer>();
  off->SetActive(false);
  auto* outline = body->AddComponent<Outline>();
  outline->width = 5;

  GameObject* torch = Object("torch", {0, 1.5f, 0});
  torch->transform().SetLocalEulerAngles({0, 90, 0});
  auto* spot = torch->AddComponent<Light>();
  spot->type = Light::Type::Spot;
  torch->AddComponent<LightBeam>()->length = 3;

  RenderScene s = CollectScene(w);
  // Only body and hand are drawn; the disabled renderer and the one on an inactive object are left
  // out.
  ASSERT_EQ(s.draws.size(), 2u);
  const DrawItem& d = s.draws[0];
  EXPECT_EQ(d.primitive, Primitive::Capsule);
  // The mesh's own centre and size sit inside the object's transform.
  Vec3 top = d.model.MultiplyPoint({0, 0.5f, 0});
  // The mesh point 0.5 is scaled by the size of 1 and moved by the centre to 1, then doubled by
  // the object's scale and raised by its position: 1 + 1 * 2 = 3.
  EXPECT_NEAR(top.y, 1 + (0.5f + 0.5f) * 2, 1e-5);
  // The extent is the mesh size times the object's scale: 0.5 * 2 = 1 across and 1 * 2 = 2 in
  // height.
  EXPECT_NEAR(d.extent.x, 1, 1e-5);
  EXPECT_NEAR(d.extent.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(d.outlineWidth, 5);
  EXPECT_FLOAT_EQ(s.draws[1].outlineWidth, 5) << "the outline covers the children's meshes";
  // The hand's local x of 1 is doubled by its parent's scale.
  EXPECT_NEAR(s.draws[1].model.MultiplyPoint({}).x, 2, 1e-5);

  ASSERT_EQ(s.lights.size(), 1u);
  // A yaw of 90 degrees turns forward from +z to +x.
  EXPECT_NEAR(s.lights[0].direction.x, 1, 1e-5) << "a spot light shines along its object's forward";
  ASSERT_EQ(s.beams.size(), 1u);
  EXPECT_FLOAT_EQ(s.beams[0].length, 3);
  EXPECT_TRUE(s.environment.fog);
  EXPECT_FLOAT_EQ(s.environment.fogDensity, 0.3f);
  EXPECT_EQ(s.environment.ambient, Vec3(0.1f, 0.2f, 0.3f));

  outline->SetEnabled(false);
  EXPECT_FLOAT_EQ(CollectScene(w).draws[1].outlineWidth, 0);
  torch->SetActive(false);
  EXPECT_TRUE(CollectScene(w).lights.empty());
}

// Plays two parts. The normal run starts the child with HB_WINDOW_PROBE set; the child finds the
// variable, tries to open a window, prints the outcome and leaves.
TEST(WindowWithoutDisplay, RefusesWithAMessageNamingXvfbRun) {
  if (std::getenv("HB_WINDOW_PROBE")) {
    // The child: a fresh process without a display.
    std::string error;
    auto w = Window::Open({}, &error);
    std::printf("%s%s\n", w ? "opened:" : "refused:", error.c_str());
    // _exit does not flush stdio buffers, so without this the line could be lost on its way into
    // the pipe. _exit also keeps the child from going on with the rest of gtest.
    std::fflush(stdout);
    _exit(0);
  }
  std::vector<std::string> env;
  // Copies the environment without the display variables. The compared length includes the equals
  // sign, so a longer name that merely starts alike is kept.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 &&
        std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0)
      env.push_back(*e);
  env.push_back("HB_WINDOW_PROBE=1");
  env.push_back("SDL_VIDEODRIVER=x11");
  // Holds pointers into the strings of env, so env must be complete by now and stay unchanged
  // until the spawn. The list has to end with a null pointer.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // On Linux this link leads to the running test binary, and the filter limits the child to this
  // one test.
  std::string self = "/proc/self/exe", filter = "--gtest_filter=WindowWithoutDisplay.RefusesWithAMessageNamingXvfbRun";
  char* argv[] = {self.data(), filter.data(), nullptr};
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the write end of the pipe, and its copy of the read end is
  // closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its own write end, or the read loop would never see the end of the
  // data.
  close(fds[1]);
  std::string got;
  char buf[512];
  // Reads to the end before waiting for the child, which could otherwise block on a full pipe
  // while the parent waits for it.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The child's output also carries gtest's own lines, so the text is searched and not compared
  // whole.
  EXPECT_NE(got.find("refused:"), std::string::npos) << got;
  EXPECT_NE(got.find("xvfb-run"), std::string::npos) << got;
}

}  // namespace
}  // namespace hb::client
