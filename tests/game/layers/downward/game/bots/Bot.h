#pragma once

#include "game/GameScenes.h"
