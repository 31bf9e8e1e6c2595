#include "common/translate/deadline.h"
