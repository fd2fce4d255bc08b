#include "game/mechanisms/activation_platform_barrel.h"

// Nothing to define: the component only has to exist for the level files
// that name it.
