// Board files (".idf", ".brd", ".bdf") opened as documents. The document of
// such a file keeps nothing of its own: its load creates a product
// document beside it, named after the board file without its final
// extension (/b/main.brd: /b/main.ZYLProduct; a name of another extension
// keeps it: main.txt.ZYLProduct), and has the import context and the IDF
// reader build the board and its components in it. A board file with
// components stops before the parse: the import stays pending and the
// import window (ZYLPCBImportWindow) finishes it, opened once by the first
// GetEditor or by ToContinueImport. A refused board file, a component
// that could not be built or an error of the platform shows the failure
// box; a product document that cannot be created stops the load there.
// Loadforodt is the unattended load: the library file is the board's base
// name with ".lib", the parse runs at once, no window or box is shown.
//
// The product document belongs to the session: the board document never
// closes it. Save and SaveAs write nothing.
#ifndef ZYLPCBDocument_h
#define ZYLPCBDocument_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIDocumentInterfaces.h"

#include <cstdint>
#include <string>

class ZYLDialog;
class ZYLDocument;

// The board file's name without a final ".idf", ".brd" or ".bdf".
std::string ZYLPcbBoardBaseName(const std::string& iPath);

class ZYLPCBDocument : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPCBDocument() = default;
  ~ZYLPCBDocument() override;

  void Init(int iFlag);
  ZYLBaseUnknown* GetRootContainer(const char* iInterfaceName);
  int Dirty();
  void Save() {}
  void SaveAs(const char*, int) {}
  void Load(const char* iPath, int iFlag);
  void Loadforodt(const char* iPath, int iFlag);
  void SaveAs_B(const _SEQUENCE_octet&, int) {}
  void Load_B(const _SEQUENCE_octet&, int) {}
  ZYLBaseUnknown* GetEditor();
  HRESULT DoRemovingOperations();
  void ToContinueImport();

  ZYLDocument* GetProductDocument() const { return _productDocument; }
  int IsImportPending() const { return _importPending; }

  // Read by the board file selection after a load.
  ZYLDocument* _productDocument = nullptr;

 private:
  // Creates the product document and the published context; false when
  // the document cannot be made (the failure box is shown unless iQuiet).
  bool StartImport(const std::string& iPath, int iInitFlag, bool iQuiet);
  void OpenImportWindow(ZYLDialog* iParent);

  int32_t _importPending = 0;
};

#endif
