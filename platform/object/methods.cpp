/*
 * Keeps the component methods that can be called by name and finds the one for a component's
 * runtime class. Register fills a table per class; Find tries the exact class, then registered
 * bases, and caches the answer.
 */
#include "platform/object/methods.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/object/component.h"

namespace platform {

namespace {
struct TypeMethods {
    MethodRegistry::Matcher matcher;
    std::unordered_map<std::string, MethodDef> methods;
};
struct Registry {
    std::unordered_map<std::type_index, TypeMethods> types;
    std::vector<std::type_index> order;
    // Points into the method tables, whose nodes stay put when the maps rehash; null records a
    // known miss.
    std::map<std::pair<std::type_index, std::string>, const MethodDef*> cache;
};
Registry& TheRegistry() {
    // Built on first use, so METHODS statics can register during start-up in whatever order source
    // files initialize.
    static Registry registry;
    return registry;
}
} // namespace

bool MethodRegistry::Register(std::type_index type, Matcher matcher, std::initializer_list<MethodDef> methods) {
    auto& reg = TheRegistry();
    // Registering a class again keeps its first matcher and place in the order, and merges the
    // methods.
    auto [it, inserted] = reg.types.try_emplace(type, TypeMethods{matcher, {}});
    if (inserted) reg.order.push_back(type);
    for (auto& m : methods) it->second.methods.insert_or_assign(m.name, m);
    // A new method may answer a cached miss or override a cached base method.
    reg.cache.clear();
    return true;
}

const MethodDef* MethodRegistry::Find(const Component& component, const std::string& name) {
    auto& reg = TheRegistry();
    std::type_index dynamicType(typeid(component));
    auto key = std::make_pair(dynamicType, name);
    if (auto hit = reg.cache.find(key); hit != reg.cache.end()) return hit->second;
    const MethodDef* found = nullptr;
    if (auto exact = reg.types.find(dynamicType); exact != reg.types.end()) {
        if (auto m = exact->second.methods.find(name); m != exact->second.methods.end()) found = &m->second;
    }
    if (!found) {
        // Otherwise a registered base class that has it (the latest registered match).
        for (auto& type : reg.order) {
            auto& table = reg.types.at(type);
            auto m = table.methods.find(name);
            if (m == table.methods.end() || !table.matcher(component)) continue;
            found = &m->second;
        }
    }
    reg.cache.emplace(key, found);
    return found;
}

} // namespace platform
