// Names of the boolean operations between bodies, of their operands and of
// the face lists of a trim between bodies: feature types, startup names,
// attribute names and polarity values, compared exactly (case counts).
// Built when the library is loaded, valid until it is unloaded; read-only.
#ifndef PrtBooleanNames_h
#define PrtBooleanNames_h

#include "ZYLUnicodeString.h"

extern const ZYLUnicodeString PrtBooleanOperation;        // "BooleanOperation"
extern const ZYLUnicodeString PrtAdd;                     // "Add" (also a polarity)
extern const ZYLUnicodeString PrtRemove;                  // "Remove" (also a polarity)
extern const ZYLUnicodeString PrtIntersect;               // "Intersect"
extern const ZYLUnicodeString PrtAssemble;                // "Assemble"
extern const ZYLUnicodeString PrtTrim;                    // "Trim"
extern const ZYLUnicodeString PrtOpe1;                    // "FirstOperand"
extern const ZYLUnicodeString PrtOpe2;                    // "SecondOperand"
extern const ZYLUnicodeString PrtRemoveFaces;             // "RemoveFacesList"
extern const ZYLUnicodeString PrtKeepFaces;               // "KeepFacesList"
extern const ZYLUnicodeString PrtRemoveByAdjacentFaces;   // "RemoveByAdjacentFacesList"
extern const ZYLUnicodeString PrtKeepByAdjacentFaces;     // "KeepByAdjacentFacesList"
extern const ZYLUnicodeString PrtAdjacentForRemoveFaces;  // "AdjacentForRemoveFacesList"
extern const ZYLUnicodeString PrtAdjacentForKeepFaces;    // "AdjacentForKeepFacesList"
extern const ZYLUnicodeString PrtTransformation;          // "Transformation"

#endif
