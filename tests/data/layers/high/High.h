#pragma once
// Points down only.
#include "platform/low/Low.h"
#include <vector>
