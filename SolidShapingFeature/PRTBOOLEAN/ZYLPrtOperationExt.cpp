/*
 * Gives a boolean feature its operands and computes its result body. BuildBoolean is the shared
 * build: it reads both operands, opens a report under the feature's name, runs the operation
 * passed in by ZYLPrtBuildSteps, stores the result in the report and sets it as the output body,
 * or turns an error into the feature's update error. The operations find the open report again
 * through Report, by name, to write into its journal, so it must be created before they run. The
 * trim also collects faces from its list attributes.
 */
#include "ZYLPrtOperationExt.h"

#include <memory>
#include <string>
#include <vector>

#include "PrtBooleanNames.h"
#include "ZYLBody.h"
#include "ZYLDynBooleanOperator.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfLetGoScope.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"
#include "ZYLTopologicalOperator.h"

const char* const ZYLPrtOperationSource = "SolidShapingFeature\\PRTBOOLEAN.m\\src\\ZYLPrtOperationExt";

ZYLImplementClass(ZYLPrtOperationExt, ZYLBaseUnknown, ZYLDataExtension, "BooleanOperation", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtBooleanOperation, ZYLPrtOperationExt);

namespace {

void Trace(const std::string& iLine) { ZYLPrtTrace().TraPutLN(iLine.c_str()); }

ZYLISpecAttrAccess_var AccessOf(ZYLSpecObject* iFeature) {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

// The line is a parameter so that the error names the place in the caller. Errors of this class
// pass through BuildBoolean unchanged, unlike the others.
[[noreturn]] void RaiseInput(uint32_t iId, const char* iKey, const char* iSource, int iLine) {
  ZYLRaise(new ZYLPrtInputError(iId, iKey, ZYLPrtErrorCatalog), iSource, iLine);
}

// The faces an element stands for (its "ZYLFace" values), null entries
// kept; false when it has no such value.
bool FaceValuesOf(const ZYLISpecObject_var& iElement, std::vector<ZYLCell*>& oFaces) {
  if (!iElement) return false;
  // The list belongs to the caller once returned, hence the unique_ptr. A value that is no ZYLCell
  // is stored as null, and oFaces is added to, not cleared.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iElement->GetImplementationValue("ZYLFace"));
  if (!values) return false;
  for (int i = 1; i <= values->Size(); ++i)
    oFaces.push_back(dynamic_cast<ZYLCell*>(static_cast<ZYLBaseUnknown*>((*values)[i])));
  return true;
}

bool IsAdjacencyList(const ZYLUnicodeString& iList) {
  return iList == PrtRemoveByAdjacentFaces || iList == PrtAdjacentForRemoveFaces ||
         iList == PrtKeepByAdjacentFaces || iList == PrtAdjacentForKeepFaces;
}

// A plain array of the cells (the caller's; one even for none).
std::unique_ptr<ZYLCell*[]> ArrayOf(const ZYLListPtrZYLCell& iCells) {
  auto cells = std::make_unique<ZYLCell*[]>(static_cast<size_t>(iCells.Size()) + 1);
  for (int i = 1; i <= iCells.Size(); ++i) cells[static_cast<size_t>(i - 1)] = iCells[i];
  return cells;
}

}  // namespace

ZYLSpecObject* ZYLPrtOperationExt::Feature() const { return ZYLPrtFeatureOf(this); }

// Looks the report up by name on each call instead of keeping it. Before BuildBoolean has opened
// the new one, this answers null or the report already stored under that name.
ZYLMfProcReport* ZYLPrtOperationExt::Report() const {
  ZYLSpecObject* feature = Feature();
  ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  return history ? history->Find(NameOf(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(feature)))) : nullptr;
}

ZYLISpecObject_var ZYLPrtOperationExt::GetSpecFirstOperand() {
  Trace("ZYLPrtOperationExt::GetSpecFirstOperand");
  // The first operand is not read from an attribute here: it is the input feature that the shape
  // access names.
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(Feature()));
  ZYLISpecObject_var input;
  if (inOut) inOut->GetInputFeature(input);
  return input;
}

ZYLISpecObject_var ZYLPrtOperationExt::GetSpecSecondOperand() {
  Trace("ZYLPrtOperationExt::GetSpecSecondOperand");
  ZYLISpecAttrAccess_var access = AccessOf(Feature());
  if (!access || !access->TestAttrName(PrtOpe2.ConvertToChar())) return ZYLISpecObject_var();
  return access->GetSpecObject(PrtOpe2.ConvertToChar(), 0);
}

