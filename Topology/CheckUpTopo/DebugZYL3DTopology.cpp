/*
 * Runs parts of the topology engine on single faces, edges, wires, shells and bodies for
 * debugging, and reports through text on the standard output, return flags and coloured points.
 * The entry points that need a working body first open a parameters scope on the factory and then
 * a Debug3DWorkBody, so the body goes before the scope closes. Relimitation, edge split, wire
 * simplification and the subdivision check run inside Debug3DShell, which turns a platform error
 * into a message and a failure value; the other entry points let errors reach the caller.
 * ComputeConfusion samples one object and calls ComputeDistances on each sample near the target,
 * both filling the same list of points.
 */
#include "DebugZYL3DTopology.h"

#include <cstdint>
#include <memory>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLGeoParams.h"
#include "ZYLInclusion.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathBox.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSplitEdges.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEnums.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVolume.h"
#include "ZYLSurface.h"
#include "ZYLTopology.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const Debug3DSource = "VorIrezuverovoZivuvar\\CheckUpTopo.m\\src\\DebugZYL3DTopology";

// The fewest samples in a sampled direction (the relative parameters are
// i / (n - 1)).
constexpr int Debug3DMinSamples = 2;
// A sample counts when it lies in the target's box enlarged by this many
// search distances.
constexpr double Debug3DBoxSearchFactor = 10;
// Occurrence slots of the relimitation's result.
constexpr int32_t Debug3DRelimitSlots = 10;
// The visual debug objects flushed before showing results.
constexpr short Debug3DVisuGarbage = 1;
// The full colour component, and none.
constexpr int Debug3DColorOn = 15;
constexpr int Debug3DColorOff = 0;
// The positions a split reports for its pieces.
constexpr short Debug3DPieceInner = -1;
// These codes are only compared with what the split returns, so their values must stay those the
// operator reports.
constexpr short Debug3DPieceNeutral = 0;
constexpr short Debug3DPieceOuter = 1;
constexpr short Debug3DPieceUnknown = 10;

[[noreturn]] void Debug3DRaise(uint32_t id, int line) { ZYLTopObjInternalRaise(id, Debug3DSource, line); }
// The line is passed in as __LINE__ by the callers, so the error points at the failed check and
// not at this helper.
void Debug3DRequire(bool present, int line) {
  if (!present) Debug3DRaise(ZYLTopErrInvalid, line);
}

// A null interface and an object of another concrete type end in the same error, so callers can
// use the result without a test.
template <class Impl, class Itf>
Impl* Debug3DImpl(Itf* itf, int line) {
  Impl* impl = itf ? dynamic_cast<Impl*>(itf->GetImpl()) : nullptr;
  Debug3DRequire(impl != nullptr, line);
  return impl;
}

// The error shell of the entry points that run the engine: a platform
// error is caught, the boolean's temporary data cleaned, the message
// written and the error released; failed answers what the entry point
// then answers.
template <class Work>
int Debug3DShell(Work&& work, int failed) {
  // The locals of work are already destroyed when the handler runs, so the work body has left the
  // factory and the parameters scope is closed before the cleaner starts. Exceptions other than
  // ZYLErrorException pass through.
  try {
    return work();
  } catch (ZYLErrorException& e) {
    ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
    // The message is read before the error is flushed. Without an error object nothing is written,
    // but the failure value is still returned.
    if (ZYLError* error = e.Take()) {
      ZYLKRNOutput::GetStandardOutput() << error->GetMessageText(1) << "\n";
      error->Flush();
    }
    return failed;
  }
}

