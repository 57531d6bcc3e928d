// Catalog documents: documents of type "catalog" (files ".catalog") whose
// one root container (ZYLCatalogContainer) holds the chapters, keywords and
// descriptions of ZYLICatalogInterfaces.h. The document's ZYLInit makes the
// root container when the document has none; its ZYLIPersistent saves the
// catalog as a compound file and loads it back.
//
// File (a compound file, ZYLStorage.h): one stream "ZYLCatalog" at the
// root, little-endian:
//   uint32 ZYLCatalogMagic, uint8 ZYLCatalogVersion, uint32 chapter count;
//   per chapter: text name, int32 flag, uint32 keyword count, (text name,
//   text type) per keyword, uint32 description count; per description:
//   uint8 has-object (0 or 1), text object path, int32 object flag, one text value
//   per keyword.
//   A text is uint32 byte count and its UTF-8 bytes.
//
// Lifetime: the root container belongs to its document; chapters to the
// container, descriptions to their chapter (a caller's reference keeps
// one alive after its owner is gone, detached).
//
// Failures: a file that cannot be written, or read as such a stream (not a
// compound file, no stream, another magic or version, counts or texts
// beyond the stream), fails the transfer through the session's save-load
// error (the document services then answer E_FAIL) and leaves the catalog
// as it was.
#ifndef ZYLCatalogDocument_h
#define ZYLCatalogDocument_h

#include "ZYLICatalogInterfaces.h"
#include "ZYLIDocumentInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

class ZYLDocument;

inline constexpr const char* ZYLCatalogDocumentType = "catalog";
inline constexpr const char* ZYLCatalogStreamName = "ZYLCatalog";
inline constexpr uint32_t ZYLCatalogMagic = 0x5A594C43;  // "ZYLC"
inline constexpr uint8_t ZYLCatalogVersion = 1;

class ZYLCatalogChapter;

// The root container of a catalog document.
class ZYLCatalogContainer : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCatalogContainer() = default;
  ~ZYLCatalogContainer() override;

  HRESULT CreateChapter(const ZYLUnicodeString& iName, int iFlag, ZYLICatalogChapter*& oChapter);
  ZYLListValZYLBaseUnknown_var* ListChapters();
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterfaceName);
  HRESULT ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers);

  // The catalog as the file's stream holds it; Read replaces the chapters
  // only when the whole stream reads.
  std::string Write() const;
  HRESULT Read(const std::string& iBytes);
  // The root container of a catalog document (null for another document).
  static ZYLCatalogContainer* Of(ZYLDocument* iDocument);

 private:
  void Clear();
  std::vector<ZYLCatalogChapter*> _chapters;  // one reference each
};

// The document type's persistence and initialisation.
class ZYLCatalogDocExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int Dirty() { return 1; }
  void Save();
  void SaveAs(const char* iPath, int iFlag);
  void SaveAs_B(const _SEQUENCE_octet&, int) {}
  void Load(const char* iPath, int iFlag);
  void Load_B(const _SEQUENCE_octet&, int) {}
  void Init(int iFlag);
  ZYLBaseUnknown* GetRootContainer(const char* iInterfaceName);

 private:
  ZYLDocument* Document() const;
};

#endif