ZYLBody* ZYLPrtOperationExt::FirstBodyOf(const ZYLISpecObject_var& iOperand, int iLine) {
  // An unset operand is no error and gives null, which BuildBoolean takes as a missing body; an
  // operand that is set but has no body raises PrtInp6.
  if (!iOperand) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(iOperand->GetImplementationValue("ZYLBody"));
  // An empty list has no first element: the same error as no list.
  if (!bodies || bodies->Size() == 0) RaiseInput(0x20001, "PrtInp6", ZYLPrtOperationSource, iLine);
  return dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*bodies)[1]));
}

ZYLBody* ZYLPrtOperationExt::GetFirstOperand() {
  Trace("ZYLPrtOperationExt::GetFirstOperand");
  return FirstBodyOf(GetSpecFirstOperand(), __LINE__);
}

ZYLBody* ZYLPrtOperationExt::GetSecondOperand() {
  Trace("ZYLPrtOperationExt::GetSecondOperand");
  return FirstBodyOf(GetSpecSecondOperand(), __LINE__);
}

ZYLISpecObject_var ZYLPrtOperationExt::GetTool() {
  Trace("ZYLPrtOperationExt::GetTool");
  ZYLISpecAttrAccess_var access = AccessOf(Feature());
  if (!access || !access->TestAttrName(PrtOpe2.ConvertToChar())) return ZYLISpecObject_var();
  ZYLISpecObject_var owner;
  // ReferenceSecond in the factory stores a reference to the result attribute of the second
  // operand; owner receives the object that attribute belongs to, so a body given as second
  // operand comes back as the tool.
  ZYLISpecAttrKey_var referenced = access->GetSpecAttribute(PrtOpe2.ConvertToChar(), owner);
  return referenced ? owner : ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtOperationExt::GetFeatureIN() {
  Trace("ZYLPrtOperationExt::GetFeatureIN");
  ZYLISpecAttrAccess_var access = AccessOf(Feature());
  if (!access || !access->TestAttrName(ZYLMfResultINAttribute)) return ZYLISpecObject_var();
  ZYLISpecObject_var owner;
  ZYLISpecAttrKey_var referenced = access->GetSpecAttribute(ZYLMfResultINAttribute, owner);
  if (referenced && owner) return owner;
  return access->GetSpecObject(ZYLMfResultINAttribute, 0);
}

ZYLBody* ZYLPrtOperationExt::RunBoolean(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond) {
  ZYLMfProcReport* report = Report();
  // The operator is destroyed on return and the body outlives it. With no open report the
  // operation runs without a journal.
  std::unique_ptr<ZYLDynBooleanOperator> op(
      ZYLDynCreateBoolean(iFactory, iType, iFirst, iSecond, report ? report->GetJournal() : nullptr));
  op->Run();
  return op->GetResult();
}

// Unlike the two operations below, a missing result is not an error here: null goes back to the
// caller.
ZYLBody* ZYLPrtOperationExt::CreateUnion(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond) {
  Trace("ZYLPrtOperationExt::CreateUnion");
  Trace(" == UNION ==  ");
  return RunBoolean(iFactory, ZYLDynUnion, iFirst, iSecond);
}

ZYLBody* ZYLPrtOperationExt::CreateSubtraction(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond) {
  Trace("ZYLPrtOperationExt::CreateSubtraction");
  try {
    ZYLBody* result = RunBoolean(iFactory, ZYLDynSubtraction, iFirst, iSecond);
    // A null result becomes an input error, so the build passes it on instead of turning it into
    // the update error.
    if (!result) RaiseInput(0x20001, "PrtInp5", ZYLPrtOperationSource, __LINE__);
    return result;
  } catch (const ZYLErrorException&) {
    Trace(" == Operation booleenne KO == ");
    throw;
  }
}

ZYLBody* ZYLPrtOperationExt::CreateIntersection(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond) {
  Trace("ZYLPrtOperationExt::CreateIntersection");
  try {
    ZYLBody* result = RunBoolean(iFactory, ZYLDynIntersection, iFirst, iSecond);
    if (!result) RaiseInput(0x20001, "PrtInp5", ZYLPrtOperationSource, __LINE__);
    return result;
  } catch (const ZYLErrorException&) {
    Trace(" == Operation booleenne KO == ");
    throw;
  }
}

ZYLListPtrZYLCell ZYLPrtOperationExt::GetFacesToTrim(const ZYLUnicodeString& iList) {
  Trace("ZYLPrtOperationExt::GetFacesToTrim");
  ZYLListPtrZYLCell faces;
  try {
    ZYLISpecAttrAccess_var access = AccessOf(Feature());
    const std::string name = iList.ConvertToChar();
    if (!access || !access->TestAttrName(name.c_str())) return faces;
    // For the two plain lists each face of an element counts: values F1, null, F3 give F1 and F3.
    // For an adjacency list only the first value is looked at, and a null there gives nothing.
    const bool firstOnly = IsAdjacencyList(iList);
    const int size = access->GetListSize(name.c_str());
    for (int i = 1; i <= size; ++i) {
      std::vector<ZYLCell*> values;
      // An element set to nothing, or without faces, gives none.
      if (!FaceValuesOf(access->GetSpecObject(name.c_str(), i), values)) continue;
      for (size_t f = 0; f < values.size(); ++f) {
        if (!values[f])
          Trace("une face a disparue");
        else
          faces.Append(values[f]);
        if (firstOnly) break;
      }
    }
  } catch (const ZYLErrorException&) {
    Trace(" == GetFacesToTrim KO == ");
    throw;
  }
  return faces;
}

ZYLListPtrZYLCell ZYLPrtOperationExt::GetAdjFacesToTrim(const ZYLUnicodeString& iList, ZYLListPtrZYLCell& oAdjacent) {
  Trace("ZYLPrtOperationExt::GetAdjFacesToTrim");
  ZYLListPtrZYLCell faces;
  const ZYLUnicodeString* partner = nullptr;
  if (iList == PrtRemoveByAdjacentFaces) partner = &PrtAdjacentForRemoveFaces;
  if (iList == PrtKeepByAdjacentFaces) partner = &PrtAdjacentForKeepFaces;
  ZYLISpecAttrAccess_var access = AccessOf(Feature());
  const std::string first = iList.ConvertToChar();
  if (!partner || !access || !access->TestAttrName(first.c_str())) return faces;
  const std::string second = partner->ConvertToChar();
  const int size = access->GetListSize(first.c_str());
  const int partnerSize = access->GetListSize(second.c_str());
  for (int i = 1; i <= size; ++i) {
    // A position past the shorter list's end has no pair.
    if (i > partnerSize) break;
    std::vector<ZYLCell*> a, b;
    // If either element has no faces, the whole position is dropped, so that a face does not stand
    // without its adjacent.
    if (!FaceValuesOf(access->GetSpecObject(first.c_str(), i), a) ||
        !FaceValuesOf(access->GetSpecObject(second.c_str(), i), b))
      continue;
    // Each face of the first element is paired with each of the second, so faces and oAdjacent
    // grow together and stay matched by position: F1, F2 with A1 give F1, F2 and A1, A1.
    for (ZYLCell* face : a)
      for (ZYLCell* adjacent : b) {
        if (face && adjacent) {
          faces.Append(face);
          oAdjacent.Append(adjacent);
        } else {
          Trace("une face a disparue");
        }
      }
  }
  return faces;
}

ZYLBody* ZYLPrtOperationExt::RunTrim(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond, bool iWithFaces) {
  try {
    Trace(" Calcul TRIM ");
    ZYLMfProcReport* report = Report();
    ZYLListPtrZYLCell remove, keep, removeByAdjacent, adjacentForRemove, keepByAdjacent, adjacentForKeep;
    if (iWithFaces) {
      remove = GetFacesToTrim(PrtRemoveFaces);
      removeByAdjacent = GetAdjFacesToTrim(PrtRemoveByAdjacentFaces, adjacentForRemove);
      keep = GetFacesToTrim(PrtKeepFaces);
      keepByAdjacent = GetAdjFacesToTrim(PrtKeepByAdjacentFaces, adjacentForKeep);
    }
    Trace(" iNbCellsToRemove = " + std::to_string(remove.Size()));
    // The operator takes plain arrays, which must live until it has run; these holders free them
    // at the end of the block.
    std::unique_ptr<ZYLCell*[]> removeCells = ArrayOf(remove), keepCells = ArrayOf(keep),
                                removeByCells = ArrayOf(removeByAdjacent), forRemoveCells = ArrayOf(adjacentForRemove),
                                keepByCells = ArrayOf(keepByAdjacent), forKeepCells = ArrayOf(adjacentForKeep);
    ZYLTopBooleanOperator op(iFactory, report ? report->GetJournal() : nullptr, nullptr);
    ZYLBody* result = nullptr;
    if (iFirst && iSecond) {
      const int removeByCount = removeByAdjacent.Size();
      const int keepByCount = keepByAdjacent.Size();
      // Without pairs the operator gets null arrays and counts of 0. One pair of either sort is
      // enough for the longer call, in which the other sort may have a count of 0.
      if (removeByCount + keepByCount < 1) {
        result = op.Trim(iFirst, iSecond, removeCells.get(), remove.Size(), keepCells.get(), keep.Size(), nullptr,
                         nullptr, 0, nullptr, nullptr, 0);
      } else {
        Trace("Trim avec face relimitee");
        result = op.Trim(iFirst, iSecond, removeCells.get(), remove.Size(), keepCells.get(), keep.Size(),
                         removeByCells.get(), forRemoveCells.get(), removeByCount, keepByCells.get(),
                         forKeepCells.get(), keepByCount);
      }
    } else if (iFirst || iSecond) {
      // With one body there is nothing to trim against, so lumps of it are removed instead; the
      // pairs are not used in this case.
      result = op.RemoveLump(iFirst ? iFirst : iSecond, removeCells.get(), remove.Size(), keepCells.get(),
                             keep.Size());
    }
    if (!result) RaiseInput(0x20001, "PrtInp5", ZYLPrtOperationSource, __LINE__);
    Trace(" == Operation TRIM OK == ");
    return result;
  } catch (const ZYLErrorException&) {
    Trace(" == Operation TRIM KO == ");
    throw;
  }
}

ZYLBody* ZYLPrtOperationExt::CreateTrim(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond) {
  Trace("ZYLPrtOperationExt::CreateTrim");
  return RunTrim(iFactory, iFirst, iSecond, true);
}

ZYLBody* ZYLPrtOperationExt::CreateTrimWithoutCst(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond) {
  Trace("ZYLPrtOperationExt::CreateTrimWithoutCst");
  return RunTrim(iFactory, iFirst, iSecond, false);
}

// Not zero only when the tool and the nearest enclosing body that has properties are both
// PrtRemove; Reroot tests just for zero.
int ZYLPrtOperationExt::CheckToolPolarity(const ZYLISpecObject_var& iTool) {
  Trace("ZYLPrtOperationExt::CheckToolPolarity");
  ZYLIShapeFeatureProperties_var toolProperties(iTool.Get());
  const ZYLUnicodeString toolPolarity = toolProperties ? toolProperties->GetPolarity() : ZYLUnicodeString();
  if (!(toolPolarity == PrtRemove)) return 0;
  // The bodies holding the feature, innermost last: the nearest one set.
  std::vector<ZYLSpecObject*> fathers;
  // Each father goes in at the front, so a feature in Body.2 inside PartBody gives PartBody,
  // Body.2, and the reverse walk begins at Body.2.
  for (ZYLSpecObject* father = ZYLMfMechanicalFather(Feature()); father; father = ZYLMfMechanicalFather(father))
    fathers.insert(fathers.begin(), father);
  ZYLUnicodeString receiving;
  for (auto it = fathers.rbegin(); it != fathers.rend(); ++it) {
    ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(*it));
    // A father without properties is skipped; the first one that has them decides, whatever its
    // polarity.
    if (!properties) continue;
    receiving = properties->GetPolarity();
    break;
  }
  return receiving == toolPolarity ? 4 : 0;
}

