#pragma once
// What the manager asks of the key binding window (156) while it exists:
// every key press, classified, goes to it first and no other key handling
// runs. Answers true when the key was taken as a binding.
class IKeyBindingWindow {
public:
    virtual ~IKeyBindingWindow() = default;
    // keyClass: 0 Esc, 1 ignore, 2 a modifier alone, 3 never a hot key,
    // 4 a key to check (UIWindowMgr::kKey*); key and modifier as stored
    // by the classification.
    virtual bool TakeBindingKey(int keyClass, int key, int modifier) = 0;
};
