#pragma once
// The name tags' style, chosen by the service at start-up (the client
// information sets it; the log-in may switch it): extra title lines and
// bold for the services that ask for them, and the name font's height.
#include <cstdint>

extern uint8_t g_nameBalloonExtraLines;
extern uint8_t g_nameBalloonBold;
extern int g_nameBalloonFontSize;
