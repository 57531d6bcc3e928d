// B-rep references: cells of a part's current body named so that they are
// found again after the part is saved and read back, and after the
// features before them are rebuilt.
//
// Featurizing a cell (ZYLMfFeaturize) names it by the feature whose report
// created it, the key of that creation and the cell's rank among that
// report's creations under that key (the journal path): from the newest
// report back, the items that produced the cell are followed to their old
// objects until a creation is reached. The name's printable text is
//   <label> ":(" "Brp:(" <feature> ";" <key> ":(" <rank> "))" ";" <holder> ")"
// with the label "Vertex", "Edge" or "Face" by the cell's dimension and
// the holder the feature whose report made the current body when the cell
// was named (ZYLMfBuildBRepName joins exactly these pieces in this order).
//
// Several numbers can read as one key: a creation with no number, or one
// outside the report's keys, reads as MfKeyNone; an extrusion's end faces
// read as their keys. The rank then runs through the creations of the
// key's own number first, then of the others ascending (0 first), so that
// a creation of the key's own number keeps the rank it had alone.
//
// A creation numbered per place (its information a ZYLReportMergeInfo, as
// a pattern numbers its instances') is ranked among the creations of the
// same numbers, and its key reads "i-j", after its own key and a "." when
// it had one ("MfKeyTop.2-0").
//
// Decoding (ZYLBRepDecode) reads such a text back, takes the created cell
// from the feature's current report and follows it through that report's
// journal and every later report's (FindLasts, request 0) to the current
// body, keeping the images that are cells of that body. A B-rep feature
// (below) holds a name; its IsSolvable answers 0 once the cell is lost
// (deleted by a later report, or gone with its feature).
//
// A name relative to a feature (featurized relative to it) has that feature
// as its holder and designates the cell on that feature's result: its
// decoding follows the journals up to the holder's report only and keeps
// the images that are cells of the holder's result. A cell created after
// the holder's report cannot be named relative to it (0x20002). The
// printable text is the same; the B-rep feature keeps the mark apart.
//
// Failures: a cell no report created raises ZYLReportConnexityError
// 0x20002; a text that is not such a name, ZYLReportConnexityError 0x20001.
// Decoding a name whose cells are lost answers no cell, without error.
#ifndef ZYLMfBRep_h
#define ZYLMfBRep_h

#include <memory>
#include <string>
#include <vector>

#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLSpecObjectExt.h"

ZYLDeclareListPtr(ZYLCell);
class ZYLFeatContainer;
class ZYLBody;
class ZYLGeometry;
class ZYLIBRepAccess;
ZYLDeclareListPtr(ZYLIBRepAccess);
class ZYLKRNJournalList;
class ZYLMfReportHistory;

struct ZYLMfBRepName {
  std::string label;    // "Face", "Edge", "Vertex"
  std::string feature;  // the creating feature
  std::string key;      // the creation's key
  int rank = 0;         // 1-based among the report's creations of that key
  std::string holder;   // the feature that held the body when named
  bool relative = false;  // named on the holder's result (not printed)
};

// The printable text of a B-rep name from its pieces.
std::string ZYLMfBuildBRepName(const std::string& iLabel, const std::string& iFeature, const std::string& iKey,
                               const std::string& iPath, const std::string& iHolder);
std::string ZYLMfPrintable(const ZYLMfBRepName& iName);
// Reads a printable text; false when it is not one.
bool ZYLMfParseBRepName(const std::string& iText, ZYLMfBRepName& oName);

ZYLMfBRepName ZYLMfFeaturize(ZYLCell* iCell, const ZYLMfReportHistory& iHistory);
// The cells of the current body the text names (empty when lost).
std::vector<ZYLCell*> ZYLBRepDecode(const std::string& iText, const ZYLMfReportHistory& iHistory);
// The cells of the current body that come from the creations of the
// feature's report under that key whose origins hold iFrom (a cell its
// operator was given, a sketch's edge for an extrusion's side face); when
// none does, whose origins hold an object a modification of that report
// made of iFrom (a copy's sketch edge paired with the item's, as a pattern
// of built copies reports them). A key numbered per place
// ("MfKeyNone.1-0") takes the creations of that place. Empty when there
// are none or they are lost.
std::vector<ZYLCell*> ZYLBRepDecode(const std::string& iFeature, const std::string& iKey, const ZYLGeometry* iFrom,
                                    const ZYLMfReportHistory& iHistory);
