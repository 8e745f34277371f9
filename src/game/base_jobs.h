#pragma once
// The base job of a job: the first job that an advanced, baby or
// third-rank job grew from. Jobs without one are their own base.
#include <cstdint>

int32_t GetBaseJob(int32_t job);
