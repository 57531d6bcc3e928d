// The generic document drivers: every document of the product is loaded,
// saved, rolled and unrolled here. A document's containers live as entities
// of one model of the entity-model database, each streaming its content into
// its entity's data block 16380 ((length + 7) / 8 words; read back as word
// count times 8 bytes); the model is written into and read from the
// document's compound file by the persistence plug-in. The applicative
// containers under the document's compound container are saved by the
// object modeler's storage manager in their own sub-storages.
//
// Each driver brackets its work in one operation of the storage manager of
// the file (found for the document, for the file name, or made and removed
// again) and never leaves it open. Under partial load, a save under another
// file name or a roll first copies the document's own file whole when the
// document was saved or still has containers that were never loaded
// (whatever opened it), so that those containers reach the new file. A
// driver answers 0 on success and non-zero on failure. A save failing
// before its model is written gives the document back its storage name and
// the manager its file. A roll or unroll
// without persistence plug-in fails (1). An error raised by a container's
// Stream or UnStream ends the operation, removes the manager made, restores
// the current document and model, and then passes on to the caller.
//
// State: none of their own; the current model, the session's current
// document and the managers' registry are process-wide (one thread).
#ifndef ZYLMODocDrivers_h
#define ZYLMODocDrivers_h

#include "ZYLIDocumentInterfaces.h"

class ZYLDocument;

int LoadDoc(const char* iPath, ZYLDocument* iDocument);
int SaveDoc(const char* iPath, ZYLDocument* iDocument);
int RollDoc(const char* iRollPath, ZYLDocument* iDocument);
int UnrollDoc(const char* iPath, ZYLDocument* iDocument);

// Every container of the document, breadth first from its root container,
// each counted (the caller releases them); without root container one null
// entry. With the flag 0 the compound container and all under it are left
// out.
_SEQUENCE_ZYLBaseUnknown_ptr GetListCont(ZYLDocument* iDocument, unsigned char iWithCompound);
// Streams every container (compound part left out) into its entity; 0, or 1
// at the first one that cannot be (its Stream failing included: it keeps
// the block it had).
int PutStreamInZYLMO(ZYLDocument* iDocument);
// Unstreams one container from its entity's block; 0 also when it has none.
int GetStreamFromZYLMO(ZYLIContainer* iContainer);
void* GiveCurrentModel();
void SetCurrentModel(void* iModel);
// Removes the document's model through its top plug; 0 or 1.
int DeleteZYLMOModel(ZYLDocument* iDocument);

// Growth of the container list.
inline constexpr uint32_t ZYLMOListContGrowth = 50;
// Formats given to the persistence plug-in's write.
inline constexpr int ZYLMOWriteCodePage = 60;
inline constexpr int ZYLMOWriteRealFormat = 2;
inline constexpr int ZYLMOWriteIntFormat = 2;

#endif