// The cells a name stands for on the result of a feature's report (the
// name made relative to that feature): empty when the feature has no
// report or result, or its report comes before the name's creating one.
std::vector<ZYLCell*> ZYLMfCellsOnResultOf(const std::string& iText, const std::string& iFeature,
                                           const ZYLMfReportHistory& iHistory);
// The faces of the result of a feature's report that it generated between
// two faces it was given (named by iFirst and iSecond): the faces of that
// result its report made (a creation of its journal, or a face no item of
// its journal produced that was not on the body before it), each sharing
// an edge with a face iFirst stands for on that result and with one iSecond
// stands for there; in the order of the result's faces. Empty when the
// feature has no result or a name stands for nothing on it.
std::vector<ZYLCell*> ZYLMfFacesGeneratedBetween(const std::string& iFeature, const std::string& iFirst,
                                                 const std::string& iSecond, const ZYLMfReportHistory& iHistory);
// The rank a name gives the creation of a journal that made iCreated
// (1-based among the active creations of its information number, in
// journal order), and that number; 0 and 0 when no creation made it.
int ZYLMfCreationRank(const ZYLKRNJournalList& iJournal, const ZYLGeometry* iCreated, int& oNumber);

// Many names at once: the session indexes the history once (each journal's
// items by the objects they produce and consume, the creations by key, and
// on first use the cells of each body names decode on), so that each name
// then costs the length of its own path. It reads the history as it is
// when made: IsCurrent answers whether it still does (no history or
// journal changed since: ZYLMfHistoryGeneration, ZYLKRNJournalGeneration);
// a session that is not current must not be used.
// Of answers the session kept for the history between calls, made anew
// when the kept one is not current (its cells of bodies read again when a
// link of the topology moved since, ZYLCXLinkGeneration): ZYLMfFeaturize,
// ZYLBRepDecode and the B-rep features outside a decode scope read their
// names through it, so that names read one call after another, with no
// change between, index the history once.
class ZYLMfDecodeSession {
 public:
  explicit ZYLMfDecodeSession(const ZYLMfReportHistory& iHistory);
  ~ZYLMfDecodeSession();
  ZYLMfDecodeSession(const ZYLMfDecodeSession&) = delete;
  ZYLMfDecodeSession& operator=(const ZYLMfDecodeSession&) = delete;
  static std::shared_ptr<ZYLMfDecodeSession> Of(const ZYLMfReportHistory& iHistory);
  bool IsCurrent() const;
  ZYLMfBRepName Featurize(ZYLCell* iCell) const;
  // The name of the cell relative to the feature of that report name.
  ZYLMfBRepName Featurize(ZYLCell* iCell, const std::string& iRelativeTo) const;
  // Makes the name relative to that feature; false when the feature has no
  // report or its report comes before the creating feature's.
  bool MakeRelative(ZYLMfBRepName& ioName, const std::string& iRelativeTo) const;
  std::vector<ZYLCell*> Decode(const ZYLMfBRepName& iName) const;
  std::vector<ZYLCell*> Decode(const std::string& iText) const;
  std::vector<ZYLCell*> Decode(const std::string& iFeature, const std::string& iKey, const ZYLGeometry* iFrom) const;
  // ZYLMfCellsOnResultOf and ZYLMfFacesGeneratedBetween through the session.
  std::vector<ZYLCell*> DecodeOnResultOf(const std::string& iText, const std::string& iFeature) const;
  std::vector<ZYLCell*> FacesGeneratedBetween(const std::string& iFeature, const std::string& iFirst,
                                              const std::string& iSecond) const;

