#include "platform/math/bounds.h"
