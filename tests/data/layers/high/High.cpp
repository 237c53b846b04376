// Stays in its own folder.
#include "platform/high/High.h"
