// ZYLPartImportedSurface: the base of the imported surfaces. Each kind
// makes the C2 surfaces of its element in the output container as a grid
// of nU x nV pieces, V running fastest (piece (j, k) is entry j nV + k + 1),
// and records one working surface per piece (CreateC2, which calls
// CreateWorkingSurfaces). The base runs the migration road: the surface
// engine asks the kind for its pieces (ZYLKZNGXImportedSurface::MakeC2) and
// sews them into the created body, which the imported face reads (a single
// piece, or a body without a domain or cells, is flagged unusable).
//
// Grid carrying: each piece takes its U min iso-curve from the piece at
// its grid position one row before in U and its V min iso-curve from the
// piece before it in V; a list entry that is not a surface makes no
// working surface and hands nothing on, so its neighbours make their own
// borders there.
//
// Lifetime: made by the mapping, used for one element; the interface is
// not owned; the surfaces belong to the container; the working surfaces
// and every one of their iso-curves are this surface's, each iso-curve
// freed once by the destructor. Not copyable.
// Failures: no geometric container: "ZYLPartImported.Error.GeomFact" and a
// ZYLPartError; platform errors are traced and go on.
#ifndef ZYLPartImportedSurface_h
#define ZYLPartImportedSurface_h

#include "ZYLDXKZEngine.h"
#include "ZYLKZNGXEngine.h"
#include "ZYLPartImportedElement.h"

#include <memory>
#include <vector>

class ZYLBody;
class ZYLGeoFactory;
class ZYLPartImportedWorkingSurface;
class ZYLSurface;
class ZYLSurLimits;

// The statuses the surfaces record for themselves: a curve of theirs of a
// kind that cannot be imported, and a surface the factory did not make.
constexpr int ZYLPartSurfaceStatusUnsupported = 4;
constexpr int ZYLPartSurfaceStatusNotMade = -1;

class ZYLPartImportedSurface : public ZYLPartImportedElement, public ZYLDXKZSurfaceSource {
  ZYLDeclareClass;

 public:
  // The bits of the borders IncreaseUVLimits widens.
  enum Edge : int { EdgeNone = 0, EdgeUMin = 1, EdgeUMax = 2, EdgeVMin = 4, EdgeVMax = 8, EdgeAll = 15 };

  ZYLPartImportedSurface();
  ~ZYLPartImportedSurface() override;
  ZYLPartImportedSurface(const ZYLPartImportedSurface&) = delete;
  ZYLPartImportedSurface& operator=(const ZYLPartImportedSurface&) = delete;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  ZYLMMMObject* CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  // Appends the element's C2 surfaces in grid order and sets the grid
  // size; the base makes none.
  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
  // Widens the limits on the borders named; the base leaves them.
  virtual void IncreaseUVLimits(ZYLBaseUnknown_var& iSurface, ZYLSurLimits& ioLimits, Edge iBorders) const;

  // Records one working surface per surface entry of the list (grid order).
  void CreateWorkingSurfaces(ZYLListValZYLBaseUnknown_var* iSurfaces, int iNU, int iNV);
  void CreateWorkingSurfaces(const std::vector<ZYLSurface*>& iSurfaces, int iNU, int iNV);
  int GetNbOfWorkingSurfaces() const { return static_cast<int>(_workingSurfaces.size()); }
  // 0-based; null out of range.
  ZYLPartImportedWorkingSurface* GetOneOfWorkingSurface(int i) const;
  ZYLBody* GetCreatedBody() const { return _createdBody; }
  int IsBodyUnusable() const { return _bodyUnusable; }
  // The total length of the borders no other piece shares.
  double InitialPerimeter() const;
  void PutSurfaceAndInterface(const ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart);
  // The C2 surfaces, computed once per imported surface.
  void GetC2Surfaces(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV);

  static double GetExtrapolationLength();
  // Kept only when greater than 0.
  static void SetExtrapolationLength(const double& iLength);

 protected:
  const ZYLBaseUnknown_var& GetElement() const { return _element; }
  ZYLPartInterface* GetPartInterface() const { return _partInterface; }

 protected:
  // Deletes the working surfaces and every iso-curve of theirs once.
  void FreeWorkingSurfaces();
  // The elementary kinds' frame: the factory, or null after recording
  // "ZYLPartImported.Error.GeomFact"; the element's parameter range
  // (GetParamRangeRect, false when it gives none); the 1 x 1 grid of the
  // surfaces made (their first gets the working surface), appended to the
  // output; the kind's message when the factory made nothing.
  ZYLGeoFactory* FactoryOrMessage() const;
  bool ReadParamRange(double oLow[2], double oHigh[2]) const;
  void KeepElementary(const std::vector<ZYLSurface*>& iMade, std::vector<ZYLSurface*>& ioSurfaces, int& oNU,
                      int& oNV);
  // The surface iMake makes, or null after recording the kind's key when
  // it makes none or the factory refuses the values (its error consumed).
  template <class Make>
  ZYLSurface* MakeOrMessage(const char* iKey, Make iMake) const {
    ZYLSurface* made = nullptr;
    try {
      made = iMake();
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      made = nullptr;
    }
    if (!made) Refused(iKey);
    return made;
  }
  // Records the kind's key with the element's properties.
  void Refused(const char* iKey) const;

  // A curve of the element imported through the run's mapping: the
  // imported element (kept for its reparametrisation) and the curves its
  // CreateInSolidShaping made (null when none).
  struct ImportedCurve {
    enum Outcome { Made, NotMapped, NoImplementation };
    Outcome outcome = NotMapped;
    ZYLIExchangeElement_var element;
    ZYLPartImportedElement* imported = nullptr;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> curves;
  };
  ImportedCurve ImportCurve(const ZYLBaseUnknown_var& iCurve) const;

 private:

  ZYLBaseUnknown_var _element;
  ZYLPartInterface* _partInterface = nullptr;
  std::vector<ZYLPartImportedWorkingSurface*> _workingSurfaces;
  std::vector<ZYLSurface*> _c2Surfaces;
  int _nU = 0;
  int _nV = 0;
  bool _c2Computed = false;
  ZYLBody* _createdBody = nullptr;
  int _bodyUnusable = 0;
  // The migration surface's source: this surface's pieces, computed once.
  struct CachedSource : ZYLDXKZSurfaceSource {
    explicit CachedSource(ZYLPartImportedSurface* iSurface) : surface(iSurface) {}
    void CreateC2(std::vector<ZYLSurface*>& ioPieces, int& oNU, int& oNV) override {
      surface->GetC2Surfaces(ioPieces, oNU, oNV);
    }
    ZYLPartImportedSurface* surface;
  };
  std::unique_ptr<CachedSource> _cachedSource;
};

// The surface engine's way to an imported surface's pieces.
class ZYLKZNGXImportedSurface : public ZYLKZNGXSurface {
 public:
  ZYLKZNGXImportedSurface(ZYLKZNGXEngine* iEngine, ZYLPartImportedSurface* iSurface)
      : ZYLKZNGXSurface(iEngine), _surface(iSurface) {}
  ~ZYLKZNGXImportedSurface() override { _surface = nullptr; }

 protected:
  void MakeC2(std::vector<ZYLSurface*>& oPieces, int& oNU, int& oNV, int iFlag) override;

 private:
  ZYLPartImportedSurface* _surface;
};

#endif
