#pragma once
// Ball templates for tests that pool their own balls, and a probe that records the stripe kind
// a striped ball is given by its creator.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/IStripeKind.h"
#include "engine/Component.h"

class StripeProbe : public engine::Component, public IStripeKind {
  public:
    std::optional<StripeKind> kind;
    void SetType(StripeKind t) override { kind = t; }
};

/// A plain ball of `tag` with every item role; with `physics` it also has a weightless body and
/// the item physics. `extra` components are added last.
inline nlohmann::json BallTemplate(const std::string& tag,
                                   nlohmann::json extra = nlohmann::json::array(),
                                   bool physics = false) {
    using nlohmann::json;
    json comps = json::array();
    if (physics) comps.push_back({{"type", "Rigidbody2D"}, {"gravityScale", 0}});
    for (json c :
         {json{{"type", "CircleCollider2D"}, {"radius", 0.5}}, json{{"type", "IPoolableComponent"}},
          json{{"type", "Item"}},
          json{{"type", "IColorableComponent"}, {"RandomColorOnAwake", false}},
          json{{"type", "IDestroyableComponent"}}, json{{"type", "IHighlightableComponent"}}})
        comps.push_back(c);
    if (physics) comps.push_back({{"type", "ItemPhysicsManger"}});
    for (auto& e : extra)
        comps.push_back(e);
    return {{"name", "Ball"},
            {"tag", tag},
            {"layer", "Item"},
            {"components", comps},
            {"children", json::array({{{"name", "Sprite"}}})}};
}
