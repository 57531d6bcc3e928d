// The board import in context: a board file read into the board being
// edited inside an assembly. The user picks a plane ("PlaneSelect"), then
// the board file ("Selectidf"); a file that places components asks for
// the library file and whether a catalog is used ("Selectlib", each change
// of the check button passing through "Selectcatalogfile"). The command
// fills an import context of its own, publishes it in
// ZYLPcbParseContext::Ctx and runs the parse.
//
// The context: the plane pick makes it (a later pick deletes the one made
// before); a successful parse deletes it. The command deletes only the
// context it made, never one another import published; while its own is
// published the other waits, and is published again when the command's
// goes.
//
// The UI-active object is the board's part under the board's instance,
// itself under the root product: with fewer levels the plane is asked
// again. Errors of the platform's class raised by the parse are traced on
// "BOARDEXCHANGE2" and the chart goes on as after a failed parse; file
// names without the expected extension are only traced.
#ifndef ZYLPCBImportContextCmd_h
#define ZYLPCBImportContextCmd_h

#include "ZYLPCBCommandSupport.h"

#include "ZYLStateCommand.h"

class ZYLPathElementAgent;
class ZYLPCBIdfFile;
class ZYLPCBLibFile;
class ZYLPCBSaveCatalog;
class ZYLPcbParseContext;

class ZYLPCBImportContextCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPCBImportContextCmd();
  ~ZYLPCBImportContextCmd() override;
  ZYLPCBImportContextCmd(const ZYLPCBImportContextCmd&) = delete;
  ZYLPCBImportContextCmd& operator=(const ZYLPCBImportContextCmd&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLBoolean ImportIDFFile(void* iData);
  ZYLBoolean OK(void* iData);
  ZYLBoolean OKLIB(void* iData);
  ZYLBoolean CLOSE(void* iData);
  ZYLBoolean BuildCatalogWindows(void* iData);
  ZYLBoolean NoComponent(void* iData);

  ZYLPCBIdfFile* GetBoardFileBox() const { return _idfFile; }
  ZYLPCBLibFile* GetLibraryFileBox() const { return _libFile; }
  ZYLPCBSaveCatalog* GetCatalogBox() const { return _catalogBox; }
  // The context this command made and still holds, or null.
  ZYLPcbParseContext* GetOwnContext() const;

 private:
  // The command's context while it is still the published one, else null
  // (another owner deleted it: it is forgotten with the one it displaced).
  ZYLPcbParseContext* LiveContext();
  // Publishes a new context of this command (the one it made before goes).
  void NewContext();
  // Deletes the command's context; the context it had displaced is
  // published again.
  void DropContext();
  // The parse of the command's context inside the try block.
  void Parse(const char* iWhere);

  ZYLPathElementAgent* _plane = nullptr;
  ZYLPCBIdfFile* _idfFile = nullptr;
  ZYLDialogAgent* _idfOK = nullptr;
  ZYLDialogAgent* _idfClose = nullptr;
  ZYLPCBLibFile* _libFile = nullptr;
  ZYLDialogAgent* _libOK = nullptr;
  ZYLDialogAgent* _libClose = nullptr;
  ZYLDialogAgent* _popup = nullptr;
  unsigned char _components = 0;
  ZYLPcbParseContext* _context = nullptr;    // made by this command
  ZYLPcbParseContext* _displaced = nullptr;  // published before it, another's
  ZYLPCBSaveCatalog* _catalogBox = nullptr;
};

// The new command (the dictionary's creation function under "ZYLPCBImportContextCmd").
ZYLBaseUnknown* fctCreateZYLPCBImportContextCmd();

#endif