// Checks and changes nothing: it raises PrtInt3 for a tool that holds a hole while tool and
// receiving body both remove. An object that is no mechanical tool passes.
void ZYLPrtOperationExt::Reroot(const ZYLISpecObject_var& iTool) {
  Trace("ZYLPrtOperationExt::Reroot");
  ZYLIMechanicalTool_var tool(iTool.Get());
  if (!tool) return;
  // The body's shape features in order, up to the first hole.
  bool hole = false;
  for (ZYLSpecObject* feature : tool->GetFeatures()) {
    ZYLBaseUnknown* object = static_cast<ZYLBaseUnknown*>(feature);
    if (!ZYLIShapeFeatureBody_var(object)) continue;
    if (ZYLIPrtHole_var(object)) {
      hole = true;
      break;
    }
  }
  if (hole && CheckToolPolarity(iTool) != 0) RaiseInput(0x20003, "PrtInt3", ZYLPrtOperationSource, __LINE__);
}

// The kinds differ by iSteps: two combines two bodies, one handles a single body and may be unset,
// and the flags choose the reroot check, the scope deletion for a single body and the storing of a
// null result.
int ZYLPrtOperationExt::BuildBoolean(const ZYLPrtBuildSteps& iSteps) {
  const std::string kind = iSteps.kind;
  Trace(std::string(" ========== PASSAGE dans le Build du Feature ") + kind + " ======= ");
  ZYLSpecObject* object = Feature();
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(object));
  ZYLIUpdateError_var updateError(feature.Get());
  // The error of a former build is cleared before this one starts, so that a successful build
  // leaves none.
  if (updateError) updateError->UnsetUpdateError();
  ZYLIPrtContainer_var part(object ? static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLMfProcReport* report = nullptr;
  // The former result, let go when the new report takes the place of its
  // report, leaves the part's geometry on every way out unless a report
  // still stores it.
  const ZYLMfLetGoScope letGo(history);
  try {
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    // Both operands are read while no report is open; if one raises, the handler has nothing to
    // close and the former report remains.
    ZYLBody* first = GetFirstOperand();
    ZYLBody* second = GetSecondOperand();
    ZYLISpecObject_var firstSpec = GetSpecFirstOperand();
    ZYLISpecObject_var secondSpec = GetSpecSecondOperand();
    ZYLIShapeInOutAccess_var inOut(feature.Get());
    ZYLISpecObject_var resultFeature;
    if (inOut) inOut->GetResultOUT(resultFeature);
    std::vector<std::string> operands, keys;
    ZYLBody* result = nullptr;
    auto open = [&]() {
      if (!history) return;
      // The former result must be let go before CreateReport, which puts a new report under the
      // same name.
      letGo.LetGoResultOf(NameOf(feature));
      report = history->CreateReport(NameOf(feature), operands, keys);
    };
    auto store = [&]() {
      if (!report) return;
      // A null result is stored only if the kind asks for it, but in either case its report is
      // then closed and forgotten, so afterwards an open report always has a body.
      if (result || iSteps.storeNullResult) report->StoreBody(result);
      // A report stored on no body is dropped: it names nothing.
      if (!result) {
        ZYLMfCloseReport(*history, report);
        report = nullptr;
      }
    };
    if (first && second) {
      if (iSteps.reroot) Reroot(GetTool());
      Trace(" On en arrive au Scope ");
      // The result feature is the feature's own result here: its scope.
      if (ZYLIGeometricalElement_var element = ZYLIGeometricalElement_var(feature.Get())) element->DeleteScope();
      // The open lambda reads operands and keys by reference, so they are filled first; it also
      // has to precede the operation, which gets its journal from the new report.
      operands = {NameOf(firstSpec), NameOf(secondSpec)};
      keys = {MfKeyNone, MfKeyNone};
      open();
      Trace(" -- Operation booleenne --");
      result = iSteps.two(factory, first, second);
      store();
    } else if (first || second) {
      Trace(first ? " -- Duplication First Operand --" : " -- Duplication Second Operand --");
      if (iSteps.deleteScopeAlways)
        if (ZYLIGeometricalElement_var element = ZYLIGeometricalElement_var(feature.Get())) element->DeleteScope();
      operands = {NameOf(first ? firstSpec : secondSpec)};
      keys = {MfKeyNone};
      open();
      // A kind without its own single-body step gets a copy: the transformation operator runs with
      // a default transformation, which is the identity.
      if (iSteps.one) {
        result = iSteps.one(factory, first, second);
      } else {
        std::unique_ptr<ZYLDynTransformationOperator> copy(
            ZYLDynCreateTransformation(factory, first ? first : second, report ? report->GetJournal() : nullptr));
        copy->SetTransformation(ZYLMathTransformation());
        copy->SetOption(0);
        copy->Run();
        result = copy->GetResult();
      }
      store();
    } else {
      ZYLRaise(new ZYLMfErrInternalError("First Operand == NULL && SecondOperand ==NULL", ""),
               iSteps.source, __LINE__);
    }
    ZYLIShapeFeatureBody_var body(feature.Get());
    // After store a null result goes with a null report, so the former output body is replaced by
    // none, as for an assemble that yields nothing.
    if (body && (result || !report)) body->SetBodyOUT(result);
    report = nullptr;
  } catch (ZYLErrorException& e) {
    // Peek leaves the error in the exception, so that the rethrow below still carries it.
    ZYLError* caught = e.Peek();
    if (caught->IsAKindOf(ZYLPrtInputError::ClassName())) {
      Trace(std::string("ERREUR ZYLPrtInputError DANS LA CREATION DE ") + kind + " : ");
      if (report && history) ZYLMfCloseReport(*history, report);
      throw;
    }
    Trace(std::string("*ERROR* in ") + iSteps.className + "::Build");
    // The report is null when the failure came before open or after store dropped it; otherwise
    // the unfinished report is removed before the error is handed on.
    if (report && history) ZYLMfCloseReport(*history, report);
    caught->PrintHistory();
    CatchPrtError(updateError, caught);
  }
  return 0;
}
