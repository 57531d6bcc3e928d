/*
 * Collects what happened while a face was converted and writes it as a text report. DXDumpInit
 * sets the process-wide level and prefix, DXDumpNewFace starts a record, and the setters fill it
 * through a cursor on the current boundary and, inside it, one on the current edge. Counts must
 * therefore be set before details: SetBoundaryCount, then SetEdgeCount for a boundary, then the
 * edge calls, with NextEdge and NextBoundary moving on. WriteReport turns the record into the
 * file, choosing the content from the level and the success flag.
 */
#include "ZYLDXDumpFace.h"

#include "ZYLEnv.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <cstdlib>
#include <fstream>

namespace {
// Indexed directly by cause code, so the order must follow ZYLDXDumpCause: code 7,
// ZYLDXCauseNoSurface, gives the "<NS>" line. A new cause needs its enum value, its text here and
// a higher ZYLDXDumpCauseCount; an entry left out at the end would be a null pointer.
const char* const kCauseTexts[ZYLDXDumpCauseCount] = {
    "<UN> Cause d'echec indeterminee",
    "<PC> Pcurve du mauvais cote de la couture",
    "<NRP> Pas de resultat de la projection pour au moins une courbe",
    "<NRI> Pas de resultat de l'intersection pour au moins une courbe",
    "<NRC> Pas de resultat de la confusion pour au moins une courbe",
    "<SU> Type de surface non traite",
    "<LO> Frontiere 2D ouverte",
    "<NS> Pas de surface KRN creee par KZNGXEngine",
    "<NPC> Pas de pcurves creees pour une frontiere",
    "<AEX> Arret du traitement sur exception",
    "<NEC> Aucune arete ne convient pour initialiser le cheminement",
    "<ERS> Erreur dans ZYLPartRelimitShell",
    "<CNS> Type de courbe non supporte",
    "<NCC> Pas de courbe 3D creee pour une arete",
    "<LO3D> Frontiere 3D ouverte",
    "<KZNGX> Echec de la creation KZNGX",
    "<KZTRF> Echec du transfert KZNGX",
    "<CHK> Face invalide au check",
    "<OLU> Outer loop undefined",
    "<LWOP> Loop with only one pcurve",
};
constexpr int kSuccessLevelLow = 4;
constexpr int kSuccessLevelHigh = 5;
// Odd levels up to this one add the details, so level 4 reports a successful face briefly and
// level 5 in full.
constexpr int kDetailsLastLevel = 5;

struct DumpState {
  int level = 0;
  std::unique_ptr<std::string> prefix;
  std::unique_ptr<ZYLDXDumpFace> face;
};
DumpState& State() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialisation.
  static DumpState state;
  return state;
}

std::unique_ptr<std::string> CopyText(const char* iText) {
  // Keeps null distinct from an empty text: WriteReport prints "inconnu" for null only.
  return iText ? std::make_unique<std::string>(iText) : nullptr;
}
}  // namespace

const char* ZYLDXDumpCauseText(int iCode) {
  return iCode >= 0 && iCode < ZYLDXDumpCauseCount ? kCauseTexts[iCode] : "";
}

ZYLDXDumpFace::ZYLDXDumpFace(const char* iPrefix, const char* iFaceIdentifier) : _prefix(iPrefix ? iPrefix : "") {
  // Drops everything before the first digit: "Face#123" gives the name "123". An identifier that
  // is null or has no digit gives an empty name, and the file is then "<prefix>_.dgc".
  const char* digits = iFaceIdentifier;
  while (digits && *digits && !std::isdigit(static_cast<unsigned char>(*digits))) ++digits;
  if (digits) _faceName = digits;
}

void ZYLDXDumpFace::SetSurfaceType(const char* iText) { _surfaceType = CopyText(iText); }

