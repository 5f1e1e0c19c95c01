#pragma once
// The scrolling credits: the editor's lines, then the music used (the background music's
// clips and every radio station's), created one by one at the start position, moved up by
// ScrollSpeed each frame and faded out over the time a line takes from start to end; after
// the last line the credits start again with line 0, 3 s later.
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class CreditsManager : public Behaviour {
    COMPONENT(CreditsManager)
public:
    static constexpr float WaitTimeAfterFinishedLines = 3.0f;

    // editor values
    std::vector<std::string> CreditsLines;
    float ScrollSpeed = 2.0f;   // units per frame
    Ref<platform::Text> TextSample;
    Ref<RectTransform> StartTextPosition;
    Ref<RectTransform> EndTextPosition;
    Ref<GameObject> CreditsPanel;
    Ref<GameObject> RadioManagerPrefub;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    struct Line {
        Ref<RectTransform> rect;
        float created = 0.0f;
    };
    const std::vector<Line>& LiveLines() const { return lines_; }
    float LineLife() const { return lineLife_; }
    int NextLineIndex() const { return index_; }

private:
    void CreateLine(int index);

    float lineLife_ = 0.0f;
    int index_ = 0;
    float waitTimer_ = 0.0f;
    Ref<RectTransform> lastLine_;
    std::vector<Line> lines_;
};

} // namespace game