// A body made in the factory for one entry point, the engine's active body
// in a subdivision session; the session ends and the body leaves the
// factory, cleaned of the subdivision remains, on every exit. Declared after the parameters' scope
// so that it goes first.
class Debug3DWorkBody {
 public:
  // Needs an open parameters scope: it makes the new body the active one there and starts the
  // session. The reference to the parameters is kept for the destructor, so they must outlive this
  // object.
  Debug3DWorkBody(ZYLGeoFactory* factory, ZYLSubdParameters& parameters)
      : _factory(factory), _parameters(parameters), _body(factory->CreateBody()) {
    _impl = dynamic_cast<ZYLCXBody*>(_body->GetImpl());
    parameters.SetActiveBody(_impl);
    parameters.SetSubdSession(ZYLSubdTrue);
  }
  // The session is ended first, then the remains are cleaned while the body still exists, and only
  // then is it removed from the factory.
  ~Debug3DWorkBody() {
    _parameters.SetSubdSession(ZYLSubdFalse);
    ZYLSubdQuietly([this] {
      if (_impl) {
        ZYLSubdCleanComposites(_impl);
        ZYLSubdCleanIsoAndLowerDimContents(_impl);
      }
    });
    // Kept apart from the cleaning, outside the test on _impl, so the body is removed even when no
    // concrete body was found.
    ZYLSubdQuietly([this] { _factory->Remove(static_cast<ZYLBaseUnknown*>(_body)); });
  }
  // A copy would end the session and remove the same body a second time.
  Debug3DWorkBody(const Debug3DWorkBody&) = delete;
  Debug3DWorkBody& operator=(const Debug3DWorkBody&) = delete;
  ZYLBody* Get() const { return _body; }
  ZYLCXBody* Impl() const { return _impl; }

 private:
  ZYLGeoFactory* _factory;
  ZYLSubdParameters& _parameters;
  ZYLBody* _body;
  ZYLCXBody* _impl = nullptr;
};

// The subdivision face of a concrete face; 0x20009 without one.
ZYLSubdFaceSurface* Debug3DSubdFace(ZYLCXFace* face, int line) {
  ZYLSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
  Debug3DRequire(subd != nullptr, line);
  return subd;
}

// Calls visit on each volume of each lump of body and each shell domain.
template <class Volume, class Shell>
void Debug3DEachVolumeAndShell(ZYLCXBody* body, Volume&& volumeVisit, Shell&& shellVisit) {
  // Domains and cell uses are numbered from 1. Domains that are neither shell nor lump are passed
  // over. Shells that bound a volume are not visited here; a caller that wants them goes through
  // the volume's own domains.
  for (int32_t d = 1; d <= body->GetNbDomains(); ++d) {
    ZYLCXDomain* domain = body->GetDomainImpl(d);
    if (ZYLCXShell* shell = domain->CastToShell()) {
      shellVisit(shell);
    } else if (ZYLCXLump* lump = domain->CastToLump()) {
      for (int32_t v = 1; v <= lump->GetNbCellUses(); ++v)
        if (ZYLCXVolume* volume = lump->GetCell(v)->CastToVolume()) volumeVisit(volume);
    }
  }
}

// A point found: green when confused with the sample, red otherwise; made
// explicit and appended.
void Debug3DKeep(ZYLPoint* found, bool confused, int blue, ZYLListPtrZYLPoint* points) {
  // Full green and no red for a confused point, the reverse otherwise: (0, 15, blue) or (15, 0,
  // blue).
  ZYLKRNDebug::PutColor(found, confused ? Debug3DColorOff : Debug3DColorOn, confused ? Debug3DColorOn : Debug3DColorOff,
                        blue);
  found->SetExplicit();
  points->Append(found);
}

// The box of a geometric object or of a topology object (empty for
// anything else).
ZYLMathBox Debug3DBox(ZYLGeometry* geometry) {
  // The two casts are tried in turn, since a topology object has its box computed by its concrete
  // implementation and not by the interface.
  ZYLMathBox box;
  if (auto* object = dynamic_cast<ZYLGeometricObject*>(geometry)) {
    object->GetBoundingBox(box);
  } else if (auto* topology = dynamic_cast<ZYLTopology*>(geometry)) {
    if (auto* impl = dynamic_cast<ZYLCXTopology*>(topology->GetImpl())) impl->GetBoundingBox(box);
  }
  return box;
}

