// The part document: a document of type "ZYLPart" whose root container is
// the part's feature container (late type "ZYLPrtCont", ZYLPrtCont.h), with
// the compound container under it and, under that, the part's geometric
// container: an applicative container (late type "ZYLPrtGeoCont") whose
// stream holds the geometric factory's container and, after it, the part's
// B-rep and scope report histories, so that reports are saved and read
// with the geometry they name.
//
// Geometric container stream (ZYLMathStream, little-endian):
//   uint32 ZYLPrtGeoContMagic, uint8 ZYLPrtGeoContVersion,
//   uint32 n, n bytes: the factory's container (ZYLSaveKRNContainer),
//   the B-rep history, the scope history (ZYLMfReportHistory::Write).
// An empty stream (nothing saved yet) reads as an empty geometry.
//
// Every part document answers ZYLIPartDoc (ZYLPrtContRelease,
// ZYLPrtContLevel), whatever made it, and ZYLInit: a document made bare
// (ZYLDocument::Create, or the document services' New) and initialised
// gets the part's containers and part, and a root product in a product
// container of its own (ZYLPrdGiveRootProductOfDocument), named after the
// document's storage name without directories and extension; its shape
// representation "Default" is the part. A part document read back and
// initialised (the document services' Open) keeps its containers and
// finds its root product again, which a part saved without one gets.
//
// Lifetime: documents belong to the session; the geometry is shared by the
// part's feature container and the geometric container.
// Failures: ZYLPartDocCreate answers null when a container cannot be made;
// a geometric stream that does not read fails UnStream (E_FAIL) and leaves
// the geometry as it was (the object modeler records the load error).
#ifndef ZYLPartDocument_h
#define ZYLPartDocument_h

#include <cstdint>
#include <memory>

#include "ZYLContainerAdhesion.h"

class ZYLDocument;
class ZYLPrtCont;
struct ZYLPrtGeometry;

constexpr uint32_t ZYLPrtGeoContMagic = 0x5A594C47;  // "ZYLG"
constexpr uint8_t ZYLPrtGeoContVersion = 1;
extern const char* const ZYLPrtGeoContType;

// Defines the part document's container types (done by the two calls
// below; a session that loads a part document by other means calls it first).
void ZYLPartDocDefineTypes();
// A new part document with its containers and its part made (InitNew).
ZYLPrtCont* ZYLPartDocCreate(ZYLDocument*& oDocument);
// The same containers and part made in a document that has none.
ZYLPrtCont* ZYLPartDocAddContainers(ZYLDocument* iDocument);
// The part of a part document (a loaded one included), or null.
ZYLPrtCont* ZYLPartDocGetPart(ZYLDocument* iDocument);

class ZYLPrtGeoCont : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  ZYLPrtGeoCont();
  ~ZYLPrtGeoCont() override;
  HRESULT Stream(ZYLStreamArea*& oArea) override;
  HRESULT UnStream(ZYLStreamArea* iArea) override;
  const std::shared_ptr<ZYLPrtGeometry>& GetGeometry() const { return _geometry; }
  // The geometry of the document's geometric container (null when none).
  static std::shared_ptr<ZYLPrtGeometry> ShareOf(ZYLDocument* iDocument);

 private:
  std::shared_ptr<ZYLPrtGeometry> _geometry;
};

#endif
