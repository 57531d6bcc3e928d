/*
 * Implements a catalog document: a container of chapters, where a chapter has typed keywords and
 * descriptions holding one value per keyword. ZYLCatalogDocExt ties this to the platform's
 * document, creates the container on demand, and saves or loads it as one stream in a storage
 * file. Write and Read must agree field by field on the layout, and Read replaces the present
 * chapters only after the whole stream has been accepted. The container owns one reference to each
 * chapter and a chapter one to each description, while the pointer back to the chapter is not
 * counted. Failed saves and loads are reported through the session, not by a return value.
 */
#include "ZYLCatalogDocument.h"

#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMathStream.h"
#include "ZYLMetaClass.h"
#include "ZYLOMErrors.h"
#include "ZYLSession.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"

#include <algorithm>
#include <memory>

ZYLDefineInterface(ZYLICatalogChapterFactory,
                   {0x7b2e4c90, 0x1d3a, 0x4f58, {0x8e, 0x27, 0x5c, 0x61, 0x0a, 0x9d, 0x33, 0x01}});
ZYLDefineInterface(ZYLICatalogChapter, {0x7b2e4c90, 0x1d3a, 0x4f58, {0x8e, 0x27, 0x5c, 0x61, 0x0a, 0x9d, 0x33, 0x02}});
ZYLDefineInterface(ZYLICatalogDescription,
                   {0x7b2e4c90, 0x1d3a, 0x4f58, {0x8e, 0x27, 0x5c, 0x61, 0x0a, 0x9d, 0x33, 0x03}});
ZYLDefineInterface(ZYLICatalogQuery, {0x7b2e4c90, 0x1d3a, 0x4f58, {0x8e, 0x27, 0x5c, 0x61, 0x0a, 0x9d, 0x33, 0x04}});
ZYLDefineInterface(ZYLICatalogQueryResult,
                   {0x7b2e4c90, 0x1d3a, 0x4f58, {0x8e, 0x27, 0x5c, 0x61, 0x0a, 0x9d, 0x33, 0x05}});

namespace {

// The reference gained by QueryInterface goes to the caller. The result is null for a null object
// or one without the interface.
template <class Itf>
Itf* Answer(ZYLBaseUnknown* iObject) {
  Itf* out = nullptr;
  if (iObject) iObject->QueryInterface(Itf::ClassId(), reinterpret_cast<void**>(&out));
  return out;
}

// A text is a 32-bit length followed by its bytes, without a terminator: "abc" takes 7 bytes and
// an empty text 4. Reader::Text reads this form.
void WriteText(ZYLMathStream& ioStream, const std::string& iText) {
  ioStream.WriteULong(static_cast<uint32_t>(iText.size()));
  ioStream.WriteUChar(reinterpret_cast<const uint8_t*>(iText.data()), static_cast<uint32_t>(iText.size()));
}

// A reader that fails once and stays failed: every count and text is
// bounded by what is left of the stream.
struct Reader {
  ZYLMathStream stream;
  bool ok = true;
  // Refuses a count whose items could not fit in the rest of the stream, so a damaged count cannot
  // start a huge loop or allocation. The product is taken in 64 bits: 0x20000000 items of 8 bytes
  // would wrap to 0 in 32 bits and pass. A failure gives 0, so loops over the count do not run.
  uint32_t Count(uint32_t iMinBytesEach) {
    uint32_t n = 0;
    ok = ok && stream.ReadULong(n) == S_OK && uint64_t(n) * iMinBytesEach <= stream.GetRemainingSize();
    return ok ? n : 0;
  }
  int32_t Int() {
    int32_t v = 0;
    ok = ok && stream.ReadLong(v) == S_OK;
    return v;
  }
  uint8_t Byte() {
    uint8_t v = 0;
    ok = ok && stream.ReadUChar(v) == S_OK;
    return v;
  }
  // Count(1) limits the length to the bytes left before the string is allocated. After a failed
  // read the text is empty rather than half filled.
  std::string Text() {
    const uint32_t n = Count(1);
    std::string text(n, '\0');
    if (n) ok = ok && stream.ReadUChar(reinterpret_cast<uint8_t*>(text.data()), n) == S_OK;
    return ok ? text : std::string();
  }
};

// Leaves the error with the current session, where the caller of Save or Load can look for it;
// without a session nothing is recorded.
void FailTransfer(int iId, const char* iKey, const char* iPath) {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  if (!keeper) return;
  auto* error = new ZYLSaveLoadError(static_cast<uint32_t>(iId), iKey, ZYLOMSaveLoadCatalog);
  const char* parameters[1] = {iPath ? iPath : ""};
  error->SetNLSParameters(1, parameters);
  keeper->SetSaveLoadError(error);
}

}  // namespace

