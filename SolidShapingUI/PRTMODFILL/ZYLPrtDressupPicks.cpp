/*
 * Turns the elements a user picks for a dress-up feature into reference features, and repairs a
 * feature whose stored references no longer resolve. Picks go first through ZYLPrtReadSelection,
 * which keeps the edges and faces lying on the feature's body, then through ZYLPrtSortPicks, which
 * splits them into references to add and references to remove. Both only fill lists, so applying
 * them to the feature stays with the caller. Refusals leave as input errors raised through
 * ZYLPrtRaiseFilletInput, which does not return. Nothing is stored between calls, but references
 * are built in the container of the part active at that moment.
 */
#include "ZYLPrtDressupPicks.h"

#include <memory>
#include <vector>

#include "ZYLApplicationFrame.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLSpecLiteral.h"
#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIMfFedge.h"
#include "ZYLISlaveGeometry.h"
#include "ZYLMOScripting.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

namespace {
template <class Access>
ZYLHandler<Access> LeafAs(ZYLPathElement* iPath) {
  // Positions count from 1, and the walk goes from the last element back to the first, so the
  // deepest element that answers the interface wins. A null path counts as size 0 and gives a null
  // handle.
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos)
    if (ZYLHandler<Access> access{iPath->GetElement(pos)}) return access;
  return ZYLHandler<Access>();
}

// The reference of a picked element on the input; an element the input
// does not lead to (one the feature itself or a later one made) cannot be
// one of its elements: refused with its kind's input error, out of the
// highlighted set.
ZYLISpecObject_var PickedReference(ZYLIBRepAccess* iAccess, const ZYLISpecObject_var& iInput, ZYLPathElement* iPath,
                                   ZYLHSO* iHighlighted, int iRefusal) {
  try {
    return ZYLPrtReferenceOf(iAccess, iInput);
  } catch (ZYLErrorException& e) {
    // Only a connexity report becomes an input error. Anything else, including an exception that
    // carries no error object, goes on to the caller unchanged.
    if (!e.Peek() || !e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName())) throw;
    e.Take()->Flush();
  }
  // The element must leave the highlighted set before the raise, because nothing after the raise
  // runs.
  if (iHighlighted) iHighlighted->RemoveElement(iPath);
  ZYLPrtRaiseFilletInput(iRefusal);
}
}  // namespace

ZYLIREdge_var ZYLPrtPickedEdge(ZYLPathElement* iPath) { return LeafAs<ZYLIREdge>(iPath); }
ZYLIRSur_var ZYLPrtPickedFace(ZYLPathElement* iPath) { return LeafAs<ZYLIRSur>(iPath); }

ZYLIPrtContainer_var ZYLPrtUIContainer() {
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    ZYLPathElement active(editor->GetUIActiveObject());
    // The innermost part on the active path is taken. The element must answer as a spec object
    // too, since the container is read from that interface; otherwise the walk goes on outward.
    for (int pos = active.GetSize(); pos >= 1; --pos)
      if (ZYLIPrtPart_var(active.GetElement(pos)))
        if (ZYLISpecObject_var part{active.GetElement(pos)}) {
          ZYLBaseUnknown_var container = part->GetFeatContainer();
          return ZYLIPrtContainer_var(container.Get());
        }
  }
  return ZYLIPrtContainer_var();
}

// Needs an active part: the factory is asked of the container from ZYLPrtUIContainer, and without
// one the result is null. Callers must therefore test the result even when the access has cells.
ZYLISpecObject_var ZYLPrtReferenceOf(ZYLIBRepAccess* iAccess, const ZYLISpecObject_var& iInput) {
  if (!iAccess) return ZYLISpecObject_var();
  ZYLListPtrZYLCell cells;
  iAccess->GetCells(cells);
  if (cells.Size() == 0) return ZYLISpecObject_var();
  ZYLIMfBRepFactory_var factory(ZYLPrtUIContainer().Get());
  if (!factory) return ZYLISpecObject_var();
  // The list counts from 1, so this is the first cell; further cells of the access play no part in
  // the reference.
  return factory->CreateBRepFeature(cells[1], iInput, MfTemporaryBody);
}

