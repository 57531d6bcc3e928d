/*
 * Defines the part workbench's command header class and fills the frame's header list from a
 * table. ZYLPrtBuildHeaders walks the rows and constructs one header per row, pairing an id with
 * the command class to run, an optional argument and a kind. The arguments live in one
 * function-local object, so headers from separate builds point at the same strings.
 */
#include "ZYLPrtModelHeader.h"

#include "ZYLMetaClass.h"

#include <new>

ZYLImplementClassNoCreate(ZYLPrtModelHeader, ZYLMMUIModelHeader, ZYLImplementation, "ZYLNull", "PartConfiguration");

ZYLPrtModelHeader::ZYLPrtModelHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                                     void* iArgument, int iKind)
    : ZYLMMUIModelHeader(iId, iLibrary, iClass, iArgument, iKind) {}

ZYLPrtModelHeader::ZYLPrtModelHeader(const ZYLPrtModelHeader& iOther) = default;

ZYLPrtModelHeader::~ZYLPrtModelHeader() = default;

// Goes through the copy constructor, so a copy made from a base pointer keeps this class and its
// resource file.
ZYLCommandHeader* ZYLPrtModelHeader::Clone() { return new ZYLPrtModelHeader(*this); }

// Each class answers level 0 for itself and passes higher levels down less one: level 2 here is
// level 1 for the base. Negative levels count as 0.
ZYLString ZYLPrtModelHeader::GetResourceFile(int iLevel) {
  static const ZYLString resourceFile("ZYLPrtModelHeader");
  return iLevel <= 0 ? resourceFile : ZYLMMUIModelHeader::GetResourceFile(iLevel - 1);
}

namespace {

// The families of commands, as the mechanical header reads them.
enum PrtHeaderKind : int {
  // The values are written out because they reach the base class as plain ints, and they have
  // gaps: 5 and 7 to 9 are not used.
  kSurfaceBased = 0,
  kAdding = 1,
  kDressUp = 2,
  kRemoving = 3,
  kHole = 4,
  kPattern = 6,
  kStiffener = 10,
};

// The arguments of the fillet and boolean commands: made once, for the
// library's life.
struct PrtHeaderArguments {
  // Headers keep the address of these strings, not a copy of the text, so the strings have to
  // outlive the headers.
  ZYLString _part{"PART"};
  ZYLString _assemble{"ASSEMBLE"};
  ZYLString _add{"ADD"};
  ZYLString _remove{"REMOVE"};
  ZYLString _intersect{"INTERSECT"};
};

PrtHeaderArguments& Arguments() {
  // Built at the first call and not when the library loads; later calls return the same object.
  static PrtHeaderArguments arguments;
  return arguments;
}

struct PrtHeaderRow {
  const char* _id;
  const char* _class;
  // Not const, because the header's constructor takes a void*, to which a pointer to const does
  // not convert.
  ZYLString* _argument;
  int _kind;
};

}  // namespace

void ZYLPrtBuildHeaders() {
  PrtHeaderArguments& a = Arguments();
  const PrtHeaderRow rows[] = {
      {"PadHeader", "ZYLPrtCreatePadCom", nullptr, kAdding},
      {"PocketHeader", "ZYLPrtCreatePocketCom", nullptr, kRemoving},
      {"HoleHeader", "ZYLPrtCreateHoleCom", nullptr, kHole},
      {"ShaftHeader", "ZYLPrtCreateShaftCom", nullptr, kAdding},
      {"GrooveHeader", "ZYLPrtCreateGrooveCom", nullptr, kRemoving},
      {"CreateStiffener", "ZYLPrtStiffenerCmd", nullptr, kStiffener},
      {"CreateRib", "ZYLPrtRibCmd", nullptr, kAdding},
      {"SlotHeader", "ZYLPrtSlotCmd", nullptr, kRemoving},
      {"FilletHeader", "ZYLPrtCreateFilletCommand", &a._part, kDressUp},
      {"FilletVariable", "ZYLPrtCreateVarFilletCommand", &a._part, kDressUp},
      {"FilletFace", "ZYLPrtCreateFaceFilletCommand", &a._part, kDressUp},
      {"FilletTritangent", "ZYLPrtCreateTriFilletCommand", &a._part, kDressUp},
      {"ChamferHeader", "ZYLPrtCreateChamferCommand", nullptr, kDressUp},
      {"DraftHeader", "ZYLPrtDraftStandardCreateCom", nullptr, kDressUp},
      {"DraftReflect", "ZYLPrtDraftReflectCreateCom", nullptr, kDressUp},
      {"ShellHeader", "ZYLPrtCreateShellCom", nullptr, kDressUp},
      {"ThicknessHeader", "ZYLPrtCreateThickCom", nullptr, kDressUp},
      {"RectangularPatternHeader", "ZYLPrtCreateRectangularPatternCommand", nullptr, kPattern},
      {"CircularPatternHeader", "ZYLPrtCreateCircularPatternCommand", nullptr, kPattern},
      {"UserPatternHeader", "ZYLPrtCreateUserPatternCommand", nullptr, kPattern},
      {"MirrorHeader", "ZYLPrtCreateMirrorCom", nullptr, kDressUp},
      {"CloseSurfaceHeader", "ZYLPrtCreateCloseCom", nullptr, kSurfaceBased},
      {"ThickSurfaceHeader", "ZYLPrtCreateOffsetCom", nullptr, kSurfaceBased},
      {"SplitHeader", "ZYLPrtCreateSplitCom", nullptr, kDressUp},
      {"SewSurfaceHeader", "ZYLPrtCreateSewingCom", nullptr, kDressUp},
      {"BoolAssemble", "ZYLBoolCom", &a._assemble, kDressUp},
      {"BoolAdd", "ZYLBoolCom", &a._add, kDressUp},
      {"BoolRemove", "ZYLBoolCom", &a._remove, kDressUp},
      {"BoolIntersect", "ZYLBoolCom", &a._intersect, kDressUp},
      {"BoolTrim", "ZYLPrtCreateTrimCom", nullptr, kDressUp},
      {"BoolRemoveLump", "ZYLPrtCreateRemLumpCom", nullptr, kDressUp},
  };
  const ZYLString library(ZYLPrtCommandsLibrary);
  for (const PrtHeaderRow& row : rows) {
    // The nothrow form returns null instead of throwing, which is what the test below relies on.
    auto* header = new (std::nothrow)
        ZYLPrtModelHeader(ZYLString(row._id), library, ZYLString(row._class), row._argument, row._kind);
    // The frame's list keeps the header; the builder's reference goes.
    if (header) header->Release();
  }
}
