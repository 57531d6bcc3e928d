/*
 * Sets up a face import for trimmed surfaces by passing a fixed variant, made of a name, three
 * message keys and a flag, to the face base class, which does the work.
 */
#include "ZYLPartImportedTrimmedSurface.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLPartImportedTrimmedSurface, ZYLPartImportedFaceBase, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
const ZYLPartImportedFaceBase::Variant theTrimmedVariant{
    "ZYLPartImportedTrimmedSurface", "ZYLPartImportedTrimmedSurface.Error.FaceCreate",
    "ZYLPartImportedTrimmedSurface.Error.FaceSurf", "ZYLPartImportedTrimmedSurface.Error.Face", true};
}  // namespace

ZYLPartImportedTrimmedSurface::ZYLPartImportedTrimmedSurface() : ZYLPartImportedFaceBase(theTrimmedVariant) {}

ZYLPartImportedTrimmedSurface::~ZYLPartImportedTrimmedSurface() = default;