// Declared ahead because the two classes use each other; SetValue and GetValue are defined after
// the chapter, as they call its Keyword.
class ZYLCatalogChapter;

// One entry of a chapter: a value for each keyword and, optionally, the path of a document it
// stands for.
class ZYLCatalogDescription : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCatalogDescription() = default;
  explicit ZYLCatalogDescription(ZYLCatalogChapter* iChapter) : _chapter(iChapter) {}
  HRESULT SetValue(const ZYLUnicodeString& iKeyword, const ZYLUnicodeString& iValue);
  HRESULT GetValue(const ZYLUnicodeString& iKeyword, ZYLUnicodeString& oValue);
  // An empty path is refused and leaves an earlier object in place.
  HRESULT SetObject(const ZYLUnicodeString& iPath, int iFlag) {
    if (iPath.IsEmpty()) return E_FAIL;
    _hasObject = true;
    _path = iPath.Std();
    _objectFlag = iFlag;
    return S_OK;
  }
  // S_FALSE still passes SUCCEEDED, so a caller that needs to know whether an object was set must
  // compare with S_OK.
  HRESULT GetObjectPath(ZYLUnicodeString& oPath) {
    oPath = ZYLUnicodeString(_path.c_str());
    return _hasObject ? S_OK : S_FALSE;
  }
  HRESULT GetObject(ZYLBaseUnknown*& oObject) {
    oObject = nullptr;
    if (!_hasObject) return E_FAIL;
    ZYLDocument* document = nullptr;
    const ZYLUnicodeString path(_path.c_str());
    // A document already in the session is used as it is; opening from the path is the second
    // choice.
    if (FAILED(ZYLDocumentServices::GetDocumentInSession(path, document)) || !document)
      if (FAILED(ZYLDocumentServices::Open(path, document)) || !document) return E_FAIL;
    // The reference obtained here is passed on, so the caller must release the object.
    oObject = document->GetRootContainer("ZYLIContainer");
    return oObject ? S_OK : E_FAIL;
  }
  void Detach() { _chapter = nullptr; }

  // Values by keyword position; the chapter keeps them as long as its
  // keywords (a keyword added later gives every description an empty value).
  std::vector<std::string> values;
  bool _hasObject = false;
  std::string _path;
  int32_t _objectFlag = 0;

 private:
  // Not a counted reference: the chapter already holds one to the description, and a second one
  // back would keep both alive for good. It becomes null when the chapter lets go, after which
  // SetValue and GetValue fail.
  ZYLCatalogChapter* _chapter = nullptr;
};

// A snapshot of the descriptions at the time of the query; its handles keep them alive even if the
// chapter is cleared later.
class ZYLCatalogQueryResult : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int GetCount() const { return static_cast<int>(_found.size()); }
  ZYLICatalogDescription* GetDescription(int iPosition) const {
    // Positions start at 1: with three results, 3 reads index 2, while 0 and 4 give null.
    if (iPosition < 1 || iPosition > GetCount()) return nullptr;
    return Answer<ZYLICatalogDescription>(_found[static_cast<size_t>(iPosition - 1)].Get());
  }
  std::vector<ZYLBaseUnknown_var> _found;
};

