/*
 * Lists a shell's faces by walking its cells of dimension 2 and preparing each exported face
 * before the caller gets the list. The orientation flag is set from the side the shell reports,
 * then the shell is passed as support, so its table entry is preferred to the face's own.
 */
#include "ZYLPartExportedShell.h"

#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedFace.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

#include <memory>

ZYLImplementClass(ZYLPartExportedShell, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCXShell", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeShell, ZYLPartExportedShell);
ZYLBindInterface(ZYLIExchangeProperty, ZYLPartExportedShell);

namespace {
constexpr const char* kShellClass = "ZYLPartExportedShell";
// These values select the first colour, a null label for an empty name and lookup by rank.
const ZYLPartExportedKind kShellKind{kShellClass, "ZYLShell", 0, 1, 0};
}  // namespace

ZYLPartExportedShell::ZYLPartExportedShell() : _property(kShellKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedShell");
}

ZYLPartExportedShell::~ZYLPartExportedShell() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartExportedShell"); }

ZYLPartDefinePropertyAnswers(ZYLPartExportedShell)

ZYLListValZYLIExchangeFace_var* ZYLPartExportedShell::EnumFaces() {
  // The unique_ptr frees the list if the walk raises an error; release hands it to the caller,
  // empty when the object gives no shell.
  auto result = std::make_unique<ZYLListValZYLIExchangeFace_var>();
  ZYLPartExportedRun("EnumFaces", kShellClass, 0, [&]() -> HRESULT {
    ZYLShell* shell = ZYLPartDomainOf<ZYLShell>(GetImpl(0));
    if (!shell) return S_OK;
    const ZYLBaseUnknown_var self(GetImpl(0));
    ZYLPartCellWalk faces(GetImpl(0), 2);
    while (ZYLCell* cell = faces.Next()) {
      // Any side other than -1, this starting value included, counts as not inverted.
      short side = 1;
      shell->Owns(cell, &side);
      ZYLIExchangeFace_var face(static_cast<ZYLBaseUnknown*>(cell));
      auto* exported = ZYLPartExportedOf<ZYLPartExportedFace>(face);
      if (!exported) continue;
      if (side == -1) {
        ZYLPartTracePrint(1, "WARNING : ZYLPartExportedShell:: set inverted face orientation inside Body");
        exported->SetInvertOrientation(1);
      } else {
        // Written for the normal case too, since a face may still carry 1 from an earlier
        // enumeration.
        exported->SetInvertOrientation(0);
      }
      result->Append(face);
      exported->ReportProperties(self);
    }
    return S_OK;
  });
  return result.release();
}
