#pragma once
// An object template: a content file describing a tree of objects with their components and
// field values. Checked completely when first loaded, so instantiating it cannot fail later.
//
//   {"name": "GroundEnemy", "tag": "Enemy", "layer": "Default", "active": true, "rect": false,
//    "transform": {"localPosition": {"x": 0, "y": 0, "z": 0}},
//    "components": [{"class": "EnemyStats", "speed": 2, "healthBar": "HealthCanvas/Bar"}],
//    "children": [{"name": "HealthCanvas", ...}, {"template": "templates/coin.json", "name": "Coin"}]}
//
// A field that refers to an object or component inside the template holds its path from the
// template's root ("HealthCanvas/Bar", "." for the root itself); a field that refers to another
// template or a data asset holds its content path.

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class Template {
public:
    Template(std::string path_, nlohmann::json root_) : path(std::move(path_)), root(std::move(root_)) {}
    const std::string& Path() const { return path; }
    const nlohmann::json& Root() const { return root; }
    const std::string& Name() const;

private:
    std::string path;
    nlohmann::json root;
};

} // namespace platform