void ZYLDXDumpFace::SetBoundaryCount(int iCount) {
  // Clearing first matters: resize alone would keep the records of boundaries already there.
  _boundaries.clear();
  _boundaries.resize(iCount > 0 ? static_cast<size_t>(iCount) : 0);
  _currentBoundary = 0;
}

void ZYLDXDumpFace::NextBoundary() {
  // The index stays at -1 until SetBoundaryCount has run. Unlike NextEdge it doesn't wrap: with 2
  // boundaries, a second call moves it to 2, where CurrentBoundary returns null and later records
  // are dropped.
  if (_currentBoundary >= 0) ++_currentBoundary;
}

ZYLDXDumpFace::Boundary* ZYLDXDumpFace::CurrentBoundary() {
  if (_currentBoundary < 0 || _currentBoundary >= static_cast<int>(_boundaries.size())) return nullptr;
  return &_boundaries[static_cast<size_t>(_currentBoundary)];
}

ZYLDXDumpFace::Edge* ZYLDXDumpFace::CurrentEdge() {
  Boundary* boundary = CurrentBoundary();
  // A boundary whose SetEdgeCount has not been called has an empty vector, so even index 0 is
  // refused.
  if (!boundary || boundary->currentEdge < 0 || boundary->currentEdge >= static_cast<int>(boundary->edges.size()))
    return nullptr;
  return &boundary->edges[static_cast<size_t>(boundary->currentEdge)];
}

int ZYLDXDumpFace::GetCurrentEdge() const {
  if (_currentBoundary < 0 || _currentBoundary >= static_cast<int>(_boundaries.size())) return -1;
  return _boundaries[static_cast<size_t>(_currentBoundary)].currentEdge;
}

void ZYLDXDumpFace::AddBoundaryCause(int iCode) {
  if (Boundary* boundary = CurrentBoundary()) boundary->causes.push_back(iCode);
}

void ZYLDXDumpFace::SetEdgeCount(int iCount) {
  Boundary* boundary = CurrentBoundary();
  if (!boundary) return;
  boundary->edgeCount = iCount > 0 ? iCount : 0;
  boundary->edges.clear();
  // One slot more than the count, so a boundary declared with 0 edges still has a current edge to
  // record into. WriteReport stops at edgeCount and never prints that slot.
  boundary->edges.resize(static_cast<size_t>(boundary->edgeCount) + 1);
  boundary->currentEdge = 0;
}

void ZYLDXDumpFace::NextEdge() {
  Boundary* boundary = CurrentBoundary();
  if (!boundary) return;
  ++boundary->currentEdge;
  // With 3 edges the index runs 0, 1, 2, 0, so a later pass over the same loop adds to the same
  // records. With a count of 0 it stays at 0.
  if (boundary->currentEdge >= boundary->edgeCount) boundary->currentEdge = 0;
}

void ZYLDXDumpFace::SetEdgeInputCurveType(const char* iText) {
  if (Edge* edge = CurrentEdge()) edge->inputType = CopyText(iText);
}

void ZYLDXDumpFace::SetEdgeModelerCurveType(const char* iText) {
  if (Edge* edge = CurrentEdge()) edge->modelerType = CopyText(iText);
}

void ZYLDXDumpFace::SetEdgeCurveCount(int iCount) {
  if (Edge* edge = CurrentEdge()) edge->curves = iCount;
}

// Appends an attempt rather than replacing the last, so the report shows the tries on an edge in
// order. A null point is stored as (0, 0).
void ZYLDXDumpFace::AddEdgePCurve(int iHasInit, const double iInit[2], const double iStart[2], const double iEnd[2],
                                  int iMethod, int iPartial) {
  Edge* edge = CurrentEdge();
  if (!edge) return;
  PCurve attempt;
  attempt.hasInit = iHasInit;
  attempt.method = iMethod;
  attempt.partial = iPartial;
  for (int k = 0; k < 2; ++k) {
    attempt.init[k] = iInit ? iInit[k] : 0.0;
    attempt.start[k] = iStart ? iStart[k] : 0.0;
    attempt.end[k] = iEnd ? iEnd[k] : 0.0;
  }
  edge->pcurves.push_back(attempt);
}

