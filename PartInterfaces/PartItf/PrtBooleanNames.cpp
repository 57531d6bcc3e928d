/*
 * Holds the single definition of each name shared by the boolean and trim features; the header's
 * extern declarations give these const objects external linkage, without which other source files
 * could not link to them.
 */
#include "PrtBooleanNames.h"

// Static initialisers in other source files may run before these constructors, so they must not
// read the strings.
const ZYLUnicodeString PrtBooleanOperation("BooleanOperation");
const ZYLUnicodeString PrtAdd("Add");
const ZYLUnicodeString PrtRemove("Remove");
const ZYLUnicodeString PrtIntersect("Intersect");
const ZYLUnicodeString PrtAssemble("Assemble");
const ZYLUnicodeString PrtTrim("Trim");
const ZYLUnicodeString PrtOpe1("FirstOperand");
const ZYLUnicodeString PrtOpe2("SecondOperand");
// The six face list texts end in "List" though their identifiers do not; comparison is exact, so
// the suffix counts.
const ZYLUnicodeString PrtRemoveFaces("RemoveFacesList");
const ZYLUnicodeString PrtKeepFaces("KeepFacesList");
const ZYLUnicodeString PrtRemoveByAdjacentFaces("RemoveByAdjacentFacesList");
const ZYLUnicodeString PrtKeepByAdjacentFaces("KeepByAdjacentFacesList");
const ZYLUnicodeString PrtAdjacentForRemoveFaces("AdjacentForRemoveFacesList");
const ZYLUnicodeString PrtAdjacentForKeepFaces("AdjacentForKeepFacesList");
const ZYLUnicodeString PrtTransformation("Transformation");
