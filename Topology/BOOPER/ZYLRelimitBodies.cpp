// The relimitation of a body by a tool body (ZYLTopBooleanOperator::
// RelimitBody and its private helpers) and of a skin body by a volume body
// (ZYLTopologicalOperator::RelimitSkin).
//
// RelimitBody splits both operands into their volume, skin and wire parts,
// relimits the body's volumes by the tool's skins (a split) and volumes
// (an intersection or a difference), the body's skins by the tool's
// volumes (RelimitSkin) and skins (their intersection wires made
// cuttings), and unites the pieces. The wire parts never reach the result.
// The part bodies made for one call share their domains with the operand
// and are removed before it returns, on every path.
#include <cstdint>
#include <vector>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCXBody.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLMadeBodyScope.h"
#include "ZYLMultiVolumePair.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLSewSkin.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLTopCutting.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const RelimitSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLRelimitBodies";

[[noreturn]] void RelimitRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, RelimitSource, line); }

void RelimitRequire(bool present, int line) {
  if (!present) RelimitRaise(ZYLSubdErrAbort, line);
}

// Dimensions of the domains: lumps, shells.
constexpr short RelimitVolumeDimension = 3;
constexpr short RelimitSkinDimension = 2;
// The sides a relimitation keeps: inside the tool, outside.
constexpr int RelimitInside = 1;
constexpr int RelimitOutside = -1;
// Initial slots of the occurrence and shell arrays of a skin relimitation.
constexpr int32_t RelimitSlots = 4;

ZYLCXBody* RelimitBodyImpl(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

// The operator makes its results unfrozen while the scope lives: pieces
// that are united or made cuttings afterwards must stay modifiable.
class RelimitFreezeOff {
 public:
  explicit RelimitFreezeOff(ZYLTopologicalOperator& op) : _op(op), _saved(op.GetFreezeResultBody()) {
    _op.SetFreezeResultBody(0);
  }
  ~RelimitFreezeOff() { _op.SetFreezeResultBody(_saved); }
  RelimitFreezeOff(const RelimitFreezeOff&) = delete;
  RelimitFreezeOff& operator=(const RelimitFreezeOff&) = delete;

 private:
  ZYLTopologicalOperator& _op;
  const int16_t _saved;
};

bool RelimitIsFrozen(ZYLBody* body) {
  ZYLCXBody* impl = RelimitBodyImpl(body);
  return impl && impl->IsFrozen();
}

// The bodies that one relimitation made and has not handed out: each is
// removed through the operator when the scope goes, unless it is one of
// the operands (a part that stands for its whole body) or was released.
class RelimitMadeBodies {
 public:
  RelimitMadeBodies(ZYLTopologicalOperator& op, ZYLBody* tool, ZYLBody* body) : _op(op), _tool(tool), _body(body) {}
  ~RelimitMadeBodies() {
    for (ZYLBody* made : _made)
      if (made) ZYLSubdQuietly([this, made] { _op.RemoveBody(made); });
  }
  RelimitMadeBodies(const RelimitMadeBodies&) = delete;
  RelimitMadeBodies& operator=(const RelimitMadeBodies&) = delete;

  // Holds body (nothing for null, an operand, or a body held already).
  void Hold(ZYLBody* made) {
    if (!made || made == _tool || made == _body) return;
    for (ZYLBody* held : _made)
      if (held == made) return;
    _made.push_back(made);
  }
  // The scope forgets body: it is handed out, or gone already.
  void Forget(ZYLBody* made) {
    for (ZYLBody*& held : _made)
      if (held == made) held = nullptr;
  }
  // Removes body now when the scope holds it.
  void Remove(ZYLBody* made) {
    for (ZYLBody*& held : _made)
      if (held && held == made) {
        held = nullptr;
        _op.RemoveBody(made);
      }
  }

 private:
  ZYLTopologicalOperator& _op;
  ZYLBody* _tool;
  ZYLBody* _body;
  std::vector<ZYLBody*> _made;
};


}  // namespace

