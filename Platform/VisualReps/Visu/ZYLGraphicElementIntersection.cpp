#include "ZYLGraphicElementIntersection.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLGraphicElementIntersection, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");

ZYLGraphicElementIntersection::ZYLGraphicElementIntersection(const ZYLMathPoint& iPoint) : _point(iPoint) {}

ZYLGraphicElementIntersection::~ZYLGraphicElementIntersection() = default;