int ZYLPrtFaceHasSharpLimit(ZYLIRSur* iFace, const ZYLISpecObject_var& iShape) {
  ZYLListPtr<ZYLFace> faces;
  // The propagated faces are an output the call asks for and are not used here; only the number of
  // limits found decides the answer.
  ZYLListPtrZYLCell limits = GetLimitCells(ZYLPrtUIContainer(), iFace, faces, iShape, 1, 1, ZYLBody_var());
  return limits.Size() > 0 ? 1 : 0;
}

// The empty string, never a null pointer, stands for neither kind, so callers can test the first
// character directly.
const char* ZYLPrtReferenceKind(const ZYLISpecObject_var& iReference) {
  if (ZYLIMfRedge_var(iReference.Get())) return "Edge";
  if (ZYLIMfRsur_var(iReference.Get())) return "Face";
  return "";
}

// A null reference, an object that is no B-rep feature, a failed return code, a thrown platform
// error and an empty cell list all answer 0. Callers thus get a plain yes or no and need no error
// handling of their own.
int ZYLPrtReferenceResolves(const ZYLISpecObject_var& iReference) {
  ZYLIMfBRep_var brep(iReference.Get());
  if (!brep) return 0;
  std::vector<ZYLCell*> cells;
  try {
    if (FAILED(brep->GetCells(cells))) return 0;
  } catch (ZYLErrorException& e) {
    // A name that no longer decodes names nothing.
    e.Take()->Release();
    return 0;
  }
  return cells.empty() ? 0 : 1;
}

ZYLISpecObject_var ZYLPrtInputShapeOf(const ZYLISpecObject_var& iFeature) {
  ZYLIShapeInOutAccess_var access(iFeature.Get());
  if (!access) return ZYLISpecObject_var();
  ZYLISpecObject_var input;
  access->GetInputFeature(input);
  // Slave geometry is replaced by its master; when it has none, the input itself is returned.
  if (ZYLISlaveGeometry_var slave{input.Get()})
    if (ZYLISpecObject_var master = slave->GetMaster()) return master;
  return input;
}

ZYLICkeParm_var ZYLPrtParmHandle(ZYLCkeParm* iParm) {
  // The handle is made on the parameter's literal, not on the parameter object itself.
  return iParm ? ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(iParm->GetLiteral())) : ZYLICkeParm_var();
}

