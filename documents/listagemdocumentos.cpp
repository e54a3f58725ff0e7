#include "documents/listagemdocumentos.h"