void ZYLDXDumpFace::AddEdgeInitPoint(int iHasInit, const double iInit[2]) {
  // Stored as an attempt without a method: the report prints "Pas de PCurve calculee", followed by
  // the init point when iHasInit is set.
  AddEdgePCurve(iHasInit, iInit, nullptr, nullptr, ZYLDXNoPCurve, 1);
}

void ZYLDXDumpFace::SetEdgeCurveOrientation(int iOrientation) {
  if (Edge* edge = CurrentEdge()) edge->curveOrientation = iOrientation;
}

void ZYLDXDumpFace::SetEdgeLoopOrientation(int iOrientation) {
  if (Edge* edge = CurrentEdge()) edge->loopOrientation = iOrientation;
}

void ZYLDXDumpFace::AddEdgeCause(int iCode) {
  if (Edge* edge = CurrentEdge()) edge->causes.push_back(iCode);
}

void ZYLDXDumpFace::AddFaceCause(int iCode) { _causes.push_back(iCode); }

std::string ZYLDXDumpFace::GetFileName() const {
  // The face name comes from the model read: a separator in it would put
  // the file elsewhere than beside the prefix.
  std::string name = _faceName;
  // Only the face name is cleaned, "12/3" becoming "12_3"; the prefix may hold a directory and is
  // kept as it is.
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  return _prefix + "_" + name + ".dgc";
}

void ZYLDXDumpFace::WriteReport(int iSuccess) {
  const int level = DXDumpGetLevel();
  // A failed face goes on at whatever level, 0 included, so testing whether the dump is on is left
  // to the caller.
  if (iSuccess && level != kSuccessLevelLow && level != kSuccessLevelHigh) return;
  // Truncates: a second face with the same prefix and name replaces the first one's report.
  std::ofstream out(GetFileName(), std::ios::out | std::ios::trunc);
  if (!out) return;
  out << "Type de la surface d'entree:      " << (_surfaceType ? *_surfaceType : std::string("inconnu")) << "\n";
  out << "Nombre de surfaces KRN C2 creees: " << _createdSurfaces << "\n";
  out << "Nombre de frontieres:             " << _boundaries.size() << "\n";
  if (_closedU) out << "Surface fermee en U.\n";
  if (_closedV) out << "Surface fermee en V.\n";
  out << (_reversed ? "Face REVERSED" : "Face FORWARD") << "\n";
  out << "\n*** Diagnostic ***\n";
  if (iSuccess) {
    out << "Face OK\n";
  } else {
    // A failure with no recorded cause still gets one: ZYLDXCauseNoSurface when no surface was
    // created, otherwise ZYLDXCauseUndetermined. It is added to the record, so GetFaceCauses
    // returns it afterwards.
    if (_causes.empty()) _causes.push_back(_createdSurfaces == 0 ? ZYLDXCauseNoSurface : ZYLDXCauseUndetermined);
    for (int code : _causes) out << ZYLDXDumpCauseText(code) << "\n";
  }
  // True for 1, 3 and 5; level 7 is odd but above the limit, so it gives the short report.
  if (level % 2 == 1 && level <= kDetailsLastLevel) {
    out << "\n\n*** Details ***\n\n";
    for (size_t i = 0; i < _boundaries.size(); ++i) {
      const Boundary& boundary = _boundaries[i];
      out << "\nFrontiere No: " << i << "\n";
      out << "Nombre d'aretes: " << boundary.edgeCount << "\n";
      for (int code : boundary.causes) out << ZYLDXDumpCauseText(code) << "\n";
      for (int e = 0; e < boundary.edgeCount; ++e) {
        const Edge& edge = boundary.edges[static_cast<size_t>(e)];
        out << "\n  Arete No " << e << "\n";
        for (int code : edge.causes) out << "  " << ZYLDXDumpCauseText(code) << "\n";
        out << "  Type (d'entree) de la courbe: " << (edge.inputType ? *edge.inputType : std::string("inconnu"))
            << "\n";
        out << "  Type des courbes KRN: " << (edge.modelerType ? *edge.modelerType : std::string("inconnu")) << "\n";
        out << "  Nombre de courbes 3D creees: " << edge.curves << "\n";
        if (edge.curveOrientation == 1) out << "  Meme orientation que la courbe support\n";
        if (edge.curveOrientation == -1) out << "  Orientation inverse par rapport a la courbe support\n";
        if (edge.loopOrientation == 1) out << "  Arete prise FORWARD dans la frontiere\n";
        if (edge.loopOrientation == -1) out << "  Arete prise REVERSED dans la frontiere\n";
        for (const PCurve& attempt : edge.pcurves) {
          switch (attempt.method) {
            case ZYLDXConfusion: out << "    Pcurve par confusion: "; break;
            case ZYLDXProjection: out << "    Pcurve par projection: "; break;
            case ZYLDXIntersection: out << "    Pcurve par intersection: "; break;
            default: out << "    Pas de PCurve calculee"; break;
          }
          // End points are printed for the three real methods only; for other values they mean
          // nothing.
          if (attempt.method >= ZYLDXConfusion && attempt.method <= ZYLDXIntersection) {
            out << (attempt.partial ? "(partielle) " : "(totale) ") << "Start: (" << attempt.start[0] << " ; "
                << attempt.start[1] << ") " << "End: (" << attempt.end[0] << " ; " << attempt.end[1] << ") ";
          }
          // A confusion attempt prints no init point, whatever its hasInit says.
          if (attempt.method != ZYLDXConfusion) {
            if (attempt.hasInit)
              out << (attempt.method == ZYLDXNoPCurve ? "  Point d'init: (" : "Point d'init: (") << attempt.init[0]
                  << " ; " << attempt.init[1] << ") ";
            else
              out << "Sans point d'init ";
          }
          out << "\n";
        }
      }
      out << "\n";
    }
  }
}

