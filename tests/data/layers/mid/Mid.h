#pragma once
// Points up, but the stack lists it as an exception; and points down.
#include "platform/high/High.h"
#include "platform/low/Low.h"
