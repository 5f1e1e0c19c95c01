#pragma once
// The quest list asset: a JSON array of every quest, with "$id"/"$ref" for objects met more than
// once (quests of the tree, linked tasks) and "$type" naming each task's class.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progression/quests/qwest.h"

namespace game {

class QwestList {
public:
    static constexpr const char* TaskTypePrefix = "Game.GlobalComponent.Qwest.";

    // Reads the list. A text that is not a JSON array gives no quests; a quest that cannot be
    // read (an unknown task type, no tasks, a parent that is not in the list, a loop in the
    // tree, a name already taken, a damaged value) is left out with an error naming it, and the
    // others are kept. Never throws.
    static std::vector<std::shared_ptr<Qwest>> Read(std::string_view text);
    // Writes the list in the form Read reads, every object written whole at its first
    // occurrence.
    static std::string Write(const std::vector<std::shared_ptr<Qwest>>& quests);
    // A new task of that class name (without the prefix), or none.
    static std::shared_ptr<BaseTask> MakeTask(std::string_view className);
};

} // namespace game
