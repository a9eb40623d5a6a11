#pragma once

#include "game/scenes/HubScene.h"