// Holds keywords in the order they were added. That order is the only tie between a keyword and
// its values, so a keyword must not be moved or removed without doing the same to the values of
// every description.
class ZYLCatalogChapter : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCatalogChapter() = default;
  ZYLCatalogChapter(std::string iName, int iFlag) : _name(std::move(iName)), _flag(iFlag) {}
  ~ZYLCatalogChapter() override { Clear(); }

  ZYLUnicodeString GetChapterName() const { return ZYLUnicodeString(_name.c_str()); }
  int GetChapterFlag() const { return _flag; }
  HRESULT AddKeyword(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType) {
    // Keyword returns the first match, so a second keyword of the same name could not be reached;
    // it is refused.
    if (iName.IsEmpty() || iType.IsEmpty() || Keyword(iName.Std()) >= 0) return E_FAIL;
    _keywords.push_back({iName.Std(), iType.Std()});
    // The new keyword comes last, so existing values keep their positions and each description
    // gains one empty value.
    for (ZYLCatalogDescription* d : _descriptions) d->values.resize(_keywords.size());
    return S_OK;
  }
  ZYLListValZYLUnicodeString ListKeywords() const {
    ZYLListValZYLUnicodeString names;
    for (const auto& k : _keywords) names.Append(ZYLUnicodeString(k.first.c_str()));
    return names;
  }
  HRESULT GetKeywordType(const ZYLUnicodeString& iName, ZYLUnicodeString& oType) const {
    const int k = Keyword(iName.Std());
    oType = k < 0 ? ZYLUnicodeString() : ZYLUnicodeString(_keywords[static_cast<size_t>(k)].second.c_str());
    return k < 0 ? E_FAIL : S_OK;
  }
  // Two references exist afterwards: the one the chapter keeps and the one the caller receives and
  // must release.
  HRESULT AddDescription(ZYLICatalogDescription*& oDescription) {
    ZYLCatalogDescription* d = NewDescription();
    oDescription = Answer<ZYLICatalogDescription>(d);
    return oDescription ? S_OK : E_FAIL;
  }
  int GetDescriptionCount() const { return static_cast<int>(_descriptions.size()); }
  HRESULT Query(const ZYLUnicodeString& iText, ZYLICatalogQueryResult*& oResult) {
    oResult = nullptr;
    // An empty text selects every description; a text with any condition in it is refused.
    if (!iText.IsEmpty()) return E_FAIL;
    // The handle drops its reference on return, and the one taken by Answer below keeps the result
    // alive for the caller.
    ZYLBaseUnknown_var result(new ZYLCatalogQueryResult, ZYLAdopt);
    auto* r = static_cast<ZYLCatalogQueryResult*>(result.Get());
    for (ZYLCatalogDescription* d : _descriptions) r->_found.emplace_back(d);
    oResult = Answer<ZYLICatalogQueryResult>(result.Get());
    return oResult ? S_OK : E_FAIL;
  }

  // Gives the position of a keyword, which is also the index of its value in a description, or -1.
  int Keyword(const std::string& iName) const {
    for (size_t i = 0; i < _keywords.size(); ++i)
      if (_keywords[i].first == iName) return static_cast<int>(i);
    return -1;
  }
  // The reference from new stays in _descriptions. The values are sized at once, so Read can write
  // them by index.
  ZYLCatalogDescription* NewDescription() {
    auto* d = new ZYLCatalogDescription(this);
    d->values.resize(_keywords.size());
    _descriptions.push_back(d);
    return d;
  }
  void Clear() {
    for (ZYLCatalogDescription* d : _descriptions) {
      // A client may still hold the description after the release, so the pointer to this chapter
      // is cleared first.
      d->Detach();
      d->Release();
    }
    _descriptions.clear();
  }

  std::string _name;
  int32_t _flag = 0;
  std::vector<std::pair<std::string, std::string>> _keywords;
  std::vector<ZYLCatalogDescription*> _descriptions;  // one reference each
};

HRESULT ZYLCatalogDescription::SetValue(const ZYLUnicodeString& iKeyword, const ZYLUnicodeString& iValue) {
  const int k = _chapter ? _chapter->Keyword(iKeyword.Std()) : -1;
  if (k < 0) return E_FAIL;
  // Makes sure the slot exists before it is written; values already present are kept.
  values.resize(std::max(values.size(), static_cast<size_t>(k) + 1));
  values[static_cast<size_t>(k)] = iValue.Std();
  return S_OK;
}

// An unknown keyword or a description cut off from its chapter gives E_FAIL; a known keyword
// without a value gives S_OK and an empty text.
HRESULT ZYLCatalogDescription::GetValue(const ZYLUnicodeString& iKeyword, ZYLUnicodeString& oValue) {
  const int k = _chapter ? _chapter->Keyword(iKeyword.Std()) : -1;
  oValue = ZYLUnicodeString();
  if (k < 0) return E_FAIL;
  if (static_cast<size_t>(k) < values.size()) oValue = ZYLUnicodeString(values[static_cast<size_t>(k)].c_str());
  return S_OK;
}

