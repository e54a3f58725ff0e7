#pragma once
// The printed trial balance of the entities (the window's rows as shown).
#include "accounts/listagensplano.h"
