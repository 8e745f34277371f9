#pragma once
// The shared modal error box of the whole client.
#include "platform/window/window.h"

#include <string>

// Shows `text` with the caption "Error" and an OK button, owned by the main
// window (when there is one yet), and returns the box's answer. Without a
// desktop the text is printed to stderr.
platform::MessageBoxResult ErrorMsgBox(const std::string& text);
// The same with the text "%d\n" of `n`.
platform::MessageBoxResult ErrorMsgBoxNumber(int n);
