#include "content/Content.h"

#include "content/garage/GarageScene.h"
#include "content/menu/MenuScene.h"
#include "content/player/PlayerTemplate.h"
#include "content/school/SchoolScene.h"
#include "content/school/TestScene.h"

namespace hb::content {

void RegisterContent(World& w) {
  RegisterMenuScene(w);
  w.scenes().Register(kGarageSceneIndex, kGarageSceneName, BuildGarageScene);
  w.scenes().Register(kSchoolSceneIndex, kSchoolSceneName, BuildSchoolScene);
  w.scenes().Register(kTestSceneIndex, kTestSceneName, BuildTestScene);
  RegisterPlayerTemplate(w);
}

}  // namespace hb::content
