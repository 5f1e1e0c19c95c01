/*
 * Swaps in the big heroes' parameter class; all camera movement stays inherited.
 */
#include "camera_input/modes/third_person_camera_mode_big.h"

#include "camera_input/config/third_person_config_big.h"

namespace game {

void ThirdPersonCameraModeBIG::TakeModeConfig() { TakeConfig<ThirdPersonConfigBIG>(); }

} // namespace game
