/*
 * Registers Click for calls by name and empties the preference store there.
 */
#include "core/saved_data/clear_prefs_button.h"

namespace game {

METHODS(ClearPrefsButton, {"Click", &ClearPrefsButton::Click});

ClearPrefsButton::~ClearPrefsButton() = default;

void ClearPrefsButton::Click() { PlayerPrefs::DeleteAll(); }

} // namespace game
