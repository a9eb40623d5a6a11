#pragma once

#include "game/levels/run/Run.h"
