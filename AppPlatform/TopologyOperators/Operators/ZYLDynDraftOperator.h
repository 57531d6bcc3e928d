// Drafts of a solid's faces about a planar neutral, run through Open
// CASCADE.
//
// A domain (ZYLDynDraftDomain: pulling direction, ribbons, domain type,
// neutral geometry) holds ribbons (ZYLDynDraftRibbon) of angles
// (ZYLDynDraftAngle: faces, angle in degrees). Each face turns about its
// line on the neutral plane by its angle, away from the pulling
// direction. The neutral is a plane, a planar face, or a body of coplanar
// planar faces. A parting element (SetPartingPlane, SetPartingSurface,
// SetPartingBody, each with a mode and a reserved argument, recorded) is
// accepted when it lies on the neutral plane. The draft type given at
// creation is recorded, and so are the set-up calls by name
// (GetSetUpCalls). Angles, ribbons and domains belong to the caller.
//
// ZYLTopOpIntError "NotSupported": reflect-line drafts (domain types 2 and
// 4), a neutral that is not planar, a parting other than the neutral.
// ZYLTopOpInError "InvalidInput": no domain, a null direction, another
// domain type, a face not of the body, an angle not in (-90, 90) degrees.
// An angle Open CASCADE cannot give raises ZYLTopOpIntError "Failed".
// Journal: drafted faces 23 to their images, the others 27. Nothing is
// left in the factory after a failure; the input is only read.
#ifndef ZYLDynDraftOperator_h
#define ZYLDynDraftOperator_h

#include <vector>

#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLTopOperator.h"
#include "ZYLTopSetUpRecord.h"

class ZYLFace;
class ZYLGeometry;
class ZYLPlane;
class ZYLSurface;
ZYLDeclareListPtr(ZYLFace);

class ZYLDynDraftAngle {
 public:
  ZYLDynDraftAngle(const ZYLListPtrZYLFace& iFaces, double iAngle) : _faces(iFaces), _angle(iAngle) {}
  const ZYLListPtrZYLFace& GetFaces() const { return _faces; }
  double GetAngle() const { return _angle; }

 private:
  ZYLListPtrZYLFace _faces;
  double _angle;
};
ZYLDeclareListPtr(ZYLDynDraftAngle);

class ZYLDynDraftRibbon {
 public:
  explicit ZYLDynDraftRibbon(const ZYLListPtrZYLDynDraftAngle& iAngles) : _angles(iAngles) {}
  const ZYLListPtrZYLDynDraftAngle& GetAngles() const { return _angles; }

 private:
  ZYLListPtrZYLDynDraftAngle _angles;
};
ZYLDeclareListPtr(ZYLDynDraftRibbon);

class ZYLDynDraftDomain {
 public:
  ZYLDynDraftDomain(const ZYLMathVector& iPulling, const ZYLListPtrZYLDynDraftRibbon& iRibbons, int iType,
                    ZYLGeometry* iNeutral)
      : _pulling(iPulling), _ribbons(iRibbons), _type(iType), _neutral(iNeutral) {}
  const ZYLMathVector& GetPullingDirection() const { return _pulling; }
  const ZYLListPtrZYLDynDraftRibbon& GetRibbons() const { return _ribbons; }
  int GetType() const { return _type; }
  ZYLGeometry* GetNeutral() const { return _neutral; }

 private:
  ZYLMathVector _pulling;
  ZYLListPtrZYLDynDraftRibbon _ribbons;
  int _type;
  ZYLGeometry* _neutral;
};

class ZYLDynDraft : public ZYLTopOperator, public ZYLTopSetUpRecord {
 public:
  ZYLDynDraft(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iDraftType, ZYLKRNJournalList* iJournal);
  void Add(ZYLDynDraftDomain* iDomain);
  void SetPartingPlane(ZYLPlane* iPlane, int iMode, void* iReserved);
  void SetPartingSurface(ZYLSurface* iSurface, int iMode, void* iReserved);
  void SetPartingBody(ZYLBody* iBody, int iMode, void* iReserved);
  int GetDraftType() const { return _draftType; }
  int GetPartingMode() const { return _partingMode; }
  int Run() override;

 private:
  ZYLBody* _body;
  int _draftType;
  std::vector<ZYLDynDraftDomain*> _domains;
  ZYLGeometry* _parting = nullptr;
  int _partingMode = 0;
};

ZYLDynDraft* ZYLDynCreateDraft(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iDraftType,
                               ZYLKRNJournalList* iJournal = nullptr);

#endif