  // The history of cells, for the reference surfaces (ZYLMfBRepAccess.h):
  // reports by their 0-based index in the history.
  // The last report whose result is the body (-1: none, or no body).
  int ReportOfResult(const ZYLBody* iBody) const;
  // Whether the cell lies on the body (one search in the body's cells).
  bool IsCellOf(const ZYLCell* iCell, const ZYLBody* iBody) const;
  // The cells of the result of report iTo the cells come from: each cell
  // is followed back through the journals of the reports after iTo up to
  // iFrom (an item producing it leads to its old objects, a creation to
  // nothing, a cell no item produces is its own source); each once, in the
  // order met. Empty when iTo comes after iFrom or has no result.
  std::vector<ZYLCell*> Ancestors(const std::vector<ZYLCell*>& iCells, int iFrom, int iTo) const;
  // The cells of the result of report iTo the cells became through the
  // journals of the reports after iFrom up to iTo (FindLasts, request 0);
  // each once. Empty when iTo comes before iFrom or has no result.
  std::vector<ZYLCell*> Descendants(const std::vector<ZYLCell*>& iCells, int iFrom, int iTo) const;
  // The session of the history's open decode scope, else the kept one
  // (held by oHeld for the caller's time).
  static const ZYLMfDecodeSession& For(const ZYLMfReportHistory& iHistory, std::shared_ptr<ZYLMfDecodeSession>& oHeld);

  struct Index;

 private:
  std::vector<ZYLCell*> DecodeAnew(const ZYLMfBRepName& iName) const;
  const ZYLMfReportHistory& _history;
  std::unique_ptr<Index> _index;
};

// While a decode scope of a history lives, the B-rep features of that
// history (ZYLMfBRep::GetCells, so GetImplementationValue) decode their
// names through one session taken at the first decode (the kept session,
// ZYLMfDecodeSession::Of) and held without further checks: an editing step
// that reads many objects indexes the history at most once. The scope's
// owner promises that the history, its reports' journals and its current
// body do not change while it lives.
// Scopes of one history nest (the outermost lets the session go); a null
// history makes a scope that does nothing. One thread's scopes are its own.
class ZYLMfDecodeScope {
 public:
  explicit ZYLMfDecodeScope(const ZYLMfReportHistory* iHistory);
  ~ZYLMfDecodeScope();
  ZYLMfDecodeScope(const ZYLMfDecodeScope&) = delete;
  ZYLMfDecodeScope& operator=(const ZYLMfDecodeScope&) = delete;
  // The session of the history's open scope (made now if it has none yet);
  // null when no scope of the history is open.
  static const ZYLMfDecodeSession* SessionOf(const ZYLMfReportHistory& iHistory);

 private:
  const ZYLMfReportHistory* _history;
};

// While a feature of a history is built, the names of that history decode
// on the body the feature is built on: a plain name is followed through
// the reports before the feature's own (its former report, or the one its
// build began) and keeps the cells of the last result stored before it, so
// that a build never reads a cell of its own former result. A feature with
// no report decodes as outside a build. Relative names keep their holder.
// Scopes of one history nest (the innermost feature counts); a null
// history makes a scope that does nothing. One thread's scopes are its own.
class ZYLMfBuildDecodeScope {
 public:
  ZYLMfBuildDecodeScope(const ZYLMfReportHistory* iHistory, const std::string& iFeature);
  ~ZYLMfBuildDecodeScope();
  ZYLMfBuildDecodeScope(const ZYLMfBuildDecodeScope&) = delete;
  ZYLMfBuildDecodeScope& operator=(const ZYLMfBuildDecodeScope&) = delete;
  // The index of the report of the feature being built in that history,
  // -1 when no build scope is open or the feature has no report.
  static int BuildingReport(const ZYLMfReportHistory& iHistory);
  // The body names decode on: the last result before the report of the
  // feature being built, else the history's current body.
  static ZYLBody* DecodedBody(const ZYLMfReportHistory& iHistory);

 private:
  const ZYLMfReportHistory* _history;
};

