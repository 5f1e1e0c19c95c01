#pragma once

namespace game {

// The outcome of a request to the legacy ad layer.
enum class AdsResult { Failed = 0, Skipped = 1, Finished = 2 };

} // namespace game
