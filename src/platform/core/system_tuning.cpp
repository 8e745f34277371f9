/*
 * Every call here does nothing; BeginTimerPeriod returns 0, so EndTimerPeriod has nothing to undo.
 */
#include "platform/core/system_tuning.h"

namespace platform {

unsigned BeginTimerPeriod() { return 0; }
void EndTimerPeriod(unsigned) {}
void SetFloatPrecisionSingle() {}
void InitComponentModel() {}
void UninitComponentModel() {}
void SetProcessPriority(ProcessPriority) {}

} // namespace platform
