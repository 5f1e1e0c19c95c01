#pragma once
#include "core/game.h"

namespace content {

// The HUD's yes/no dialog "UI/Canvas/YesNoPanel": its "Content" (hidden until an offer) holds
// the "Header" with its "Text", the "Message" and the "Yes" and "No" buttons.
void BuildYesNoDialog(platform::Scene& scene);

} // namespace content
