#pragma once
// The guidance sections of the headless dump: the tutorial (its step, the pointing hand and the
// arrows), the magnifier's hint flag, the objective panel and tip banner texts, and the fingers.
#include "app/driver/StateDump.h"

void AddGuidanceSections(StateDump& dump);
