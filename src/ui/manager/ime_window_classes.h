#pragma once
// The input-method windows (candidate list, composition, key stroke) live in
// the text library, under the manager; the manager registers their
// constructors for ids 51, 52 and 85 itself.
void RegisterImeWindowClasses();