void DXDumpInit(const char* iName) {
  DumpState& state = State();
  const char* value = ZYLGetEnv("DXDUMPKRN");
  if (!value) {
    state.level = 0;
    state.prefix.reset();
    return;
  }
  // Only the first character decides: "3abc" gives level 3, while "on", "-2" and an empty value
  // give 1. A value of "0" gives level 0 but still sets the prefix.
  if (std::isdigit(static_cast<unsigned char>(value[0]))) {
    const long read = std::strtol(value, nullptr, 10);
    // Limits a huge number to the largest int before the narrowing cast.
    state.level = static_cast<int>(std::min<long>(read, std::numeric_limits<int>::max()));
  } else {
    state.level = 1;
  }
  state.prefix = CopyText(iName ? iName : "");
}

void DXDumpNewFace(const char* iIdentifier) {
  DumpState& state = State();
  // The record copies the prefix, so a later DXDumpInit doesn't change where this face is written.
  state.face = std::make_unique<ZYLDXDumpFace>(state.prefix ? state.prefix->c_str() : "", iIdentifier);
}

int DXDumpGetLevel() { return State().level; }

// The pointer belongs to the state and is valid until the next DXDumpInit or DXDumpReset.
const char* DXDumpGetPrefix() { return State().prefix ? State().prefix->c_str() : nullptr; }

// The state keeps ownership; DXDumpNewFace and DXDumpReset destroy the record, so callers must not
// hold the pointer across them.
ZYLDXDumpFace* DXDumpGetFace() { return State().face.get(); }

void DXDumpAddFaceCause(int iCode) {
  if (State().level != 0 && State().face) State().face->AddFaceCause(iCode);
}

void DXDumpReset() {
  State().face.reset();
  State().prefix.reset();
  State().level = 0;
}
