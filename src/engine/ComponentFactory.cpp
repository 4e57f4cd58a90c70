/*
 * Maps class names to makers, filled by the registration macro's static initialisers and read when
 * a component is created by name.
 */
#include "engine/ComponentFactory.h"

#include <map>

#include "engine/Component.h"

namespace engine {

namespace {
std::map<std::string, ComponentFactory::Maker>& Makers() {
    // Built on first use, since registrations in other source files may run before this file's
    // statics are initialised.
    static std::map<std::string, ComponentFactory::Maker> makers;
    return makers;
}
}  // namespace

bool ComponentFactory::Register(const std::string& name, Maker maker) {
    // A second registration under the same name replaces the first.
    Makers()[name] = std::move(maker);
    return true;
}

std::unique_ptr<Component> ComponentFactory::Create(const std::string& name) {
    auto it = Makers().find(name);
    if (it == Makers().end()) return nullptr;
    auto c = it->second();
    if (c) c->typeName_ = name;
    return c;
}

bool ComponentFactory::Has(const std::string& name) {
    return Makers().count(name) != 0;
}

std::vector<std::string> ComponentFactory::Names() {
    std::vector<std::string> out;
    for (auto& [n, m] : Makers())
        out.push_back(n);
    return out;
}

}  // namespace engine