// The inside-or-on test of a face's parameters.
bool Debug3DInFace(ZYLCXFace* face, const ZYLSurParam& param) {
  // The edge and the parameter on it are outputs the call demands and nobody reads. Only an
  // outside answer is refused, so a parameter on the boundary counts as in the face.
  ZYLSubdBoundingEdge* edge = nullptr;
  ZYLCrvParam on;
  return Debug3DSubdFace(face, __LINE__)->MathematicalCalculatePosition(param, edge, on) != ZYLSubdPosOut;
}

}  // namespace

// Intersects the second face with the first within their shells and shows the occurrences found.
// Answers 1, or 0 when an error was caught.
int DebugZYL3DTopology::RelimitFace(ZYLGeoFactory* factory, ZYLFace* first, ZYLFace* second) {
  return Debug3DShell(
      [&] {
        // Checked inside the shell, so a missing factory or face gives the message and 0 instead
        // of an exception.
        Debug3DRequire(factory != nullptr, __LINE__);
        ZYLSubdFaceSurface* firstSubd = Debug3DSubdFace(Debug3DImpl<ZYLCXFace>(first, __LINE__), __LINE__);
        ZYLSubdFaceSurface* secondSubd = Debug3DSubdFace(Debug3DImpl<ZYLCXFace>(second, __LINE__), __LINE__);
        ZYLSubdParametersScope run(factory);
        Debug3DWorkBody body(factory, run.Get());
        ZYLCXShell* firstShell = nullptr;
        ZYLCXShell* secondShell = nullptr;
        ZYLCXShell* unused = nullptr;
        // Only the first shell of each face takes part; the second output is ignored.
        firstSubd->RetrieveShells(firstShell, unused);
        secondSubd->RetrieveShells(secondShell, unused);
        // The second face's shell comes first because the intersection below is called on the
        // second face with the first as argument.
        run.Get().SetInterTopoShells(secondShell, firstShell);
        ZYLSubdArrayOccurenceP results(Debug3DRelimitSlots);
        // The parameters now point at a local array, which is why the pointer is taken back before
        // the function returns.
        run.Get().SetInterTopoResult(&results);
        secondSubd->IntersectTopology(firstSubd, &results);
        // Drawing is left out when the scar setting is on. Otherwise the old visuals are flushed
        // first, so that only this run's results are on view.
        if (!GetSubdDebug()->GetScar()) {
          GetVisuGarbage(Debug3DVisuGarbage)->Flush();
          for (int32_t i = 0; i < results.GetCount(); ++i)
            if (results[i]) results[i]->Visu(0, 0, 0);
        }
        run.Get().SetInterTopoResult(nullptr);
        // Cleans up after a normal run; after an error the same cleaning is done by Debug3DShell.
        ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
        return 1;
      },
      0);
}

