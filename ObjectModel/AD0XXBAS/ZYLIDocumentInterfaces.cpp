/*
 * Gives each document interface its identifier, built from one shared pattern, and supplies the
 * release routine for member sequences that ZYLMembersHolder runs.
 */
#include "ZYLIDocumentInterfaces.h"

// The number enters twice, added to the first field and as the last byte: 0x10 gives 0x6c1a0e10
// and a final 0x10. Keep it unique and within one byte.
#define ZYLOMIID(n) {0x6c1a0e00u + (n), 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x00, (n)}}

ZYLDefineInterface(ZYLIPersistent, ZYLOMIID(0x10));
ZYLDefineInterface(LifeCycleObject, ZYLOMIID(0x11));
ZYLDefineInterface(ZYLInit, ZYLOMIID(0x12));
ZYLDefineInterface(ZYLIContainer, ZYLOMIID(0x13));
ZYLDefineInterface(ZYLITime, ZYLOMIID(0x14));
ZYLDefineInterface(ZYLIBackup, ZYLOMIID(0x15));
ZYLDefineInterface(ZYLIDocRoots, ZYLOMIID(0x16));
ZYLDefineInterface(ZYLIEditor, ZYLOMIID(0x17));
ZYLDefineInterface(ZYLIDataObject, ZYLOMIID(0x18));
ZYLDefineInterface(ZYLIDocData, ZYLOMIID(0x19));
ZYLDefineInterface(ZYLIManage, ZYLOMIID(0x1a));
ZYLDefineInterface(ZYLIDocVisualization, ZYLOMIID(0x1b));
ZYLDefineInterface(ZYLIDocAlias, ZYLOMIID(0x1c));
ZYLDefineInterface(ZYLIAppliAlias, ZYLOMIID(0x1d));
ZYLDefineInterface(ZYLISupervise, ZYLOMIID(0x1e));
// 0x1f is taken by the object-to-container interface.
ZYLDefineInterface(ZYLIState, ZYLOMIID(0x20));
ZYLDefineInterface(ZYLIContainerFactory, ZYLOMIID(0x21));
ZYLDefineInterface(GenericFactory, ZYLOMIID(0x22));
ZYLDefineInterface(ZYLIExchangeDocument, ZYLOMIID(0x23));

void ZYLReleaseMembers(_SEQUENCE_ZYLBaseUnknown_ptr* ioMembers) {
  if (!ioMembers) return;
  // Null elements are skipped.
  for (uint32_t i = 0; i < ioMembers->length(); ++i)
    if ((*ioMembers)[i]) (*ioMembers)[i]->Release();
  // The sequence must come from new, so a local one filled through ListMembersHere must not be
  // passed here.
  delete ioMembers;
}
