// The subdivision's boolean: True 1, False -1, Undetermined 0, Unset 2.
#ifndef ZYLSubdBoolean_h
#define ZYLSubdBoolean_h

enum ZYLSubdBoolean : int { ZYLSubdFalse = -1, ZYLSubdUndetermined = 0, ZYLSubdTrue = 1, ZYLSubdUnset = 2 };

#endif