// Splits the edge by the face and prints the position of each piece. Answers 1, or 0 on an error
// or when the wire got no edge.
int DebugZYL3DTopology::SplitEdge(ZYLGeoFactory* factory, ZYLFace* face, ZYLEdge* edge) {
  return Debug3DShell(
      [&] {
        Debug3DRequire(factory != nullptr, __LINE__);
        ZYLCXFace* faceImpl = Debug3DImpl<ZYLCXFace>(face, __LINE__);
        // The result is dropped on purpose: the call only checks that the edge has a concrete
        // implementation before anything is created.
        Debug3DImpl<ZYLCXEdge>(edge, __LINE__);
        ZYLSubdParametersScope run(factory);
        Debug3DWorkBody body(factory, run.Get());
        // The edge is put into a one-edge wire of the work body, which supplies the bounding edge
        // whose geometrical support is prepared on the face before the split.
        ZYLCXWire* wire = body.Impl()->CreateWireInContainer();
        body.Get()->AddDomain(wire->GetDomainInterface());
        wire->AddCell(edge, 1);
        ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
        ZYLSubdBoundingEdge* bounding = wire->GetFirstEdge();
        // Returning from here still runs the destructors of the work body and the scope, so
        // nothing has to be undone by hand.
        if (!bounding) {
          out << "Probleme a la creation du wire" << "\n";
          return 0;
        }
        bounding->OptimizeGeometricalSupport(Debug3DSubdFace(faceImpl, __LINE__));
        ZYLTopologicalOperator op(factory, nullptr, body.Get());
        int count = 0;
        short* rawLocations = nullptr;
        // The returned array is owned from here on, and so is the locations array on the next
        // line. Only the arrays are freed, not the edges they point to.
        std::unique_ptr<ZYLEdge*[]> pieces(op.SplitEdge(edge, face, count, &rawLocations, 1, 0, 0, nullptr));
        std::unique_ptr<short[]> locations(rawLocations);
        out << "SplitEdge: Edge split into " << count << " edges." << "\n";
        // Without a locations array no positions are printed. A first piece at -1 prints "[0] :
        // Inner.", and a code outside the four known ones prints nothing.
        for (int i = 0; locations && i < count; ++i) {
          const char* text = nullptr;
          switch (locations[i]) {
            case Debug3DPieceInner: text = "] : Inner."; break;
            case Debug3DPieceNeutral: text = "] : Neutral."; break;
            case Debug3DPieceOuter: text = "] : Outer."; break;
            case Debug3DPieceUnknown: text = "] : Unknown."; break;
            default: break;
          }
          if (text) out << "[" << i << text << "\n";
        }
        if (!GetSubdDebug()->GetScar()) {
          GetVisuGarbage(Debug3DVisuGarbage)->Flush();
          for (int i = 0; pieces && i < count; ++i) {
            // Null pieces and pieces without a concrete edge or a leader edge are left out of the
            // display.
            auto* piece = pieces[i] ? dynamic_cast<ZYLCXEdge*>(pieces[i]->GetImpl()) : nullptr;
            if (ZYLSubdEdge* leader = piece ? GetOneLeaderEdge(piece) : nullptr) leader->Visu(0, 0, 0);
          }
        }
        return 1;
      },
      0);
}

// Not run in Debug3DShell, so a null or foreign wire raises to the caller. The flag is the
// domain's own answer.
unsigned char DebugZYL3DTopology::WireIntersecting(ZYLWire* wire) {
  return Debug3DImpl<ZYLCXEdgeDomain>(wire, __LINE__)->CheckWireSelfIntersection(nullptr);
}

unsigned char DebugZYL3DTopology::FaceIntersecting(ZYLFace* face) {
  return Debug3DImpl<ZYLCXFace>(face, __LINE__)->CheckBoundarySelfIntersection();
}

// Checks the boundary of each face of the body, taken one at a time, not faces against each other.
// The flags are or-ed together without stopping at the first hit.
unsigned char DebugZYL3DTopology::FaceIntersecting(ZYLBody* body) {
  unsigned char met = 0;
  // Faces are numbered from 1 here, while the located domains below count from 0. A missing face
  // raises instead of being passed over.
  auto shellFaces = [&met](ZYLCXShell* shell) {
    for (int32_t f = 1; f <= shell->GetNbFaces(); ++f) {
      ZYLCXFace* face = shell->GetFaceImpl(f);
      Debug3DRequire(face != nullptr, __LINE__);
      met |= face->CheckBoundarySelfIntersection();
    }
  };
  auto volumeFaces = [&shellFaces](ZYLCXVolume* volume) {
    // Domains of the volume that are not shells have no faces and are skipped, as are null
    // entries.
    const ZYLCXLocatedDomains& shells = volume->GetDomainsOrNone();
    for (int32_t s = 0; s < shells.Size(); ++s)
      if (ZYLCXShell* shell = shells[s] ? shells[s]->CastToShell() : nullptr) shellFaces(shell);
  };
  Debug3DEachVolumeAndShell(Debug3DImpl<ZYLCXBody>(body, __LINE__), volumeFaces, shellFaces);
  return met;
}

