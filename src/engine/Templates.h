#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {

class GameObject;
class SceneManager;

// Named builders of object trees. A builder receives the new root (already named after the
// template) and adds children and components; set-ups run once the whole tree is built.
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  explicit Templates(SceneManager& scenes) : scenes_(scenes) {}

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  // The builder of a name, or null; lets a template be registered again under another name.
  const Builder* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Makes a copy at a world pose, optionally under a parent. Unknown names log an error and
  // give null.
  GameObject* Instantiate(std::string_view name, const Vector3& position = {},
                          const Quaternion& rotation = {}, GameObject* parent = nullptr);

 private:
  SceneManager& scenes_;
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace romp
