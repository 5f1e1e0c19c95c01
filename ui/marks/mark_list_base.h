#pragma once
// The catalogue of screen-mark looks, by type name.
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

struct MarkDetails {
    std::string markType;
    std::shared_ptr<Sprite> icon;
    Color color = Color::white;
    Vector3 scale = Vector3::one;   // the view's local scale
    Vector2 offset;                 // world units, taken as (x, y, 0)
    float hideDistance = 3.0f;      // becomes the mark's MinDistanceView
};

class MarkListBase {
public:
    std::vector<MarkDetails> m_Details;

    int Count() const { return static_cast<int>(m_Details.size()); }
    const MarkDetails& operator[](int index) const { return m_Details.at(static_cast<std::size_t>(index)); }
    // The first entry of that type, -1 when none.
    int GetIndexByType(const std::string& type) const;
    // Fails (std::out_of_range) for a type the catalogue does not hold.
    const MarkDetails& GetMarkByType(const std::string& type) const;
};

} // namespace game
