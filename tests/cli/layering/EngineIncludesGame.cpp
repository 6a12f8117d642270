// Engine code that names a game header: the engine's include root must not find it.
#include "match/GameConfig.h"
