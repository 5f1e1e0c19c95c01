#pragma once
// Effects: particle systems and the legacy emitter, lines, trails, cloth, the journal.
#include "platform/effects/cloth.h"
#include "platform/effects/effects_journal.h"
#include "platform/effects/line_renderer.h"
#include "platform/effects/particle_emitter.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/trail_renderer.h"
