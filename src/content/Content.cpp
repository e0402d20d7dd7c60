#include "content/Content.h"

#include "content/garage/GarageScene.h"
#include "content/menu/MenuScene.h"
#include "content/player/PlayerTemplate.h"
#include "content/school/SchoolScene.h"
#include "content/school/TestScene.h"
#include "content/text/SceneTexts.h"

namespace hb::content {

void RegisterContent(World& w) {
  // Scenes build in a moment; a short minimum lets the loading screen and its progress be read.
  w.scenes().minimumLoadSeconds = 0.6f;
  RegisterMenuScene(w);
  w.scenes().Register(kGarageSceneIndex, kGarageSceneName, SceneWithFixedTexts(BuildGarageScene));
  w.scenes().Register(kSchoolSceneIndex, kSchoolSceneName, SceneWithFixedTexts(BuildSchoolScene));
  w.scenes().Register(kTestSceneIndex, kTestSceneName, SceneWithFixedTexts(BuildTestScene));
  RegisterPlayerTemplate(w);
}

}  // namespace hb::content
