#pragma once
#include "ui/base.h"