// Tests the faces of one shell against each other and answers 1 when some pair intersects, else 0.
// The work body serves only as the engine's active body during the tests.
unsigned char DebugZYL3DTopology::ShellIntersecting(ZYLGeoFactory* factory, ZYLShell* shell) {
  Debug3DRequire(factory != nullptr, __LINE__);
  ZYLCXShell* impl = Debug3DImpl<ZYLCXShell>(shell, __LINE__);
  ZYLSubdParametersScope run(factory);
  Debug3DWorkBody body(factory, run.Get());
  unsigned char met = 0;
  const int32_t count = impl->GetNbFaces();
  // Both orders of a pair are tested, each face once as the caller and once as the argument: 4
  // faces make 12 tests.
  for (int32_t a = 1; a <= count; ++a)
    for (int32_t b = 1; b <= count; ++b) {
      if (a == b) continue;
      ZYLSubdFaceSurface* first = Debug3DSubdFace(impl->GetFaceImpl(a), __LINE__);
      ZYLSubdFaceSurface* second = Debug3DSubdFace(impl->GetFaceImpl(b), __LINE__);
      // Two faces can share one subdivision face, which is not tested against itself. Only an
      // answer of exactly 1 counts as an intersection.
      if (first != second && first->CheckGeometricIntersection(second) == 1) met = 1;
    }
  return met;
}

// The whole check is left to the concrete body, so unlike the shell version it needs no factory.
unsigned char DebugZYL3DTopology::ShellIntersecting(ZYLBody* body) {
  return Debug3DImpl<ZYLCXBody>(body, __LINE__)->CheckSelfIntersection(nullptr, 0);
}

