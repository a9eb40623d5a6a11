/*
 * Keeps builders by name and runs one on a fresh root object to make a copy. The builder fills the
 * root inside a build scope, and the requested world pose is written last.
 */
#include "engine/Templates.h"

#include <cassert>

#include "engine/App.h"

namespace romp {

// Registering a name again replaces its builder.
void Templates::Register(std::string name, Builder builder) {
  assert(builder && "Templates::Register needs a builder");
  builders_[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

const Templates::Builder* Templates::Find(std::string_view name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

// Names come out sorted, as the map keeps its keys in order.
std::vector<std::string> Templates::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position,
                                   const Quaternion& rotation, GameObject* parent) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    scenes_.app().log().Error("template '" + std::string(name) + "' is not registered");
    return nullptr;
  }
  // Lives until the return, so the tree is built and the root has its final pose before the scope
  // closes.
  SceneManager::BuildScope scope(scenes_);
  GameObject* root = scenes_.CreateObject(std::string(name), parent);
  it->second(*root);
  // The pose asked for wins over whatever the builder put on the root.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  return root;
}

}  // namespace romp
