#pragma once
// Reaches up: the window base must not know its manager.
#include "ui/manager/owner.h"
