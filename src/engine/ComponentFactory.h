#pragma once
// Makes components by class name, for scenes and templates described in JSON.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

class ComponentFactory {
  public:
    using Maker = std::function<std::unique_ptr<Component>()>;
    /// Registers a maker; returns true so it can initialise a static.
    static bool Register(const std::string& name, Maker maker);
    /// A new component of that class, or null when no such class is registered.
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace engine

/// Registers a component class with the factory under its own name (use once, in its .cpp).
#define PONDLET_REGISTER_COMPONENT(Type) PONDLET_REGISTER_COMPONENT_AS(Type, #Type)
#define PONDLET_REGISTER_COMPONENT_AS(Type, Name)                                             \
    namespace {                                                                               \
    [[maybe_unused]] const bool kRegistered_##Type = ::engine::ComponentFactory::Register(    \
        Name, [] { return std::unique_ptr<::engine::Component>(std::make_unique<Type>()); }); \
    }
