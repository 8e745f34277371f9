/*
 * Gives the shared name tag style its storage, zero until set.
 */
#include "ui/balloon/name_balloon_style.h"

uint8_t g_nameBalloonExtraLines = 0;
uint8_t g_nameBalloonBold = 0;
int g_nameBalloonFontSize = 0;