void ZYLPrtJournalReference(const char* iMethod, const char* iInterface, const ZYLISpecObject_var& iReceiver,
                            const ZYLISpecObject_var& iObject) {
  // The handle adopts the pointer the log returns instead of adding a reference. A null record
  // means no log is active, and the function then does nothing.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(iReceiver.Get(), iInterface).Get());
  ZYLMOReference_var reference;
  GetReferenceFromSpec(iObject.Get(), reference);
  record->SetInputObject(reference.Get(), 1, 1);
  // The record is inserted last, once its method, interface, receiver and argument are all set.
  ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtJournalInteger(const char* iMethod, const char* iInterface, const ZYLISpecObject_var& iReceiver,
                          int iValue) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(iReceiver.Get(), iInterface).Get());
  record->SetIntegerArgument(iValue, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

unsigned ZYLPrtFilletInputId(int iNumber) {
  // The key's number read as hexadecimal digits.
  unsigned digits = 0;
  // Each decimal digit is shifted in as one hexadecimal digit. For 12 the value goes from 1 to 1 *
  // 16 + 2 = 18, which is 0x12, and the identifier is 0x20012. The number must not be negative,
  // because a minus sign would be taken for a digit.
  for (char c : std::to_string(iNumber)) digits = digits * 16 + static_cast<unsigned>(c - '0');
  return 0x20000u + digits;
}

void ZYLPrtRaiseFilletInput(int iNumber, int iEdges, int iFaces) {
  const std::string key = "PrtFilletInp" + std::to_string(iNumber);
  auto* error = new ZYLPrtFilletInputError(ZYLPrtFilletInputId(iNumber), key.c_str(), ZYLPrtErrorCatalog);
  // The counts go into the message only when both are given. The default of -1 means no
  // parameters, while 0 is a real count and is shown.
  if (iEdges >= 0 && iFaces >= 0) {
    const std::string edges = std::to_string(iEdges);
    const std::string faces = std::to_string(iFaces);
    const char* const values[] = {edges.c_str(), faces.c_str()};
    error->SetNLSParameters(2, values);
  }
  ZYLRaise(error, __FILE__, __LINE__);
}

// Works in one of two ways. With sick features in the update error, they alone decide what is lost
// among iObjects; without any, each object is tested with ZYLPrtReferenceResolves. The edges to
// keep are tested by resolution in both cases. For one lost edge and two lost faces, the removal
// callbacks run first and error 8 is then raised with 1 and 2.
void ZYLPrtRepairObjects(ZYLPrtModifyCmd& iCommand, const ZYLISpecObject_var& iFeature,
                         ZYLListVal<ZYLISpecObject_var>* iObjects,
                         const std::function<void(ZYLListVal<ZYLISpecObject_var>)>& iRemove,
                         const std::function<void(const char*)>& iList, bool iListWithSick,
                         ZYLListVal<ZYLISpecObject_var>* iKeep,
                         const std::function<void(ZYLListVal<ZYLISpecObject_var>)>& iRemoveKeep,
                         const std::function<void()>& iListKeep) {
  std::vector<ZYLISpecObject_var> sick;
  ZYLIUpdateError_var holder(iFeature.Get());
  ZYLMfErrUpdate* error = holder ? holder->GetUpdateError() : nullptr;
  if (error) sick = error->GetSickFeatures();
  int edges = 0;
  int faces = 0;
  auto count = [&](const ZYLISpecObject_var& iObject) {
    // Whatever does not answer as an edge reference is counted as a face, so the two counts add up
    // to the number of lost objects.
    if (ZYLIMfRedge_var(iObject.Get()))
      ++edges;
    else
      ++faces;
  };
  auto isSick = [&](const ZYLISpecObject_var& iObject) {
    for (const ZYLISpecObject_var& s : sick)
      if (s->GetSpecObject() == iObject->GetSpecObject()) return true;
    return false;
  };
  ZYLListVal<ZYLISpecObject_var> removed;
  for (int i = 1; iObjects && i <= iObjects->Size(); ++i) {
    const ZYLISpecObject_var& object = (*iObjects)[i];
    if (!object) continue;
    const char* kind = ZYLPrtReferenceKind(object);
    // Objects that are neither edge nor face references are left alone: not listed, not counted
    // and not removed.
    if (!*kind) continue;
    if (!sick.empty()) {
      // A sick object is handled below; the others are listed when asked.
      if (iListWithSick || !isSick(object)) iList(kind);
      continue;
    }
    if (ZYLPrtReferenceResolves(object)) {
      iList(kind);
    } else {
      count(object);
      // Lost objects are only collected here. Removing them inside the loop could change the list
      // being walked by index.
      removed.Append(object);
      iCommand.DisplayInISO(object);
    }
  }
  ZYLListVal<ZYLISpecObject_var> removedKeep;
  for (int i = 1; iKeep && i <= iKeep->Size(); ++i) {
    const ZYLISpecObject_var& edge = (*iKeep)[i];
    if (!edge || ZYLPrtReferenceResolves(edge)) continue;
    // Counted as an edge without asking its kind, since this list holds edges only.
    ++edges;
    removedKeep.Append(edge);
    iCommand.DisplayInISO(edge);
  }
  // The loop runs over a local copy of the sick features, so taking them out of the error does not
  // disturb it. When there is no update error the copy is empty and the null pointer is not
  // reached.
  for (const ZYLISpecObject_var& feature : sick) {
    error->RemoveSickFeature(feature);
    removed.Append(feature);
    count(feature);
    iCommand.DisplayInISO(feature);
  }
  // Must come before the raise below, or the kept edges would not be listed when something was
  // lost.
  if (iListKeep) iListKeep();
  if (edges + faces == 0) return;
  if (removed.Size() > 0) iRemove(removed);
  if (removedKeep.Size() > 0 && iRemoveKeep) iRemoveKeep(removedKeep);
  // Raised last, when the lost references have already been handed to the removal callbacks; the
  // error reports a finished repair.
  ZYLPrtRaiseFilletInput(8, edges, faces);
}

void ZYLPrtReadSelection(ZYLSO* iSelection, ZYLIShape* iFeature, std::vector<ZYLPathElement*>& ioPending) {
  const int size = iSelection ? iSelection->GetSize() : 0;
  for (int i = 1; i <= size; ++i) {
    ZYLBaseUnknown* element = iSelection->GetElement(i);
    if (!element) break;
    auto* path = dynamic_cast<ZYLPathElement*>(element);
    if (!path) continue;
    // Testing the face before the edge only affects the trace text, since both kinds go on to the
    // same check.
    if (ZYLPrtPickedFace(path))
      ZYLPrtUITraceEntry(" CSO est une Rsur");
    else if (ZYLPrtPickedEdge(path))
      ZYLPrtUITraceEntry(" CSO est une Edge");
    else
      continue;
    // Without a feature no element is accepted, so ioPending stays as it was.
    if (!iFeature || !iFeature->IsOnCurrentTool(path)) continue;
    // The list holds its own reference on each path, which whoever empties the list has to
    // release.
    path->AddRef();
    ioPending.push_back(path);
  }
}

void ZYLPrtSortPicks(const std::vector<ZYLPathElement*>& iPending, ZYLListVal<ZYLISpecObject_var>* iObjects,
                     const ZYLISpecObject_var& iInput, ZYLHSO* iHighlighted,
                     const std::function<void(const char*)>& iList, const std::function<void(const char*)>& iWithdraw,
                     ZYLListVal<ZYLISpecObject_var>& oAdd, ZYLListVal<ZYLISpecObject_var>& oRemove) {
  for (ZYLPathElement* path : iPending) {
    const int from = LocatePath(path, iObjects);
    ZYLPrtUITraceEntry((" iFrom : " + std::to_string(from)).c_str());
    ZYLIREdge_var edge = ZYLPrtPickedEdge(path);
    // A second pick of a chosen element deselects it. If the path is found at position 2, the
    // object at 2 goes to oRemove and no new reference is made.
    if (from > 0) {
      iWithdraw(edge ? "Edge" : "Face");
      oRemove.Append((*iObjects)[from]);
      continue;
    }
    ZYLISpecObject_var reference;
    if (edge) {
      ZYLPrtUITraceEntry("Instanciation de la Redge");
      // Sharpness is checked before the reference is made, so a refused edge leaves no reference
      // feature behind.
      if (edge->GetEdgeType() != ZYLMfEdgeSharp) {
        if (iHighlighted) iHighlighted->RemoveElement(path);
        ZYLPrtRaiseFilletInput(1);
      }
      reference = PickedReference(edge.Get(), iInput, path, iHighlighted, 1);
      // A null reference is skipped silently: the edge is neither listed nor added, which keeps
      // the panel's lines in step with oAdd.
      if (reference) iList("Edge");
    } else if (ZYLIRSur_var face = ZYLPrtPickedFace(path)) {
      ZYLPrtUITraceEntry("Instanciation de la Rsur");
      // The null shape handle means the limits are looked up on the current body, not on iInput.
      if (!ZYLPrtFaceHasSharpLimit(face.Get(), ZYLISpecObject_var())) {
        if (iHighlighted) iHighlighted->RemoveElement(path);
        ZYLPrtRaiseFilletInput(2);
      }
      reference = PickedReference(face.Get(), iInput, path, iHighlighted, 2);
      if (reference) iList("Face");
    }
    if (reference) oAdd.Append(reference);
  }
}
