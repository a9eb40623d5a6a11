#pragma once

#include "game/core/Keys.h"
#include "game/hub/Walker.h"
#include "game/levels/Level.h"
#include "game/match/Clock.h"
