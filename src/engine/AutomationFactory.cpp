#include "engine/AutomationFactory.h"
