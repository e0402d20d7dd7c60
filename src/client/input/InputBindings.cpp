/*
 * Feeds key and mouse codes to the game's input, both raw and as the named buttons bound to them.
 * CodeDown and CodeUp keep the set of held codes; once per frame ApplyAxes reads that set for the
 * movement axes and uses up the pointer movement gathered by AddLook. LoadOverrides replaces the
 * binding table these consult.
 */
#include "client/input/InputBindings.h"

#include <algorithm>

namespace hb::client {

namespace {

// Exactly one digit fits: "Mouse2" gives 2, while "Mouse10" counts as a key.
bool IsMouse(const std::string& code, int& button) {
  if (code.size() != 6 || code.rfind("Mouse", 0) != 0 || code[5] < '0' || code[5] > '9') return false;
  button = code[5] - '0';
  return true;
}

// These names are polled through Held in ApplyAxes and are not sent as button presses.
bool IsAxisHalf(const std::string& name) {
  return name == "Horizontal+" || name == "Horizontal-" || name == "Vertical+" || name == "Vertical-" || name == "run";
}

}  // namespace

InputBindings::InputBindings() : bindings_(Defaults()) {}

std::map<std::string, std::vector<std::string>> InputBindings::Defaults() { return DefaultBindings(); }

void InputBindings::LoadOverrides(const Settings& settings, const std::function<void(const std::string&)>& log) {
  // Starting from the defaults drops the overrides of an earlier load.
  bindings_ = Defaults();
  const std::string prefix = PlayerPreferences::kBindingPrefix;
  for (const auto& [key, value] : settings.entries()) {
    if (key.rfind(prefix, 0) != 0) continue;
    const auto* text = std::get_if<std::string>(&value);
    if (!text) {
      if (log) log("Settings: " + key + " is not a list of keys; keeping the default keys");
      continue;
    }
    std::vector<std::string> codes = BindingOf(settings, key.substr(prefix.size()));
    bindings_[key.substr(prefix.size())] = codes;
  }
  lookScale = settings.GetFloat("mouselookscale", 1.0f);
  if (lookScale <= 0) lookScale = 1;
}

const std::vector<std::string>& InputBindings::CodesOf(const std::string& name) const {
  static const std::vector<std::string> kNone;
  auto it = bindings_.find(name);
  return it == bindings_.end() ? kNone : it->second;
}

bool InputBindings::Held(const std::string& name) const {
  for (const std::string& c : CodesOf(name))
    if (held_.count(c)) return true;
  return false;
}

void InputBindings::CodeDown(const std::string& code, Input& in, bool actions) {
  int button = 0;
  bool mouse = IsMouse(code, button);
  if (mouse) in.PressMouse(button);
  else in.PressKey(code);
  if (!actions) return;
  for (const auto& [name, codes] : bindings_) {
    if (IsAxisHalf(name) || std::find(codes.begin(), codes.end(), code) == codes.end()) continue;
    // Checked before the code joins held_, so key repeats and a second key of the same name do not
    // press it again.
    if (!Held(name)) in.Press(name);
  }
  held_.insert(code);
}

void InputBindings::CodeUp(const std::string& code, Input& in) {
  int button = 0;
  if (IsMouse(code, button)) in.ReleaseMouse(button);
  else in.ReleaseKey(code);
  // A code that went down only with actions off is not in held_, so just its raw release goes out.
  if (!held_.erase(code)) return;
  for (const auto& [name, codes] : bindings_) {
    if (IsAxisHalf(name) || std::find(codes.begin(), codes.end(), code) == codes.end()) continue;
    // With E and Mouse2 both held for one name, the release comes when the second goes up.
    if (!Held(name)) in.Release(name);
  }
}

void InputBindings::ApplyAxes(Input& in, float dt, Vec2 touchMove) {
  float h = (Held("Horizontal+") ? 1.0f : 0.0f) - (Held("Horizontal-") ? 1.0f : 0.0f);
  float v = (Held("Vertical+") ? (Held("run") ? 1.0f : kWalkForward) : 0.0f) - (Held("Vertical-") ? 1.0f : 0.0f);
  if (h == 0 && v == 0) h = touchMove.x, v = touchMove.y;
  in.SetAxis("Horizontal", h);
  in.SetAxis("Vertical", v);
  // Screen y grows downwards; the look axes grow upwards.
  in.SetAxis("Mouse X", lookX_ * kPointerAxisPerPixel);
  in.SetAxis("Mouse Y", -lookY_ * kPointerAxisPerPixel);
  // 10 pixels in a 0.02 s frame are 500 per second and give 1 at scale 1; a dt of 0 gives 0
  // instead of a division by zero.
  float perSecond = dt > 0 ? lookScale / (kLookPixelsPerSecond * dt) : 0.0f;
  in.SetAxis("MouseX", lookX_ * perSecond);
  in.SetAxis("MouseY", -lookY_ * perSecond);
  lookX_ = lookY_ = 0;
}

void InputBindings::ReleaseAll(Input& in) {
  // CodeUp erases from held_, so the loop walks a copy.
  std::set<std::string> held = held_;
  for (const std::string& c : held) CodeUp(c, in);
}

}  // namespace hb::client

