#pragma once
// The saved keys of the quests.
#include <string_view>
#include <utility>

namespace game {

enum class QwestProfileList { QwestStatus = 0, QwestArrow = 1 };

inline constexpr std::pair<QwestProfileList, std::string_view> QwestProfileListMembers[] = {
    {QwestProfileList::QwestStatus, "QwestStatus"},
    {QwestProfileList::QwestArrow, "QwestArrow"},
};

} // namespace game
