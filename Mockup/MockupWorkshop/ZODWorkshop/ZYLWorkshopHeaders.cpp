/*
 * Implements the command headers used by the 2D and scene workshops and the function that declares
 * the product representation ones. Five classes come from one macro and make themselves available
 * as they are constructed, while ZYLDMUSceneHeader is written by hand, takes its state from the
 * caller and can be cloned from any command header. Both kinds leave storage to ZYLCommandHeader
 * and add the name of their own resource file. ZYLBuildProductRepHeaders makes one header of each
 * macro class and passes it to Keep.
 */
#include "ZYLWorkshopHeaders.h"

#include "ZYLMetaClass.h"
#include "ZYLMockupBuild.h"

#include <new>

namespace {
// The state of the headers made without one.
constexpr int kWorkshopHeadersState = 1;
}  // namespace

// Writes out one representation header class. The four constructors that take an id pass the fixed
// state 1, fill what is not given with empty strings or null, and then call Init to become
// available. The copy constructor does not call Init, so a copy has just what the base class
// copies. All the classes name the same resource file, "PRDCmdWorkshop"; the static string is
// built once per class, on the first call.
#define ZYLImplementWorkshopRepHeader(Cls)                                                                       \
  ZYLImplementClassNoCreate(Cls, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");             \
  Cls::Cls(const ZYLString& iId) : ZYLCommandHeader(iId, ZYLString(), ZYLString(), nullptr, kWorkshopHeadersState) { \
    Init();                                                                                                      \
  }                                                                                                              \
  Cls::Cls(const ZYLString& iId, const ZYLString& iLibrary)                                                      \
      : ZYLCommandHeader(iId, iLibrary, ZYLString(), nullptr, kWorkshopHeadersState) {                           \
    Init();                                                                                                      \
  }                                                                                                              \
  Cls::Cls(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass)                             \
      : ZYLCommandHeader(iId, iLibrary, iClass, nullptr, kWorkshopHeadersState) {                                \
    Init();                                                                                                      \
  }                                                                                                              \
  Cls::Cls(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, void* iArgument)            \
      : ZYLCommandHeader(iId, iLibrary, iClass, iArgument, kWorkshopHeadersState) {                              \
    Init();                                                                                                      \
  }                                                                                                              \
  Cls::Cls(const Cls& iOther) : ZYLCommandHeader(iOther) {}                                                      \
  Cls::~Cls() = default;                                                                                         \
  void Cls::Init() { BecomeAvailable(); }                                                                        \
  ZYLString Cls::GetResourceFile(int iLevel) {                                                                   \
    static const ZYLString kOwn("PRDCmdWorkshop");                                                               \
    return ZYLMockupResourceFile<ZYLCommandHeader>(this, iLevel, kOwn);                                          \
  }                                                                                                              \
  static_assert(true, "")

// These five have the same behaviour and the same resource file; being separate classes gives each
// its own meta class.
ZYLImplementWorkshopRepHeader(AsmActRep);
ZYLImplementWorkshopRepHeader(AsmDesactRep);
ZYLImplementWorkshopRepHeader(AsmActRepInside);
ZYLImplementWorkshopRepHeader(AsmDesactRepInside);
ZYLImplementWorkshopRepHeader(PrdMultiRep);

ZYLImplementClassNoCreate(ZYLDMUSceneHeader, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");

// Unlike the classes above, the state comes from the caller and BecomeAvailable is not called.
// This form leaves the command class empty.
ZYLDMUSceneHeader::ZYLDMUSceneHeader(const ZYLString& iId, const ZYLString& iLibrary, int iState)
    : ZYLCommandHeader(iId, iLibrary, ZYLString(), nullptr, iState) {}
ZYLDMUSceneHeader::ZYLDMUSceneHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                                     int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, nullptr, iState) {}
ZYLDMUSceneHeader::ZYLDMUSceneHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                                     void* iArgument, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, iArgument, iState) {}
// Copies the ZYLCommandHeader part of any header, so the source need not be a scene header. The
// pointer is dereferenced at once and must not be null.
ZYLDMUSceneHeader::ZYLDMUSceneHeader(const ZYLCommandHeader* iFrom) : ZYLCommandHeader(*iFrom) {}
ZYLDMUSceneHeader::~ZYLDMUSceneHeader() = default;

// Goes through the constructor above, so the clone is a ZYLDMUSceneHeader holding the base part of
// this one. The caller owns it and must expect null when memory runs out.
ZYLCommandHeader* ZYLDMUSceneHeader::Clone() {
  return new (std::nothrow) ZYLDMUSceneHeader(static_cast<ZYLCommandHeader*>(this));
}

// Hands the level and this class's own file name to the shared helper. The template argument names
// the direct base, so it must change if the class is given another base.
ZYLString ZYLDMUSceneHeader::GetResourceFile(int iLevel) {
  static const ZYLString kOwn("ZYLDMUSceneHeader");
  return ZYLMockupResourceFile<ZYLCommandHeader>(this, iLevel, kOwn);
}

// Both workshops call this from BuildCommandHeaders, so the same five ids are declared whichever
// of them is built. Each id equals its header's class name, while the command class has a
// different name: the header AsmActRep starts ZYLAsmCmdActRep from "ProductCommands".
void ZYLBuildProductRepHeaders() {
  using ZYLMockupBuild::Keep;
  const ZYLString library("ProductCommands");
  // The allocation may fail and give null, so Keep has to accept a null pointer. The last
  // argument, also null, means that the command gets no argument.
  Keep(new (std::nothrow) AsmActRep(ZYLString("AsmActRep"), library, ZYLString("ZYLAsmCmdActRep"), nullptr));
  Keep(new (std::nothrow)
           AsmDesactRep(ZYLString("AsmDesactRep"), library, ZYLString("ZYLAsmCmdDesactRep"), nullptr));
  Keep(new (std::nothrow)
           AsmActRepInside(ZYLString("AsmActRepInside"), library, ZYLString("ZYLAsmCmdActRepInside"), nullptr));
  Keep(new (std::nothrow) AsmDesactRepInside(ZYLString("AsmDesactRepInside"), library,
                                             ZYLString("ZYLAsmCmdDesactRepInside"), nullptr));
  Keep(new (std::nothrow) PrdMultiRep(ZYLString("PrdMultiRep"), library, ZYLString("ZYLPrdCmdMultiRep"), nullptr));
}

