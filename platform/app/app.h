#pragma once
// The application services: platform facts, clock, assets, files and preferences.
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/date_time.h"
#include "platform/app/file.h"
#include "platform/app/resources.h"
#include "platform/app/system_info.h"
#include "platform/storage/player_prefs.h"