ZYLImplementClass(ZYLCatalogContainer, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "CatalogItf");
ZYLBindInterface(ZYLIContainer, ZYLCatalogContainer);
ZYLBindInterface(ZYLICatalogChapterFactory, ZYLCatalogContainer);
ZYLImplementClassNoCreate(ZYLCatalogChapter, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "CatalogItf");
ZYLBindInterface(ZYLICatalogChapter, ZYLCatalogChapter);
ZYLBindInterface(ZYLICatalogQuery, ZYLCatalogChapter);
ZYLImplementClassNoCreate(ZYLCatalogDescription, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "CatalogItf");
ZYLBindInterface(ZYLICatalogDescription, ZYLCatalogDescription);
ZYLImplementClassNoCreate(ZYLCatalogQueryResult, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "CatalogItf");
ZYLBindInterface(ZYLICatalogQueryResult, ZYLCatalogQueryResult);
ZYLImplementClass(ZYLCatalogDocExt, ZYLBaseUnknown, ZYLDataExtension, "catalog", "CatalogItf");
ZYLBindInterface(ZYLIPersistent, ZYLCatalogDocExt);
ZYLBindInterface(ZYLInit, ZYLCatalogDocExt);

ZYLCatalogContainer::~ZYLCatalogContainer() { Clear(); }

void ZYLCatalogContainer::Clear() {
  for (ZYLCatalogChapter* c : _chapters) c->Release();
  _chapters.clear();
}

// The container keeps the reference from new and the caller gets a second one. Names are not
// compared, so two chapters may share one.
HRESULT ZYLCatalogContainer::CreateChapter(const ZYLUnicodeString& iName, int iFlag, ZYLICatalogChapter*& oChapter) {
  oChapter = nullptr;
  if (iName.IsEmpty()) return E_FAIL;
  auto* chapter = new ZYLCatalogChapter(iName.Std(), iFlag);
  _chapters.push_back(chapter);
  oChapter = Answer<ZYLICatalogChapter>(chapter);
  return oChapter ? S_OK : E_FAIL;
}

// The list is allocated here and handed over to the caller.
ZYLListValZYLBaseUnknown_var* ZYLCatalogContainer::ListChapters() {
  auto* list = new ZYLListValZYLBaseUnknown_var;
  for (ZYLCatalogChapter* c : _chapters) list->Append(ZYLBaseUnknown_var(ZYLICatalogChapter_var(c).Get()));
  return list;
}

// The reference gained by each QueryInterface moves into the sequence. Chapters without the
// interface are left out, and a null name gives an empty sequence, not a null one, which
// ListMembersHere relies on.
_SEQUENCE_ZYLBaseUnknown_ptr* ZYLCatalogContainer::ListMembers(const char* iInterfaceName) {
  auto* members = new _SEQUENCE_ZYLBaseUnknown_ptr;
  for (ZYLCatalogChapter* c : _chapters) {
    void* out = nullptr;
    if (iInterfaceName && SUCCEEDED(c->QueryInterface(iInterfaceName, &out)) && out)
      members->Append(static_cast<ZYLBaseUnknown*>(out));
  }
  return members;
}

HRESULT ZYLCatalogContainer::ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers) {
  // The old members are released first, as the sequence owned a reference to each.
  for (uint32_t i = 0; i < oMembers.length(); ++i)
    if (oMembers[i]) oMembers[i]->Release();
  oMembers.length(0);
  ZYLMembersHolder all(ListMembers(iInterfaceName));
  for (uint32_t i = 0; i < all->length(); ++i) {
    // The pointer moves without a new reference; the slot in the holder is then set to null so
    // that the holder does not release it as well.
    oMembers.Append((*all)[i]);
    (*all)[i] = nullptr;
  }
  return S_OK;
}

