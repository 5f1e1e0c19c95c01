#pragma once
#include <string>
#include <vector>

namespace game {

// Inspector annotations of the editor. They change nothing in play; the lists they name
// are data that game code may read.

// A text field offered as a choice among the strings of a named list.
struct SelectiveStringAttribute {
    std::string ValidTagsContainerName;
};

// The lists a SelectiveStringAttribute can name.
struct SelectiveStringTagsContainer {
    static inline const std::vector<std::string> MarkType = {"None", "Pickup", "Kill", "Enter", "Exit", "Use"};
};

// A separator line with an optional title.
struct SeparatorAttribute {
    std::string title;
};

// A field shown read-only.
struct ShowOnlyAttribute {};

// A button that calls the named method.
struct InspectorButtonAttribute {
    static constexpr float kDefaultButtonWidth = 150.0f;
    std::string MethodName;
    float ButtonWidth = kDefaultButtonWidth;
};

enum class LightMode { UnLit = 0, BumpLit = 1 };

} // namespace game
