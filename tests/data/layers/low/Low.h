#pragma once
// Points up the stack: the check must report it.
#include "platform/high/High.h"