// Samples a surface, curve or point and looks for the target around each sample. The four limits
// are read when useGivenLimits is set, and on return hold the range of the samples that found the
// target; they keep their values when none did. A sampled curve only changes the U pair, a sampled
// point none.
void DebugZYL3DTopology::ComputeConfusion(ZYLGeoFactory* factory, ZYLGeometry* sampled, ZYLGeometry* target,
                                          int samplesU, int samplesV, double confusion, double search,
                                          int faceRestriction, int useGivenLimits, ZYLListPtrZYLPoint* points,
                                          double& lowU, double& highU, double& lowV, double& highV) {
  Debug3DRequire(factory && sampled && target && points, __LINE__);
  // The face positions and inclusions run on the given factory.
  ZYLSubdFactoryScope engine(factory);
  ZYLMathBox box = Debug3DBox(target);
  // The box is a cheap filter that spares an inclusion run for samples far from the target. A
  // search distance of 0.1 inflates it by 1.
  box.Inflate(Debug3DBoxSearchFactor * search);
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  int evaluations = 0, counted = 0;
  // Every sample is an evaluation; it counts when it lies in the box (and,
  // with the face restriction, in the face).
  auto measure = [&](const ZYLMathPoint& point, bool inFace = true) {
    // Counted before the filter, so evaluations covers all the samples, while counted covers those
    // that reached ComputeDistances, whether or not they found a point.
    ++evaluations;
    if (!inFace || !box.IsContaining(point)) return 0;
    ++counted;
    return ComputeDistances(factory, target, point, confusion, search, faceRestriction, points);
  };

  // A face or edge is sampled through its geometry, a bare surface or curve directly. A surface is
  // tried first, then a curve, then a point.
  auto* face = dynamic_cast<ZYLFace*>(sampled);
  auto* edge = dynamic_cast<ZYLEdge*>(sampled);
  auto* vertex = dynamic_cast<ZYLVertex*>(sampled);
  ZYLSurface* surface = face ? face->GetSurface(nullptr) : dynamic_cast<ZYLSurface*>(sampled);
  ZYLCurve* curve = edge ? edge->GetCurve(nullptr) : dynamic_cast<ZYLCurve*>(sampled);
  if (surface) {
    // With one sample the relative parameter below would divide by zero, since its divisor is the
    // number of samples less one.
    Debug3DRequire(samplesU >= Debug3DMinSamples && samplesV >= Debug3DMinSamples, __LINE__);
    ZYLCXFace* faceImpl = face ? Debug3DImpl<ZYLCXFace>(face, __LINE__) : nullptr;
    ZYLSurLimits limits = surface->GetLimits();
    // Given limits win, then the face's box on its support, then the surface's own limits. That
    // box encloses the face, so samples can fall outside the face itself.
    if (useGivenLimits) {
      // The constructor takes both lows before both highs, while GetExtremities gives low and high
      // of U and then of V; mixing the two orders would swap limits without an error.
      limits = ZYLSurLimits(lowU, lowV, highU, highV);
    } else if (faceImpl) {
      ZYLSubdBoundingBox* faceBox = Debug3DSubdFace(faceImpl, __LINE__)->CalculateBoxOnSupport();
      ZYLSubdBoundingBoxUV* uv = faceBox ? faceBox->GetUV() : nullptr;
      Debug3DRequire(uv != nullptr, __LINE__);
      limits = *uv->GetGeometricBox();
    }
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    limits.GetExtremities(u0, u1, v0, v1);
    out << "Evaluation on the surface inside limits: U=[" << u0 << "," << u1 << "]  V=[" << v0 << "," << v1 << "]"
        << "\n";
    ZYLSurLimits found;
    for (int i = 0; i < samplesU; ++i)
      for (int j = 0; j < samplesV; ++j) {
        ZYLSurParam param;
        // Five samples give the relative parameters 0, 0.25, 0.5, 0.75 and 1, so both ends of the
        // limits are sampled.
        param.SetParam(double(i) / (samplesU - 1), double(j) / (samplesV - 1), limits);
        // The position test runs only for a sampled face with the restriction on. A sample outside
        // the face still counts as an evaluation.
        const bool inFace = !faceImpl || !faceRestriction || Debug3DInFace(faceImpl, param);
        if (measure(surface->EvalPoint(param), inFace) > 0) found.AddInside(param);
      }
    // Without a hit the range is empty, and the caller's limits are left alone.
    if (!found.IsEmpty()) found.GetExtremities(lowU, highU, lowV, highV);
  } else if (curve) {
    Debug3DRequire(samplesU >= Debug3DMinSamples, __LINE__);
    ZYLCrvLimits limits = curve->GetLimits();
    if (useGivenLimits) {
      limits = ZYLCrvLimits(lowU, highU);
    } else if (edge) {
      ZYLPointOnEdgeCurve* start = nullptr;
      ZYLPointOnEdgeCurve* end = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&start, &end);
      ZYLCrvParam s, e;
      // Both ends must be there and have a parameter on this curve; otherwise the curve's full
      // limits stay in use.
      if (start && end && start->GetParamOnCurve(curve, s) && end->GetParamOnCurve(curve, e))
        limits = ZYLCrvLimits(s, e);
    }
    out << "Evaluation on the surface inside limits: [" << limits.GetLow() << "," << limits.GetHigh() << "]"
        << "\n";
    bool any = false;
    for (int i = 0; i < samplesU; ++i) {
      ZYLCrvParam param;
      param.SetParam(double(i) / (samplesU - 1), ZYLCrvParam(limits.GetLow()), ZYLCrvParam(limits.GetHigh()));
      if (measure(curve->Eval(param)) <= 0) continue;
      // The first hit replaces both bounds whatever the caller passed in, later hits only widen
      // them: hits at 0.25, 0.5 and 0.75 give 0.25 and 0.75. Writing here does not disturb the
      // sampling, which uses its own copy of the limits.
      if (!any || param.GetParam() < lowU) lowU = param.GetParam();
      if (!any || param.GetParam() > highU) highU = param.GetParam();
      any = true;
    }
  } else {
    // What is neither surface nor curve must supply a point, which makes a single sample; anything
    // else raises.
    ZYLPoint* point = vertex ? vertex->GetPoint() : dynamic_cast<ZYLPoint*>(sampled);
    Debug3DRequire(point != nullptr, __LINE__);
    measure(point->GetMathPoint());
  }
  out << "Number of evaluation on curve or surface     : " << evaluations << "\n";
  out << "Number of inclusion point to curve or surface: " << counted << "\n";
  // The list is not emptied here, so points that were in it before the call are included in this
  // number.
  out << "Number of points solution                    : " << points->Size() << "\n";
}