// The layout is magic, version and chapter count, then for each chapter its name, flag, keywords
// and descriptions. An empty catalog takes 4 + 1 + 4 = 9 bytes. A change here needs the same
// change in Read, including the minimum sizes it passes to Count.
std::string ZYLCatalogContainer::Write() const {
  ZYLMathStream stream;
  stream.WriteULong(ZYLCatalogMagic);
  stream.WriteUChar(ZYLCatalogVersion);
  stream.WriteULong(static_cast<uint32_t>(_chapters.size()));
  for (const ZYLCatalogChapter* c : _chapters) {
    WriteText(stream, c->_name);
    stream.WriteLong(c->_flag);
    stream.WriteULong(static_cast<uint32_t>(c->_keywords.size()));
    for (const auto& [name, type] : c->_keywords) {
      WriteText(stream, name);
      WriteText(stream, type);
    }
    stream.WriteULong(static_cast<uint32_t>(c->_descriptions.size()));
    for (const ZYLCatalogDescription* d : c->_descriptions) {
      // The path and flag are written even without an object, so that a description has the same
      // fields in either case.
      stream.WriteUChar(d->_hasObject ? 1 : 0);
      WriteText(stream, d->_path);
      stream.WriteLong(d->_objectFlag);
      // Missing values are written as empty texts: the stream holds no count of values, and Read
      // expects exactly one per keyword.
      for (size_t k = 0; k < c->_keywords.size(); ++k) WriteText(stream, k < d->values.size() ? d->values[k] : "");
    }
  }
  return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetSize());
}

// Builds the new chapters aside and swaps them in at the end, so a stream that is refused leaves
// the catalog as it was.
HRESULT ZYLCatalogContainer::Read(const std::string& iBytes) {
  Reader in{ZYLMathStream(reinterpret_cast<const uint8_t*>(iBytes.data()), iBytes.size())};
  uint32_t magic = 0;
  in.ok = in.stream.ReadULong(magic) == S_OK && magic == ZYLCatalogMagic && in.Byte() == ZYLCatalogVersion;
  std::vector<ZYLBaseUnknown_var> read;  // the chapters read, released when the read fails
  // The smallest chapter takes 16 bytes: the length of its name, its flag and its two counts.
  const uint32_t chapters = in.Count(4 + 4 + 4 + 4);
  for (uint32_t i = 0; in.ok && i < chapters; ++i) {
    // Read in a statement of its own, because the order in which the arguments of the next call
    // are evaluated is not fixed.
    std::string name = in.Text();
    auto* c = new ZYLCatalogChapter(std::move(name), in.Int());
    // Adopted at once, so that leaving early releases the chapter and its descriptions.
    read.emplace_back(ZYLBaseUnknown_var(c, ZYLAdopt));
    // A keyword is two texts, each at least a 4-byte length.
    const uint32_t keywords = in.Count(8);
    for (uint32_t k = 0; in.ok && k < keywords; ++k) {
      std::string keyword = in.Text();
      std::string type = in.Text();
      c->_keywords.emplace_back(std::move(keyword), std::move(type));
    }
    // Flag byte, path length and object flag make 9 bytes. The values come on top, so this is a
    // lower bound.
    const uint32_t descriptions = in.Count(1 + 4 + 4);
    for (uint32_t j = 0; in.ok && j < descriptions; ++j) {
      ZYLCatalogDescription* d = c->NewDescription();
      const uint8_t hasObject = in.Byte();
      // The flag byte must be 0 or 1; another value marks the stream as damaged.
      in.ok = in.ok && hasObject <= 1;
      d->_hasObject = hasObject == 1;
      d->_path = in.Text();
      d->_objectFlag = in.Int();
      // NewDescription sized the values from the keywords, which is why the keywords must be read
      // first.
      for (size_t k = 0; in.ok && k < c->_keywords.size(); ++k) d->values[k] = in.Text();
    }
  }
  // Bytes left over after the last chapter also refuse the stream.
  if (!in.ok || in.stream.GetRemainingSize() != 0) return E_FAIL;
  Clear();
  for (const ZYLBaseUnknown_var& c : read) {
    // The handles in the local list release their references on return, so the container takes its
    // own.
    c->AddRef();
    _chapters.push_back(static_cast<ZYLCatalogChapter*>(c.Get()));
  }
  return S_OK;
}

// The handle releases the root on return, so the result is not counted and is good only while the
// document holds its container. It is null when the root container is of another class.
ZYLCatalogContainer* ZYLCatalogContainer::Of(ZYLDocument* iDocument) {
  if (!iDocument) return nullptr;
  ZYLBaseUnknown_var root(iDocument->GetRootContainer("ZYLICatalogChapterFactory"), ZYLAdopt);
  return root ? dynamic_cast<ZYLCatalogContainer*>(root->GetImpl(0)) : nullptr;
}

