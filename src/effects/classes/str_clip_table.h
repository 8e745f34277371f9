#pragma once
// The clip each clip effect id plays, and how long it plays: once, in a
// loop, or in a loop over its owner's head while the owner is there (the
// status decorations).

enum class StrClipPlay { kOnce, kLoops, kOwnerBound };

struct StrClipRow {
    int effectId;
    const char* fileName;  // in the data's code page (CP949)
    StrClipPlay play;
};

// The row of that id; null for an id that plays no clip.
const StrClipRow* FindStrClip(int effectId);
// Every row, in id order.
const StrClipRow* StrClipRows(int* count);