// Finds where one point meets the target within the search distance, appends a coloured point for
// each place and returns how many were added. A point farther away than the confusion is still
// kept, only in another colour.
int DebugZYL3DTopology::ComputeDistances(ZYLGeoFactory* factory, ZYLGeometry* target, ZYLMathPoint point,
                                         double confusion, double search, int faceRestriction,
                                         ZYLListPtrZYLPoint* points) {
  Debug3DRequire(factory && target && points, __LINE__);
  auto* face = dynamic_cast<ZYLFace*>(target);
  auto* edge = dynamic_cast<ZYLEdge*>(target);
  auto* vertex = dynamic_cast<ZYLVertex*>(target);
  ZYLSurface* surface = face ? face->GetSurface(nullptr) : dynamic_cast<ZYLSurface*>(target);
  // Kept apart from the plain curve because an inclusion on an edge curve supplies points lying on
  // that edge curve, which the branch below makes use of.
  ZYLEdgeCurve* edgeCurve = edge ? edge->GetCurve(nullptr) : nullptr;
  ZYLCurve* curve = edgeCurve ? edgeCurve : dynamic_cast<ZYLCurve*>(target);
  int found = 0;
  if (surface) {
    // Stays null unless the target is a face and the restriction is asked for; then solutions on
    // the surface but outside the face are dropped.
    ZYLCXFace* faceImpl = face && faceRestriction ? Debug3DImpl<ZYLCXFace>(face, __LINE__) : nullptr;
    std::unique_ptr<ZYLInclusionPtSur> inclusion(CreateInclusion(factory, point, surface, search));
    inclusion->Run();
    inclusion->BeginningSolution();
    while (inclusion->NextSolution()) {
      ZYLSurParam param;
      inclusion->GetParam(param);
      if (faceImpl && !Debug3DInFace(faceImpl, param)) continue;
      ZYLPointOnSurface* on = inclusion->GetPointOnSurface();
      if (!on) continue;
      // The inclusion gives no negative answer for a solution it lists.
      Debug3DKeep(on, (on->GetMathPoint() - point).Norm() <= confusion, Debug3DColorOff, points);
      ++found;
    }
  } else if (curve) {
    // For an edge the edge curve is passed twice, once as the edge curve and once as the curve
    // whose parameters are used.
    std::unique_ptr<ZYLInclusionPtCrv> inclusion(
        edgeCurve ? CreateInclusion(factory, point, edgeCurve, edgeCurve, search) : CreateInclusion(factory, point, curve, search));
    inclusion->Run();
    inclusion->BeginningSolution();
    while (inclusion->NextSolution()) {
      ZYLCrvParam param;
      inclusion->GetParam(param);
      // A plain curve has no such point to offer, so the curve is evaluated at the solution's
      // parameter and a new point is made in the factory.
      ZYLPoint* on = edgeCurve ? static_cast<ZYLPoint*>(inclusion->GetPointOnEdgeCurve())
                               : static_cast<ZYLPoint*>(factory->CreateCartesianPoint(curve->Eval(param)));
      if (!on) continue;
      Debug3DKeep(on, (on->GetMathPoint() - point).Norm() <= confusion, Debug3DColorOff, points);
      ++found;
    }
  } else {
    ZYLPoint* at = vertex ? vertex->GetPoint() : dynamic_cast<ZYLPoint*>(target);
    Debug3DRequire(at != nullptr, __LINE__);
    const double distance = (at->GetMathPoint() - point).Norm();
    // Both comparisons are strict, unlike the curve and surface branches, where a distance equal
    // to the confusion is still confused. With a search of 0.1 and a confusion of 0.001, a
    // distance of 0.05 gives a red point, 0.0005 a green one, and 0.1 none.
    if (distance < search) {
      // The point kept is a copy of the sample, not the target's own point, so the target's colour
      // is not changed.
      Debug3DKeep(factory->CreateCartesianPoint(point), distance < confusion, Debug3DColorOff, points);
      ++found;
    }
  }
  return found;
}

