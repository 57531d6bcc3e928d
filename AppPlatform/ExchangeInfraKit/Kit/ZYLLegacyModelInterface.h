// The exchange interface of the kit's previous-generation models (late type
// "ZYLLegacyModel"), on ".model" files (ZYLLegacyModelFile.h).
//
// As input: InitializeAsInput(name) reads name + ".model" (name + "." +
// extension with two arguments); GetListOfElements lists the elements no
// other element refers to, in file order (a face's loops, a shell's faces
// ... are reached through them). A file the reader refuses gives E_FAIL,
// records one message (catalog ZYLLegacyModelCatalog, key
// ZYLLegacyModelBadFile, the file's name as parameter) when the run has a
// message holder, and lists nothing. Close writes nothing.
//
// As output: InitializeAsOutput(name) names the file name + ".model";
// InitializeMapping adds one importer per exchange kind, which copies the
// incoming element (and what it refers to, each once) into the model through
// the exchange interfaces alone and records the result (status 1, the copy's
// tag). Close writes the file; a run that ends without Close writes none.
//
// Clean forgets the elements. Documents are not a source (E_NOINTERFACE).
#ifndef ZYLLegacyModelInterface_h
#define ZYLLegacyModelInterface_h

#include "ZYLLegacyElement.h"

#include <string>
#include <unordered_map>
#include <vector>

constexpr const char* ZYLLegacyModelCatalog = "ZYLLegacyModel";
constexpr const char* ZYLLegacyModelBadFile = "ZYLLegacyModel.Msg.BadFile";
constexpr const char* ZYLLegacyModelUnreadable = "ZYLLegacyModel.Msg.Unreadable";
constexpr const char* ZYLLegacyModelExtension = "model";

class ZYLLegacyModelInterface : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLLegacyModelInterface() = default;
  ~ZYLLegacyModelInterface() override;

  HRESULT InitializeAsInput(ZYLDocument* iDocument);
  HRESULT InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond);
  HRESULT InitializeAsInput(ZYLUnicodeString iName);
  HRESULT InitializeAsOutput(ZYLUnicodeString iName);
  HRESULT InitializeMapping(ZYLExchangeMapping* iMapping);
  HRESULT Close();
  HRESULT Clean();
  ZYLListValZYLBaseUnknown_var* GetListOfElements();
  char* GetInfo();
  ZYLUnicodeString GetDocName();
  ZYLDocument* GetDoc();

  // The elements held (read, or copied so far), in order.
  const std::vector<ZYLLegacyElement_var>& Elements() const { return _elements; }
  // Copies an exchange element (and what it refers to) into the model; the
  // copy, or an empty handler when the element answers no kind the kit
  // holds. Raises a ZYLInputError when the element cannot be read or its
  // references loop or chain deeper than ZYLLegacyMaxDepth.
  ZYLLegacyElement_var CopyElement(const ZYLBaseUnknown_var& iElement);

 private:
  HRESULT Read(const std::string& iPath);

  std::string _path;
  bool _output = false;
  std::vector<ZYLLegacyElement_var> _elements;
  // The copy of each element copied, by the element's implementation (held).
  std::unordered_map<const ZYLBaseUnknown*, ZYLLegacyElement_var> _copies;
  std::vector<ZYLBaseUnknown_var> _copied;
  // The elements being copied, outermost first.
  std::vector<const ZYLBaseUnknown*> _copying;
};

#endif
