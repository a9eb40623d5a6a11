#pragma once

#include "game/core/Keys.h"
#include "game/hub/Walker.h"