// The extension keeps no pointer of its own; it reaches the document through its implementation
// object.
ZYLDocument* ZYLCatalogDocExt::Document() const { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

void ZYLCatalogDocExt::Init(int) {
  ZYLDocument* document = Document();
  // A document that already has a container is left alone, which lets SaveAs and Load call Init
  // again without adding a second one.
  if (!document || document->ListContainer().Size() != 0) return;
  ZYLBaseUnknown_var container(new ZYLCatalogContainer, ZYLAdopt);
  document->AddContainerToDocument(container.Get());
}

ZYLBaseUnknown* ZYLCatalogDocExt::GetRootContainer(const char* iInterfaceName) {
  ZYLDocument* document = Document();
  return document ? document->GetRootContainer(iInterfaceName) : nullptr;
}

void ZYLCatalogDocExt::Save() {
  // Saves under the document's present storage name; failures are reported by SaveAs.
  if (ZYLDocument* document = Document()) SaveAs(document->StorageName().ConvertToChar(), 0);
}

void ZYLCatalogDocExt::SaveAs(const char* iPath, int) {
  Init(0);
  ZYLCatalogContainer* catalog = ZYLCatalogContainer::Of(Document());
  ZYLStorage* root = nullptr;
  if (!catalog || !iPath || FAILED(ZYLStorage::OpenRootStg(iPath, ZYLStgModeWrite | ZYLStgModeCreate, root)) ||
      !root) {
    FailTransfer(29, "ERR_0029", iPath);
    return;
  }
  // Releases the storage on each way out below. The stream is released by hand, because that has
  // to happen before the commit.
  const std::unique_ptr<ZYLStorage, void (*)(ZYLStorage*)> rootHolder(root, [](ZYLStorage* s) { s->Release(); });
  ZYLStream* stream = nullptr;
  if (FAILED(root->CreateStream(ZYLCatalogStreamName, stream)) || !stream) {
    FailTransfer(29, "ERR_0029", iPath);
    return;
  }
  const std::string bytes = catalog->Write();
  uint32_t written = 0;
  const HRESULT rc = stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
  stream->Release();
  // The tests run from left to right, so Commit is reached only after a complete write; a short
  // write is reported as a failure.
  if (FAILED(rc) || written != bytes.size() || FAILED(root->Commit())) FailTransfer(29, "ERR_0029", iPath);
}

void ZYLCatalogDocExt::Load(const char* iPath, int) {
  // Gives an empty document the container that the stream will be read into.
  Init(0);
  ZYLCatalogContainer* catalog = ZYLCatalogContainer::Of(Document());
  ZYLStorage* root = nullptr;
  if (!catalog || !iPath || FAILED(ZYLStorage::OpenRootStg(iPath, ZYLStgModeRead, root)) || !root) {
    FailTransfer(30, "ERR_0030", iPath);
    return;
  }
  const std::unique_ptr<ZYLStorage, void (*)(ZYLStorage*)> rootHolder(root, [](ZYLStorage* s) { s->Release(); });
  ZYLStream* stream = nullptr;
  ZYLStatStg stat;
  std::string bytes;
  // Read takes a 32-bit length, so a larger stream is refused before the cast below could cut its
  // size.
  bool read = SUCCEEDED(root->OpenStream(ZYLCatalogStreamName, ZYLStgModeRead, stream)) && stream &&
              SUCCEEDED(stream->Stat(stat, ZYLStatNoName)) && stat.size <= UINT32_MAX;
  if (read) {
    bytes.resize(static_cast<size_t>(stat.size));
    uint32_t done = 0;
    // Fewer bytes than announced count as a failure, even when the call itself succeeded.
    read = SUCCEEDED(stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &done)) && done == bytes.size();
  }
  // The stream may be open even though a later step failed, so its release does not depend on
  // read.
  if (stream) stream->Release();
  // Bytes that arrived whole can still be refused by the parser; both cases report the same error.
  if (!read || FAILED(catalog->Read(bytes))) FailTransfer(30, "ERR_0030", iPath);
}
