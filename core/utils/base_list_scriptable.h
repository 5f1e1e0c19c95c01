#pragma once
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/game.h"

namespace game {

// A data asset holding an ordered list authored in the editor (lists of templates, stat
// icons, upgrades, the spawned NPCs and vehicles). Engine objects are held by weak
// reference, so an entry whose object is gone reads as none.
template <class T>
class BaseListScriptable : public ScriptableObject {
public:
    using Element = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T>;

    // The list; it may be missing, in which case adding and removing do nothing.
    std::optional<std::vector<Element>> m_Details = std::vector<Element>{};

    // lifecycle
    void Awake() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

    // Fails with an out-of-range failure for an index outside the list.
    const Element& Item(int index) const {
        if (!m_Details || index < 0 || index >= static_cast<int>(m_Details->size()))
            throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
        return (*m_Details)[static_cast<size_t>(index)];
    }
    const Element& operator[](int index) const { return Item(index); }

    int Count() const { return m_Details ? static_cast<int>(m_Details->size()) : 0; }

    void Clear() {
        if (m_Details) m_Details->clear();
    }

    void Add(const Element& obj) {
        if (m_Details) m_Details->push_back(obj);
    }

    // Removes the first entry equal to obj.
    void Remove(const Element& obj) {
        if (!m_Details) return;
        auto it = std::find(m_Details->begin(), m_Details->end(), obj);
        if (it != m_Details->end()) m_Details->erase(it);
    }
};

} // namespace game
