#pragma once
// The printed list of issued documents (the window's rows as shown).
#include "accounts/listagensplano.h"
