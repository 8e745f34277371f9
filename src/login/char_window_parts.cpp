#include "login/char_window_parts.h"

#include "ui/controls/ui_button.h"

namespace login {

void HideButton(UIBitmapButton& button) { ShowButtonAt(button, -100, -100, false); }

void ShowButtonAt(UIBitmapButton& button, int x, int y, bool enabled) {
    button.Move(x, y);
    button.SetDisabled(!enabled);
}

std::string FormatMsgText(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // "%[0][width]d" or "%[0][width]s".
        size_t j = i + 1;
        const bool zeros = j < format.size() && format[j] == '0';
        size_t width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 100)
            width = width * 10 + size_t(format[j++] - '0');
        const bool known = j < format.size() && (format[j] == 'd' || format[j] == 's');
        if (!known || next >= values.size()) {
            out += '%';
            continue;
        }
        const std::string& value = values[next++];
        if (value.size() < width) out.append(width - value.size(), zeros ? '0' : ' ');
        out += value;
        i = j;
    }
    return out;
}

} // namespace login
