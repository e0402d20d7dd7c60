/*
 * Numbers the revolvers, bullet boxes and bandages of a scene and switches off the one with a
 * given number. Each numbering method rebuilds its manager's list and writes 1, 2, ... onto the
 * markers; the closing methods compare those stored numbers, so numbering has to run first.
 */
#include "game/interaction/PickupManagers.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/interaction/ItemInfo.h"

namespace hb {

namespace {

template <typename Marker>
void CloseNumbered(const std::vector<Ref<Marker>>& markers, int number, int Marker::*field) {
  // The marker's own number decides, not its place in the list, and the scan goes on after a
  // match. Destroyed markers are skipped, and an unknown number changes nothing.
  for (const Ref<Marker>& m : markers)
    if (Marker* marker = m.get(); marker && marker->*field == number) marker->gameObject().SetActive(false);
}

template <typename Marker>
void NumberInSceneOrder(World& w, std::vector<Ref<Marker>>& markers, int Marker::*field) {
  markers.clear();
  int n = 0;
  // Nothing is sorted here: the numbers follow the search's order, so peers agree only as far as
  // that order does.
  for (Marker* m : w.FindObjectsOfType<Marker>()) {
    m->*field = ++n;
    markers.emplace_back(m);
  }
}

auto OrderKey(const Revolver& r) {
  Vec3 p = r.transform().position();
  const ItemInfo* info = r.gameObject().GetComponent<ItemInfo>();
  // Tuples compare from the left: x 1 comes before x 2 whatever the tags are, and the tag decides
  // only between pick-ups at exactly the same position.
  return std::make_tuple(p.x, p.y, p.z, info ? info->itemTag : std::string());
}

}  // namespace

void RevolverManager::Declare(ComponentCalls& calls) {
  calls.Operation("GetRevolvers", &RevolverManager::GetRevolvers);
}

void RevolverManager::GetRevolvers() {
  std::vector<Revolver*> found = world().FindObjectsOfType<Revolver>();
  // Stable, so two pick-ups of one kind on the same spot keep the order in which the search found
  // them.
  std::stable_sort(found.begin(), found.end(), [](Revolver* a, Revolver* b) { return OrderKey(*a) < OrderKey(*b); });
  revolvers.clear();
  int n = 0;
  for (Revolver* r : found) {
    r->number = ++n;
    revolvers.emplace_back(r);
  }
}

void RevolverManager::CloseRevolver(int _mumber) { CloseNumbered(revolvers, _mumber, &Revolver::number); }

void BulletManager::Declare(ComponentCalls& calls) { calls.Operation("GetAllBullets", &BulletManager::GetAllBullets); }
void BulletManager::GetAllBullets() { NumberInSceneOrder(world(), allBullets, &BulletBox::bulletNumber); }
void BulletManager::CloseBullet(int bulletNumber) { CloseNumbered(allBullets, bulletNumber, &BulletBox::bulletNumber); }

void BandageManager::Declare(ComponentCalls& calls) { calls.Operation("GetBandage", &BandageManager::GetBandage); }
void BandageManager::GetBandage() { NumberInSceneOrder(world(), allBandages, &Bandage::bandageCount); }
void BandageManager::CloseBandage(int _count) { CloseNumbered(allBandages, _count, &Bandage::bandageCount); }

}  // namespace hb