ZYLBody* ZYLTopBooleanOperator::RelimitBody(ZYLBody* tool, ZYLBody* body, int side) {
  ZYLOperatorSaveInputs("RelimitBody", tool, body);
  RelimitRequire(tool && body, __LINE__);
  // Only the inside or the outside of the tool is kept: any other side
  // answers nothing, before anything is made or cut.
  if (side != RelimitInside && side != RelimitOutside) return nullptr;
  const int16_t freezeResult = GetFreezeResultBody();
  try {
    RelimitMadeBodies made(*this, tool, body);
    ZYLBody* result = nullptr;
    ZYLBody* skinsByVolumes = nullptr;
    ZYLBody* skinsBySkins = nullptr;
    {
      // The pieces are made unfrozen; the result is frozen once, united.
      RelimitFreezeOff unfrozen(*this);
      ZYLBody* volumes2 = nullptr;
      ZYLBody* skins2 = nullptr;
      ZYLBody* wires2 = nullptr;
      ZYLBody* volumes1 = nullptr;
      ZYLBody* skins1 = nullptr;
      ZYLBody* wires1 = nullptr;
      GetRegularBodies(body, &volumes2, &skins2, &wires2);
      for (ZYLBody* part : {volumes2, skins2, wires2}) made.Hold(part);
      GetRegularBodies(tool, &volumes1, &skins1, &wires1);
      for (ZYLBody* part : {volumes1, skins1, wires1}) made.Hold(part);
      // The volume result.
      if (volumes2) {
        ZYLBody* split = volumes2;
        if (skins1) {
          split = SplitBySkin(volumes2, skins1, side);
          made.Hold(split);
        }
        if (!volumes1) {
          result = split;
        } else if (split && side == RelimitInside) {
          result = Inter(volumes1, split);
        } else if (split && side == RelimitOutside) {
          result = Diff(split, volumes1);
        }
        made.Hold(result);
        if (split != volumes2 && split != result) made.Remove(split);
      }
      // A result that is the body itself (nothing cut it) is answered as a
      // copy: the caller owns what it gets and may remove it.
      if (result && result == body) {
        result = CloneBody(body);
        made.Hold(result);
      }
      // The skin results.
      if (skins2) {
        if (volumes1) made.Hold(skinsByVolumes = RelimitSkin(volumes1, skins2, side));
        if (skins1) made.Hold(skinsBySkins = SkinsRelimitSkins(skins1, skins2));
      }
      // The parts go.
      for (ZYLBody* part : {volumes2, skins2, wires2, volumes1, skins1, wires1})
        if (part != result && part != skinsByVolumes && part != skinsBySkins) made.Remove(part);
    }
    // The pieces are united into the first one still modifiable (a skin
    // relimitation completes its own result), or into a new body. Each
    // piece stays in the scope until its domains are moved.
    ZYLBody* pieces[] = {result, skinsByVolumes, skinsBySkins};
    ZYLBody* united = nullptr;
    int32_t count = 0;
    for (ZYLBody* piece : pieces) {
      if (!piece) continue;
      ++count;
      if (!united && !RelimitIsFrozen(piece)) united = piece;
    }
    if (!united && count > 1) {
      RelimitRequire(GetFactory(), __LINE__);
      united = GetFactory()->CreateBody();
      RelimitRequire(united, __LINE__);
      made.Hold(united);
    }
    for (ZYLBody* piece : pieces) {
      if (!piece) continue;
      if (!united) united = piece;
      if (piece == united) continue;
      UniteBodies(united, piece, 1);
      made.Forget(piece);
    }
    if (freezeResult && united) united->Completed(1, "ZYLTopBooleanOperator::RelimitBody()");
    made.Forget(united);
    return united;
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

void ZYLTopBooleanOperator::GetRegularBodies(ZYLBody* body, ZYLBody** volumes, ZYLBody** skins, ZYLBody** wires) {
  RelimitRequire(body && volumes && skins && wires, __LINE__);
  std::vector<ZYLDomain*> lists[3];
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    ZYLDomain* domain = body->GetDomain(i);
    RelimitRequire(domain, __LINE__);
    const short dimension = domain->GetLowDimension();
    lists[dimension == RelimitVolumeDimension ? 0 : dimension == RelimitSkinDimension ? 1 : 2].push_back(domain);
  }
  // Each part is held as soon as it is made: a later raise removes the
  // parts made so far and leaves the outputs as they were.
  RelimitMadeBodies made(*this, body, body);
  ZYLBody* parts[3] = {nullptr, nullptr, nullptr};
  for (int k = 0; k < 3; ++k) {
    if (lists[k].empty()) continue;
    if (lists[(k + 1) % 3].empty() && lists[(k + 2) % 3].empty()) {
      parts[k] = body;
      continue;
    }
    RelimitRequire(GetFactory(), __LINE__);
    ZYLBody* part = GetFactory()->CreateBody();
    RelimitRequire(part, __LINE__);
    made.Hold(part);
    parts[k] = part;
    for (ZYLDomain* domain : lists[k]) part->AddDomain(domain);
  }
  ZYLBody** outs[3] = {volumes, skins, wires};
  for (int k = 0; k < 3; ++k) {
    made.Forget(parts[k]);
    if (parts[k]) *outs[k] = parts[k];
  }
}

ZYLBody* ZYLTopBooleanOperator::UniteBodies(ZYLBody* first, ZYLBody* second, int flag) {
  if (!first) return second;
  if (!second || second == first) return first;
  for (int i = 1; i <= second->GetNbDomains(); ++i) first->AddDomain(second->GetDomain(i));
  if (flag) {
    RelimitRequire(GetFactory(), __LINE__);
    GetFactory()->Remove(static_cast<ZYLBaseUnknown*>(second), 0);
  }
  return first;
}

ZYLBody* ZYLTopBooleanOperator::SkinsRelimitSkins(ZYLBody* tool, ZYLBody* skin) {
  RelimitRequire(tool && skin, __LINE__);
  ZYLMadeBodyScope result(this);
  for (int i = 1; i <= tool->GetNbDomains(); ++i)
    for (int j = 1; j <= skin->GetNbDomains(); ++j) {
      ZYLBody* accumulated = result.Release();
      try {
        SkinRelimitSkin(accumulated, tool, tool->GetDomain(i), skin, skin->GetDomain(j));
      } catch (...) {
        result.Set(accumulated);
        throw;
      }
      result.Set(accumulated);
    }
  return result.Release();
}

void ZYLTopBooleanOperator::SkinRelimitSkin(ZYLBody*& result, ZYLBody* firstBody, ZYLDomain* firstShell,
                                            ZYLBody* secondBody, ZYLDomain* secondShell) {
  RelimitRequire(firstBody && secondBody, __LINE__);
  RelimitRequire(firstShell && firstShell->GetLowDimension() == RelimitSkinDimension, __LINE__);
  RelimitRequire(secondShell && secondShell->GetLowDimension() == RelimitSkinDimension, __LINE__);
  auto* first = dynamic_cast<ZYLShell*>(firstShell);
  auto* second = dynamic_cast<ZYLShell*>(secondShell);
  RelimitRequire(first && second, __LINE__);
  // The intersection body is made unfrozen: its cells become cuttings.
  RelimitFreezeOff freeze(*this);
  ZYLMadeBodyScope intersection(this, IntersectShells(first, second, firstBody, secondBody));
  if (!intersection.Get()) return;
  ZYLTopCutting::ActivateCutting(intersection.Get(), nullptr, 1);
  RecalculateTouched(first);
  RecalculateTouched(second);
  if (!result) {
    result = intersection.Release();
    return;
  }
  for (int i = 1; i <= intersection.Get()->GetNbDomains(); ++i) result->AddDomain(intersection.Get()->GetDomain(i));
  RemoveBody(intersection.Release());
}

ZYLBody* ZYLTopologicalOperator::RelimitSkin(ZYLBody* volumes, ZYLBody* skin, int side) {
  RelimitRequire(volumes && skin, __LINE__);
  ZYLOperatorSaveInputs("SplitSkin", volumes, skin);
  ZYLCXBody* volumesImpl = RelimitBodyImpl(volumes);
  ZYLCXBody* skinImpl = RelimitBodyImpl(skin);
  RelimitRequire(volumesImpl && skinImpl, __LINE__);
  // The selection keeps one side: any other is refused before anything
  // is cut.
  RelimitRequire(side == RelimitInside || side == RelimitOutside, __LINE__);
  ZYLMadeBodyScope result(this);
  try {
    for (int i = 1; i <= skin->GetNbDomains(); ++i) RelimitRequire(ZYLSkinShellOf(skin->GetDomain(i)), __LINE__);
    RelimitRequire(_Factory, __LINE__);
    result.Set(_Factory->CreateBody());
    ZYLCXBody* resultImpl = RelimitBodyImpl(result.Get());
    RelimitRequire(resultImpl, __LINE__);
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetActiveBody(resultImpl);
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetJournal(_Journal);
    parameters->SetEdgeJournalling(ZYLSubdTrue);
    resultImpl->IsActiveBodyForDisjointBodies(volumesImpl, skinImpl);
    ZYLSubdArrayOccurenceP occurrences(RelimitSlots);
    ZYLSubdArrayCXShellP shells(RelimitSlots);
    {
      ZYLMultiVolumePair multi;
      ZYLSubdMultiVolume* first = multi.Fill(0, volumesImpl);
      ZYLSubdMultiVolume* second = multi.Fill(1, skinImpl);
      first->SubdivideMulti(second, &occurrences, &shells, 1);
      first->SelectMulti(second, &occurrences, &shells, static_cast<ZYLSubdBoolean>(side), 1);
      first->DestroyComposites(ZYLSubdFalse);
      multi.Delete(0);
    }
    RelimitRequire(occurrences.GetCount() == 0, __LINE__);
    for (int32_t i = 0; i < shells.GetCount(); ++i) {
      ZYLDomain* domain = shells[i] ? shells[i]->GetDomainInterface() : nullptr;
      RelimitRequire(domain, __LINE__);
      result.Get()->AddDomain(domain);
    }
    // A selection that kept nothing leaves no empty body.
    if (result.Get()->GetNbDomains() == 0) {
      _Factory->Remove(static_cast<ZYLBaseUnknown*>(result.Release()), 0);
    } else {
      result.Get()->Completed(1, "ZYLTopologicalOperator::RelimitSkin()");
    }
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    return result.Release();
  } catch (ZYLErrorException&) {
    // The operands are cleaned of what the run left on them; the result
    // made goes.
    ZYLSubdQuietly([volumesImpl, skinImpl] { ZYLSubdBooleanCleaner(volumesImpl, skinImpl, 1); });
    result.Discard();
    ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
    throw;
  }
}