// Tries to simplify the wire on the surface and prints the outcome with the edge counts. The value
// of Debug3DShell is dropped, so a caller learns of an error only from the printed message.
void DebugZYL3DTopology::SimplifyWire(ZYLGeoFactory* factory, ZYLWire* wire, ZYLSurface* surface) {
  Debug3DShell(
      [&] {
        Debug3DRequire(factory && surface, __LINE__);
        ZYLCXWire* impl = Debug3DImpl<ZYLCXWire>(wire, __LINE__);
        ZYLSubdParametersScope run(factory);
        Debug3DWorkBody body(factory, run.Get());
        // The work body has just switched the session on, and the simplification is run with it
        // off, so this line must stay after the body's creation.
        run.Get().SetSubdSession(ZYLSubdFalse);
        ZYLSubdBoolean changed = ZYLSubdFalse;
        ZYLCXWire* simplified = impl->Simplify(body.Impl(), surface, ZYLSubdFalse, changed);
        ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
        // Both the flag and a resulting wire are needed, since the edge count is read from that
        // wire.
        if (changed == ZYLSubdTrue && simplified)
          out << "The wire has been simplified (" << simplified->GetNbEdges() << " vs. " << impl->GetNbEdges()
              << " edges)." << "\n";
        else
          out << "The wire has not been simplified." << "\n";
        return 1;
      },
      0);
}

// Runs the subdivision check on the wires, shells and volumes of the body itself; no work body is
// made, and the given one is activated instead.
void DebugZYL3DTopology::SubdCheck(ZYLBody* body) {
  Debug3DShell(
      [&] {
        ZYLCXBody* impl = Debug3DImpl<ZYLCXBody>(body, __LINE__);
        impl->Activate();
        ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
        for (int32_t d = 1; d <= impl->GetNbDomains(); ++d) {
          ZYLCXDomain* domain = impl->GetDomainImpl(d);
          if (ZYLCXWire* wire = domain->CastToWire()) {
            // A wire that is not done is completed before its check, so this debugging call can
            // change the body.
            if (!wire->GetDone()) {
              out << "Wire not done!" << "\n";
              wire->Done();
              out << "ZYLCXWire::Done() performed." << "\n";
            }
            wire->SubdCheck();
          } else if (ZYLCXShell* shell = domain->CastToShell()) {
            shell->SubdCheck();
          } else if (ZYLCXLump* lump = domain->CastToLump()) {
            for (int32_t v = 1; v <= lump->GetNbCellUses(); ++v) {
              ZYLCXVolume* volume = lump->GetCell(v)->CastToVolume();
              // Cells that are not volumes and volumes without a subdivision volume have nothing
              // to check and are passed over.
              if (ZYLSubdVolume* subd = volume ? volume->GetSubdVolume() : nullptr) subd->SubdCheck();
            }
          }
        }
        return 1;
      },
      0);
}
