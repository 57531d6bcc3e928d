/*
 * Registers the picked-point class with the object model and defines its destructor.
 */
#include "ZYLGraphicElementIntersection.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLGraphicElementIntersection, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");

ZYLGraphicElementIntersection::~ZYLGraphicElementIntersection() = default;