// ---------------------------------------------------------------------------
// B-rep features: features of type MfBrep that stand for named cells.
//
// A B-rep feature keeps the printable name of its cells (its "MfBRepName"
// value), the version of the naming that made it ("MfBRepVersion") and
// whether it works on the part's body or on a temporary body
// ("MfBodyMode"), and, for a name relative to a feature, the integer 1 in
// "MfBRepRelative" (declared on the feature itself: a feature without it,
// one read from an older file included, has a plain name), so it is
// written and read back with its feature container. Its cells are decoded, on every question, through the B-rep
// container of its part (the feature container, which must answer
// ZYLIPrtContainer).
//
// ZYLIMfBRepFactory (answered by the part's feature container) makes B-rep
// features: from a cell of the part's current body (featurized through the
// part's reports) or from a printable name.
// ZYLIMfBRep (answered by B-rep features): its cells on the current body,
// IsSolvable 1 while one is found and 0 once they are lost, its printable
// name and B-rep version.
// ZYLIFeaturize (answered by B-rep features): the feature itself, or a
// duplicate of it (MfDuplicateFeature) in the same container; relative to
// a feature, a new B-rep feature of its name made relative to it (empty
// when its cell came after that feature); relative to no feature, as the
// plain form.
//
// Failures: a cell no report created raises ZYLReportConnexityError
// 0x20002, a text that is not a B-rep name ZYLReportConnexityError 0x20001
// (both from the factory); a body mode other than MfPermanentBody or
// MfTemporaryBody is refused (E_INVALIDARG, no feature). A B-rep feature
// outside a part, or with no name, has no cell (IsSolvable 0).
// ---------------------------------------------------------------------------

// The version of the naming of the B-rep features made here; features
// read back with a lower one were named before it (0: no version stored).
constexpr int MFBRepVersion_QRV3 = 3;

// Featurization modes.
constexpr int MfNoFeaturization = 0;    // the element as it is
constexpr int MfPermanentBody = 1;      // on the part's body
constexpr int MfTemporaryBody = 2;      // on a temporary body
constexpr int MfDuplicateFeature = 4;   // a new feature, copy of the given one

// Names of the B-rep features' values (declared on the MfBrep startup).
extern const char* const ZYLMfBRepNameAttribute;     // tk_string
extern const char* const ZYLMfBRepVersionAttribute;  // tk_integer
extern const char* const ZYLMfBodyModeAttribute;     // tk_integer
extern const char* const ZYLMfBRepRelativeAttribute;  // tk_integer, on the feature

class ZYLIMfBRep : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfBRep);

 public:
  // 1 while at least one of its cells is on the current body, else 0.
  virtual int IsSolvable() = 0;
  // Appends its cells on the current body (none when lost): S_OK, E_FAIL
  // when the feature is outside a part or has no name.
  virtual HRESULT GetCells(std::vector<ZYLCell*>& oCells) = 0;
  virtual ZYLUnicodeString GetPrintableName() = 0;
  virtual int GetBRepVersion() = 0;
  // MfPermanentBody or MfTemporaryBody.
  virtual int GetBodyMode() = 0;
  // Where it resolves, for the commands that store faces of a feature's
  // operands: on a feature's result (its name made relative to the
  // feature of the report storing that result: 1 when it stands for a
  // cell there), the accesses (ZYLMfBRepAccess.h) of the cells it stands
  // for there, picked on that feature, and those of its cells in its own
  // context (GetCells), picked on its holder. New lists, one reference on
  // each access; the defaults (an answerer without names) resolve nowhere.
  virtual int IsResolvedOn(const ZYLISpecObject_var&) { return 0; }
  virtual ZYLListPtrZYLIBRepAccess* GetAccessesOn(const ZYLISpecObject_var&);
  virtual ZYLListPtrZYLIBRepAccess* GetAccesses();
};
ZYLDeclareHandler(ZYLIMfBRep);

class ZYLIMfBRepFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfBRepFactory);

 public:
  // A new B-rep feature naming the cell of the part's current body.
  virtual ZYLISpecObject_var CreateBRepFeature(ZYLCell* iCell, int iBodyMode) = 0;
  // A new B-rep feature of that printable name.
  virtual ZYLISpecObject_var CreateBRepFeature(const ZYLUnicodeString& iPrintable, int iBodyMode) = 0;
  // A new B-rep feature naming the cell relative to the feature (its cell
  // on that feature's result); as the first form for an empty feature.
  virtual ZYLISpecObject_var CreateBRepFeature(ZYLCell* iCell, const ZYLISpecObject_var& iRelativeTo,
                                               int iBodyMode) = 0;
  // A new point on the edge feature (ZYLMfPointOnEdge.h): at the edge's
  // point nearest to iPoint, or at a ratio along it (0.0 its start, 1.0
  // its end); empty for a feature that is no B-rep feature or, for the
  // first form, whose edge is lost.
  virtual ZYLISpecObject_var CreatePointOnEdge(const ZYLISpecObject_var& iEdgeFeature, const ZYLMathPoint& iPoint);
  virtual ZYLISpecObject_var CreatePointOnEdge(const ZYLISpecObject_var& iEdgeFeature, double iRatio);
};
ZYLDeclareHandler(ZYLIMfBRepFactory);

