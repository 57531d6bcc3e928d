/*
 * Keeps the board files picked out of a caller's lists and turns each into a product.
 * KeepRecognizedFiles fills _kept, GetSelectionCount and GetCurrentFiles read it, ExtractProducts
 * works through it and leaves it filled, and UnkeepAll drops it. _kept is null until a first file
 * is kept, and the queries treat that null differently from an empty list.
 */
#include "ZYLPCBFileSelection.h"

#include "ZYLPCBDocument.h"

#include "ZYLFeatContainer.h"
#include "ZYLProductServices.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLPcbTrace.h"

ZYLImplementClass(ZYLPCBFileSelection, ZYLBaseUnknown, ZYLImplementation, "idffile", "BoardExchangeBase");
ZYLBindInterface(ZYLIProductSelection, ZYLPCBFileSelection);
ZYLBindInterface(ZYLIProductFileSelection, ZYLPCBFileSelection);

ZYLPCBFileSelection::ZYLPCBFileSelection() : _types(new ZYLListValZYLUnicodeString) { _types->Append("idf"); }

ZYLPCBFileSelection::~ZYLPCBFileSelection() {
  delete _kept;
  delete _types;
}

HRESULT ZYLPCBFileSelection::GetSelectionCount(long& oCount) {
  oCount = 0;
  if (!_kept) return S_OK;
  // KeepRecognizedFiles creates the list only when it has a file to append, so an empty list is
  // not a normal state and counts as a failure, while no list at all is a valid count of 0.
  if (_kept->Size() == 0) return E_FAIL;
  oCount = _kept->Size();
  return S_OK;
}

HRESULT ZYLPCBFileSelection::GetRecognizedPathExtensions(ZYLListValZYLUnicodeString*& ioTypes) {
  if (!ioTypes) ioTypes = new ZYLListValZYLUnicodeString;
  ioTypes->Append(*_types);
  return S_OK;
}

HRESULT ZYLPCBFileSelection::GetCurrentFiles(ZYLListValZYLUnicodeString*& ioFiles) {
  if (!_kept) return E_UNEXPECTED;
  // A list passed in keeps its entries and is appended to; one made here is left to the caller.
  if (!ioFiles) {
    ioFiles = new ZYLListValZYLUnicodeString;
    ioFiles->Reserve(_kept->Size());
  }
  ioFiles->Append(*_kept);
  return S_OK;
}

HRESULT ZYLPCBFileSelection::KeepRecognizedFiles(ZYLListValZYLUnicodeString*& ioFiles,
                                                 ZYLListValZYLUnicodeString*& ioTypes) {
  if (!ioFiles || !ioTypes || ioFiles->Size() != ioTypes->Size()) return E_FAIL;
  // The index moves only past files that are not kept, because a removal shifts the next file into
  // position i. With types {idf, part, idf}: position 1 is kept, "part" is now at 1 and is
  // skipped, the last idf is at 2 and is kept; one file remains.
  for (int i = 1; i <= ioFiles->Size();) {
    if (!_types->Locate((*ioTypes)[i])) {
      ++i;
      continue;
    }
    if (!_kept) {
      _kept = new ZYLListValZYLUnicodeString;
      // Room for the files not yet looked at: with 5 files and the first match at 3, at most 5 - 3
      // + 1 = 3 can be kept.
      _kept->Reserve(ioFiles->Size() - i + 1);
    }
    _kept->Append((*ioFiles)[i]);
    ioFiles->RemovePosition(i);
    ioTypes->RemovePosition(i);
  }
  // Both lists had the same size on entry and shrink together, so one test covers both. Lists that
  // arrive empty are deleted too.
  if (ioFiles->Size() == 0) {
    delete ioFiles;
    delete ioTypes;
    ioFiles = ioTypes = nullptr;
  }
  return S_OK;
}

HRESULT ZYLPCBFileSelection::UnkeepAll() {
  delete _kept;
  _kept = nullptr;
  return S_OK;
}

HRESULT ZYLPCBFileSelection::ExtractProducts(ZYLIContainer* iContainer, ZYLIProduct* iProduct,
                                             ZYLListValZYLBaseUnknown_var*& ioProducts) {
  if (!_kept || !iContainer) return E_FAIL;
  if (!ioProducts) {
    ioProducts = new ZYLListValZYLBaseUnknown_var;
    ioProducts->Reserve(_kept->Size());
  }
  ZYLIAsmPiecesFactory* factory = nullptr;
  const HRESULT queried = iContainer->QueryInterface(IID_ZYLIAsmPiecesFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(queried) || !factory) return FAILED(queried) ? queried : E_FAIL;
  ZYLIAsmPiecesFactory_var pieces(factory, ZYLAdopt);
  ZYLIProduct_var top(iProduct);
  // Climbs to the root product, which the part number test below is given instead of iProduct.
  // Each father is adopted, so its reference is released as the climb goes on.
  while (top) {
    ZYLIProduct_var father(top->GetFatherProduct(), ZYLAdopt);
    if (!father) break;
    top = father;
  }
  for (int i = 1; i <= _kept->Size(); ++i) {
    ZYLUnicodeString folder, part, path;
    // A failure here or below ends the whole call; products of earlier files are already in
    // ioProducts.
    if (FAILED(ZYLPrdFileSplit((*_kept)[i], folder, part, path))) return E_FAIL;
    if (PrdTestUniquePartNumber(nullptr, part, top.Get())) {
      ZYLPCBDocument board;
      board.Load((*_kept)[i].ConvertToChar(), 1);
      // Must be called while this local document lives, since the pending flag is its member. The
      // product document outlives it.
      board.ToContinueImport();
      ZYLIProduct_var root(PrdGiveDocRootProduct(board.GetProductDocument()), ZYLAdopt);
      ioProducts->Append(ZYLBaseUnknown_var(root));
      continue;
    }
    ZYLBaseUnknown* existing = FindStartUp("ZYLIProduct", ZYLUnicodeString(), part,
                                           dynamic_cast<ZYLFeatContainer*>(iContainer));
    if (existing) {
      ioProducts->Append(ZYLBaseUnknown_var(existing));
      // The handle appended holds its own reference; this gives back the one FindStartUp returned.
      existing->Release();
      continue;
    }
    ZYLIProduct* made = nullptr;
    if (FAILED(pieces->CreateProductReference(part, 1, made)) || !made) return E_FAIL;
    ZYLIProduct_var product(made, ZYLAdopt);
    // The new reference stands for the file: its representation is the file.
    int madeRepresentation = 0;
    ZYLIPrdRepresentations_var representations(product);
    // A failure is only traced: the product is still appended, without its representation.
    if (!representations ||
        FAILED(representations->AddShapeRepresentation(path, path, ZYLUnicodeString(), madeRepresentation, 1)))
      ZYLPcbTraceLine(0, "ExtractProducts: no representation of " + path.Std());
    ioProducts->Append(ZYLBaseUnknown_var(product));
  }
  return S_OK;
}
