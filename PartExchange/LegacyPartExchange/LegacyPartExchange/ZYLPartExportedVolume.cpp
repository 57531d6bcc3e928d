/*
 * Lists the shells of a modeler volume as exchange shells and answers for the volume's properties.
 * EnumShells filters the volume's domains, wraps the accepted ones and passes the volume on to
 * each shell's extension.
 */
#include "ZYLPartExportedVolume.h"

#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedShell.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

#include <memory>

ZYLImplementClass(ZYLPartExportedVolume, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCXVolume", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeVolume, ZYLPartExportedVolume);
ZYLBindInterface(ZYLIExchangeProperty, ZYLPartExportedVolume);

namespace {
constexpr const char* kVolumeClass = "ZYLPartExportedVolume";
const ZYLPartExportedKind kVolumeKind{kVolumeClass, "ZYLVolume", 0, 1, 0};
}  // namespace

ZYLPartExportedVolume::ZYLPartExportedVolume() : _property(kVolumeKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedVolume");
}

ZYLPartDefinePropertyAnswers(ZYLPartExportedVolume)

ZYLListValZYLIExchangeShell_var* ZYLPartExportedVolume::EnumShells() {
  // Made outside the wrapped call, so the caller gets a list, perhaps empty, even when the object
  // is no volume; release hands its ownership to the caller.
  auto result = std::make_unique<ZYLListValZYLIExchangeShell_var>();
  ZYLPartExportedRun("EnumShells", kVolumeClass, 0, [&]() -> HRESULT {
    ZYLVolume* volume = ZYLPartCellOf<ZYLVolume>(GetImpl(0));
    if (!volume) return S_OK;
    const int n = volume->GetNbDomains();
    ZYLPartTracePrint(2, "Nombre de Domaines dans le Volume: %d\n", n);
    const ZYLBaseUnknown_var self(GetImpl(0));
    for (int i = 1; i <= n; ++i) {
      ZYLDomain* domain = volume->GetDomain(i);
      // A shell joins faces of dimension 2 into the boundary of a cell of dimension 3, so domains
      // with other dimensions are passed over.
      if (!domain || domain->GetHighDimension() != 3 || domain->GetLowDimension() != 2) continue;
      ZYLIExchangeShell_var shell(static_cast<ZYLBaseUnknown*>(domain));
      if (!shell) continue;
      result->Append(shell);
      // The shell is already in the list, so one whose extension is of another class is still
      // returned, just without this report.
      if (auto* exported = ZYLPartExportedOf<ZYLPartExportedShell>(shell)) exported->ReportProperties(self);
    }
    ZYLPartTracePrint(2, "Nombre de Shells contenus dans le Volume: %d\n", result->Size());
    return S_OK;
  });
  return result.release();
}