class ZYLIFeaturize : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFeaturize);

 public:
  // MfDuplicateFeature: a new B-rep feature of the same name, version and
  // body mode; any other mode: the feature itself. Empty on failure.
  virtual ZYLISpecObject_var Featurize(int iMode) = 0;
  // Relative to a feature: the element named on that feature's result (a
  // new B-rep feature); relative to no feature, as Featurize(iMode).
  virtual ZYLISpecObject_var Featurize(const ZYLISpecObject_var& iRelativeTo, int iMode) = 0;
};
ZYLDeclareHandler(ZYLIFeaturize);

template <class T>
class TIEZYLIMfBRep : public ZYLTie<ZYLIMfBRep, T> {
 public:
  using ZYLTie<ZYLIMfBRep, T>::ZYLTie;
  int IsSolvable() override { return this->Target()->IsSolvable(); }
  HRESULT GetCells(std::vector<ZYLCell*>& oCells) override { return this->Target()->GetCells(oCells); }
  ZYLUnicodeString GetPrintableName() override { return this->Target()->GetPrintableName(); }
  int GetBRepVersion() override { return this->Target()->GetBRepVersion(); }
  int GetBodyMode() override { return this->Target()->GetBodyMode(); }
  int IsResolvedOn(const ZYLISpecObject_var& iFeature) override {
    if constexpr (requires(T* t) { t->IsResolvedOn(iFeature); }) return this->Target()->IsResolvedOn(iFeature);
    return ZYLIMfBRep::IsResolvedOn(iFeature);
  }
  ZYLListPtrZYLIBRepAccess* GetAccessesOn(const ZYLISpecObject_var& iFeature) override {
    if constexpr (requires(T* t) { t->GetAccessesOn(iFeature); }) return this->Target()->GetAccessesOn(iFeature);
    return ZYLIMfBRep::GetAccessesOn(iFeature);
  }
  ZYLListPtrZYLIBRepAccess* GetAccesses() override {
    if constexpr (requires(T* t) { t->GetAccesses(); }) return this->Target()->GetAccesses();
    return ZYLIMfBRep::GetAccesses();
  }
};

template <class T>
class TIEZYLIMfBRepFactory : public ZYLTie<ZYLIMfBRepFactory, T> {
 public:
  using ZYLTie<ZYLIMfBRepFactory, T>::ZYLTie;
  ZYLISpecObject_var CreateBRepFeature(ZYLCell* iCell, int iBodyMode) override {
    return this->Target()->CreateBRepFeature(iCell, iBodyMode);
  }
  ZYLISpecObject_var CreateBRepFeature(const ZYLUnicodeString& iPrintable, int iBodyMode) override {
    return this->Target()->CreateBRepFeature(iPrintable, iBodyMode);
  }
  ZYLISpecObject_var CreateBRepFeature(ZYLCell* iCell, const ZYLISpecObject_var& iRelativeTo,
                                       int iBodyMode) override {
    return this->Target()->CreateBRepFeature(iCell, iRelativeTo, iBodyMode);
  }
};

template <class T>
class TIEZYLIFeaturize : public ZYLTie<ZYLIFeaturize, T> {
 public:
  using ZYLTie<ZYLIFeaturize, T>::ZYLTie;
  ZYLISpecObject_var Featurize(int iMode) override { return this->Target()->Featurize(iMode); }
  ZYLISpecObject_var Featurize(const ZYLISpecObject_var& iRelativeTo, int iMode) override {
    return this->Target()->Featurize(iRelativeTo, iMode);
  }
};

// Makes B-rep features in a part's feature container (which must hold the
// MfBrep startup and answer ZYLIPrtContainer); what ZYLIMfBRepFactory's
// answerers call. Empty for a body mode refused; raises as above.
ZYLISpecObject_var ZYLMfCreateBRepFeature(ZYLFeatContainer* iContainer, const ZYLMfBRepName& iName, int iBodyMode,
                                          int iVersion = MFBRepVersion_QRV3);

