#pragma once
// The interface pictures' folder, "유저인터페이스\", and its basic-interface
// subfolder, in the client code page, for joining with other literals at
// compile time.
#define QV_UI_FOLDER "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\"
#define QV_BASIC_INTERFACE QV_UI_FOLDER "basic_interface\\"
