#include "velmoenums.h"