// The feature a B-rep name or a report names, in the container: the one of
// that name, else the feature known by that name where it stands ("Pad.1",
// numbered in its body); null when none.
ZYLSpecObject* ZYLMfFeatureNamed(ZYLFeatContainer* iContainer, const std::string& iName);

// The feature whose result a B-rep feature's cells were taken on (its
// name's holder), for a face, an edge or a vertex alike; null when the
// element is no B-rep feature or the part has no such feature.
ZYLISpecObject_var ZYLMfBRepHolder(ZYLBaseUnknown* iElement);

// Face references by what the face lies on: ZYLIMfRsur for a face of the
// part's solid (the current body holds volumes), ZYLIMfFsur for a face of a
// surface result (the current body's highest cells are faces). GetSupport:
// the feature whose result the face was taken on (the name's holder), null
// when the part has no such feature. IsSame (ZYLIMfRsur): 1 when a B-rep
// access (ZYLMfBRepAccess.h) designates exactly the faces it names on the
// current body (as sets), else 0.
class ZYLIMfRsur : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfRsur);

 public:
  virtual ZYLISpecObject_var GetSupport() = 0;
  virtual int IsSame(ZYLIBRepAccess* iAccess) = 0;
};
ZYLDeclareHandler(ZYLIMfRsur);

class ZYLIMfFsur : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfFsur);

 public:
  virtual ZYLISpecObject_var GetSupport() = 0;
};
ZYLDeclareHandler(ZYLIMfFsur);

template <class T>
class TIEZYLIMfRsur : public ZYLTie<ZYLIMfRsur, T> {
 public:
  using ZYLTie<ZYLIMfRsur, T>::ZYLTie;
  ZYLISpecObject_var GetSupport() override { return this->Target()->GetSupport(); }
  int IsSame(ZYLIBRepAccess* iAccess) override { return this->Target()->IsSame(iAccess); }
};

template <class T>
class TIEZYLIMfFsur : public ZYLTie<ZYLIMfFsur, T> {
 public:
  using ZYLTie<ZYLIMfFsur, T>::ZYLTie;
  ZYLISpecObject_var GetSupport() override { return this->Target()->GetSupport(); }
};

// The implementation of the B-rep features (late type MfBrep): a data
// extension made on the first query, dying with its feature. Its
// implementation values are its cells on the current body.
class ZYLMfBRep : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLMfBRep();
  ~ZYLMfBRep() override;

  // ZYLIMfBRep
  int IsSolvable();
  HRESULT GetCells(std::vector<ZYLCell*>& oCells);
  // ZYLIMfGeom: the surfaces of the faces it names, the curves of its
  // edges (E_FAIL when it names none any more).
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry);
  ZYLUnicodeString GetPrintableName();
  int GetBRepVersion();
  int GetBodyMode();
  // ZYLIFeaturize
  ZYLISpecObject_var Featurize(int iMode);
  ZYLISpecObject_var Featurize(const ZYLISpecObject_var& iRelativeTo, int iMode);
  // ZYLIMfRsur, ZYLIMfFsur
  ZYLISpecObject_var GetSupport();
  // ZYLIMfRsur, ZYLIMfRedge (ZYLIMfFedge.h)
  int IsSame(ZYLIBRepAccess* iAccess);
  // ZYLIMfFedge (ZYLIMfFedge.h)
  HRESULT GetCellsAndOrientations(ZYLListPtrZYLCell& oCells, ZYLList<int>& oOrientations);
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override;
  // ZYLIMfBRep: where it resolves.
  int IsResolvedOn(const ZYLISpecObject_var& iFeature);
  ZYLListPtrZYLIBRepAccess* GetAccessesOn(const ZYLISpecObject_var& iFeature);
  ZYLListPtrZYLIBRepAccess* GetAccesses();

 private:
  // Its cells on the result of that feature (empty when none).
  std::vector<ZYLCell*> CellsOn(const ZYLISpecObject_var& iFeature);
  const ZYLMfReportHistory* History() const;
  // Its name with the relative mark; false when it has none.
  bool Name(ZYLMfBRepName& oName);
};

#endif
