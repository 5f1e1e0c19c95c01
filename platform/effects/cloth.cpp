/*
 * Hands the cloth's on/off switch to the engine's SetComponentEnabled.
 */
#include "platform/effects/cloth.h"

#include "platform/frame/engine.h"

namespace platform {

void Cloth::set_enabled(bool value) { Engine::Instance().SetComponentEnabled(this, value); }

} // namespace platform
