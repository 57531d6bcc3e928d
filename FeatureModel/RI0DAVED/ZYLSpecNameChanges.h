// The count of name changes of the named objects of the process: it grows
// whenever the name of a named object already made changes (its text, or
// whether a feature's name is numbered, when its state is loaded). An index
// of names kept beside a feature container is valid while this count and
// the container's instance change count have not moved.
//
// Process-wide, never decreasing; nothing fails.
#ifndef ZYLSpecNameChanges_h
#define ZYLSpecNameChanges_h

#include <cstdint>

uint64_t ZYLSpecNameChangeCount();
void ZYLSpecNoteNameChange();

#endif
