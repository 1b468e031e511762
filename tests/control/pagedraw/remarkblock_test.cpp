#include "decorfixture.h"
