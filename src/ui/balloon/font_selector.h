#pragma once
// An actor's font selector (1..9) as the font kind its balloons and titles
// are drawn in; anything else is the default font kind 0.
inline int FontKindOfSelector(int selector) {
    static constexpr int kKinds[10] = {0, 21, 20, 22, 23, 24, 25, 26, 27, 28};
    return selector >= 1 && selector <= 9 ? kKinds[selector] : 0;
}
