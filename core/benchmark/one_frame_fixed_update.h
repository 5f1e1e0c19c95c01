#pragma once
// Counts how often it is asked within one rendered frame (fixed steps in a frame). Nothing in the
// game uses it.
namespace game {

class OneFrameFixedUpdate {
public:
    // Whether the engine's rendered-frame count is the one seen last; when it is not, the count
    // is taken and FixedCounts starts again at 1.
    bool IsSameFrame();
    // The same, and a call within the same frame adds 1 to FixedCounts.
    bool IsSameFrameCountFrame();

    int FixedCounts() const { return _fixedCounts; }

private:
    int _prevFrame = 0;
    int _fixedCounts = 1;
};

} // namespace game
