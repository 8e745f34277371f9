#pragma once
#include "shell/frame.h"
