// The intersections of the operator that leave their operands as they
// are: two shells into wires (or lists of edges), a wire and a shell, two
// wires; and the edges of a wire lying on a shell duplicated.
#include <memory>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLBuildWires.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCutBodies.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLMadeBodyScope.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const IntersectSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLIntersectShells";

// The initial capacities of the occurrence arrays of the intersections.
constexpr int32_t IntersectShellsSlots = 10;
constexpr int32_t IntersectWireSlots = 4;
constexpr int32_t IntersectLyingSlots = 4;

// Does not return, so the code after a failed test may use the tested pointers without checking
// again. It is a function and not a macro, so the __LINE__ handed in is that of the failing test,
// not of this line.
[[noreturn]] void IntersectRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, IntersectSource, line); }

// Null comes back for a null body, for a body without implementation and for an implementation of
// another class, since dynamic_cast of null is null. Callers can therefore cover all three cases
// with one test, and a non-null answer also proves that the body passed in was not null.
ZYLCXBody* IntersectBodyImpl(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }
// Answers only the general domain; the callers narrow it with CastToShell or CastToWire. A null at
// either stage ends as a null shell or wire, which they test together with the bodies.
ZYLCXDomain* IntersectDomainImpl(ZYLDomain* domain) {
  return domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
}

// The engine parameters of an intersection session, from the operator;
// faces are journalled unless told otherwise.
void IntersectSetParameters(const ZYLTopologicalOperator& op, ZYLCXBody* active, bool faces) {
  // The parameters are shared by the whole engine, not held by the operator, so this must run
  // before the first intersection call of a session. The active body has to exist already, which
  // is why callers create and check the result body first.
  ZYLSubdParameters* parameters = GetParameters();
  parameters->SetActiveBody(active);
  parameters->SetSubdSession(ZYLSubdTrue);
  parameters->SetJournal(op.GetJournal());
  // The two journalling switches move in one direction only: edges are switched on when the
  // operator reports them, faces are switched off when it does not. In the other cases the value
  // already in the parameters stands; with faces false, as IntersectWires passes it, the face
  // switch is not touched at all.
  if (op.GetEdgeReporting()) parameters->SetEdgeJournalling(ZYLSubdTrue);
  if (faces && !op.GetFaceReporting()) parameters->SetFaceJournalling(ZYLSubdFalse);
}

// The shells being intersected, known to the session while wires are
// built (dead ends are judged against them), forgotten on every exit.
class IntersectInterTopoShells {
 public:
  // The constructor registers and the destructor clears, so the registration lasts exactly as long
  // as the enclosing block, even when the wire building throws.
  IntersectInterTopoShells(ZYLCXShell* first, ZYLCXShell* second) {
    GetParameters()->SetInterTopoShells(first, second);
  }
  // Sets both shells to null and does not put back an earlier pair, so two of these scopes must
  // not be nested: the inner one would clear the registration of the outer one.
  ~IntersectInterTopoShells() { GetParameters()->SetInterTopoShells(nullptr, nullptr); }
  IntersectInterTopoShells(const IntersectInterTopoShells&) = delete;
  IntersectInterTopoShells& operator=(const IntersectInterTopoShells&) = delete;
};

// An edge domain hermetic (its gaps bridged) for the scope's life.
class IntersectHermetic {
 public:
  // If Hermetise throws, the object was never constructed and its destructor does not run, so
  // Dishermetise is called only after a Hermetise that completed. The domain must not be null.
  explicit IntersectHermetic(ZYLCXEdgeDomain* domain) : _domain(domain) { _domain->Hermetise(); }
  ~IntersectHermetic() {
    // A destructor is noexcept by default and may be running while another exception unwinds the
    // stack; an error escaping from here would end the program, hence the quiet call.
    ZYLSubdQuietly([this] { _domain->Dishermetise(); });
  }
  IntersectHermetic(const IntersectHermetic&) = delete;
  IntersectHermetic& operator=(const IntersectHermetic&) = delete;

 private:
  // Borrowed: the wire belongs to its body and must outlive the scope.
  ZYLCXEdgeDomain* _domain;
};

// The operands of one session. What the session left on their cells
// (report cycles, intersection vertices and edges, confusions, the
// shells' composites) is cleaned off when it ends, on every exit, so that
// the operands leave as they came; the bodies are not completed.
class IntersectOperands {
 public:
  IntersectOperands() = default;
  ~IntersectOperands() {
    // After an explicit Clean there is nothing left to do. This path serves the exits by
    // exception: the object is declared outside the try block, so it is destroyed only once the
    // catch block has discarded the result and rethrown.
    if (_cleaned) return;
    ZYLSubdQuietly([this] { Clean(); });
  }
  IntersectOperands(const IntersectOperands&) = delete;
  IntersectOperands& operator=(const IntersectOperands&) = delete;

  // Only stores borrowed pointers. Callers do this as soon as the operands are checked and before
  // the result body is created, so that a failure in any later step still gets the operands
  // cleaned. Shells and wires both fit, being held as domains.
  void Set(ZYLCXBody* first, ZYLCXBody* second, ZYLCXDomain* firstDomain, ZYLCXDomain* secondDomain) {
    _bodies[0] = first;
    _bodies[1] = second;
    _domains[0] = firstDomain;
    _domains[1] = secondDomain;
  }
  void Clean() {
    // Set before the work and not after it: if a cleaning step throws, the destructor does not
    // start the same cleaning a second time. On the normal path the error then reaches the catch
    // block of the operation, because Clean is not called quietly there.
    _cleaned = true;
    for (ZYLCXDomain* domain : _domains) ZYLSubdCleanComposite(domain);
    for (ZYLCXBody* body : _bodies) ZYLSubdCleanIsoAndLowerDimContents(body);
  }

 private:
  ZYLCXBody* _bodies[2] = {nullptr, nullptr};
  ZYLCXDomain* _domains[2] = {nullptr, nullptr};
  bool _cleaned = false;
};

// The session's end on an error: the result body removed, the subdivision
// freed, the error written out.
void IntersectFail(ZYLMadeBodyScope& result, const ZYLErrorException* caught) {
  // Called from the catch blocks, which rethrow afterwards. The cleaner runs quietly so that a
  // second error cannot replace the one being handled. caught is null for an exception of a
  // foreign type, for which there is no error object to print.
  result.Discard();
  ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
  if (caught) ZYLBooleanPrintError(*caught);
}

// A result body without domain is removed through the factory that made
// it: null.
ZYLBody* IntersectAnswer(ZYLGeoFactory* factory, ZYLMadeBodyScope& result) {
  // Release ends the scope's hold on the body, so from here on the body is either returned or
  // removed explicitly. The scope must hold a body: callers have made sure of it by testing its
  // implementation, which is null for a null body.
  ZYLBody* body = result.Release();
  if (body->GetNbDomains() > 0) return body;
  factory->Remove(static_cast<ZYLBaseUnknown*>(body), 0);
  return nullptr;
}

// The edge lists handed out by mode 0 of IntersectShells, deleted unless
// they reach the caller.
struct IntersectHandedLists {
  IntersectHandedLists() = default;
  // Frees the three arrays only, not the edges that the first one points to. After HandOut the
  // pointers are null and delete[] of null does nothing.
  ~IntersectHandedLists() {
    delete[] edges;
    delete[] edgeCounts;
    delete[] connections;
  }
  IntersectHandedLists(const IntersectHandedLists&) = delete;
  IntersectHandedLists& operator=(const IntersectHandedLists&) = delete;

  // Transfers the arrays with delete[] as the way to free them. Nothing in here can throw, so the
  // caller gets all four values or none.
  void HandOut(int& listCount, ZYLEdge**& allEdges, int*& counts, int*& numbers) {
    listCount = count;
    allEdges = std::exchange(edges, nullptr);
    counts = std::exchange(edgeCounts, nullptr);
    numbers = std::exchange(connections, nullptr);
  }

  // Filled through their addresses by NewBuildWires, which is why they start at zero and null: an
  // error before or during that call leaves the destructor with valid values to delete.
  int count = 0;
  ZYLEdge** edges = nullptr;
  int* edgeCounts = nullptr;
  int* connections = nullptr;
};

// The two multi-volumes of IsIntersecting; each destroys its composites
// without simplification and is deleted on every exit.
struct IntersectMultiVolumes {
  IntersectMultiVolumes() = default;
  // The body of the destructor runs before the members are destroyed, so both multi-volumes are
  // still alive when their composites go. Each has its own quiet call, so an error in the first
  // does not keep the second from being handled.
  ~IntersectMultiVolumes() {
    for (ZYLSubdMultiVolume* multi : {first.get(), second.get()})
      ZYLSubdQuietly([multi] { multi->DestroyComposites(ZYLSubdFalse); });
  }
  IntersectMultiVolumes(const IntersectMultiVolumes&) = delete;
  IntersectMultiVolumes& operator=(const IntersectMultiVolumes&) = delete;

  std::unique_ptr<ZYLSubdMultiVolume> first = std::make_unique<ZYLSubdMultiVolume>();
  std::unique_ptr<ZYLSubdMultiVolume> second = std::make_unique<ZYLSubdMultiVolume>();
};

}  // namespace

// ------------------------------------------------------------ two shells

ZYLBody* ZYLTopologicalOperator::IntersectShells(ZYLShell* first, ZYLShell* second, ZYLBody* firstBody,
                                                 ZYLBody* secondBody, int mode, int& listCount, ZYLEdge**& edges,
                                                 int*& edgeCounts, int*& connections) {
  // 1.
  if (!firstBody || !secondBody) IntersectRaise(ZYLSubdErrAbort, __LINE__);
  // Both are declared before the try block because the catch blocks need result. Destruction goes
  // in reverse order, so result is gone before the operands are cleaned by their destructor.
  IntersectOperands operands;
  ZYLMadeBodyScope result(this);
  try {
    // 2.
    ZYLOperatorSaveInputs("IntersectShells", firstBody, secondBody);
    // 3.
    if (!GetFactory()) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    // The pointers are all resolved first and judged by one test. A non-null shell implies a
    // non-null argument, so the tags of first and second can be read below without another check.
    ZYLCXDomain* firstDomain = IntersectDomainImpl(first);
    ZYLCXShell* firstShell = firstDomain ? firstDomain->CastToShell() : nullptr;
    ZYLCXBody* firstImpl = IntersectBodyImpl(firstBody);
    ZYLCXDomain* secondDomain = IntersectDomainImpl(second);
    ZYLCXShell* secondShell = secondDomain ? secondDomain->CastToShell() : nullptr;
    ZYLCXBody* secondImpl = IntersectBodyImpl(secondBody);
    if (!firstShell || !firstImpl || !secondShell || !secondImpl) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    operands.Set(firstImpl, secondImpl, firstShell, secondShell);
    result.Set(GetFactory()->CreateBody());
    ZYLCXBody* resultImpl = IntersectBodyImpl(result.Get());
    if (!resultImpl) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    // 4.
    ZYLKRNOutput::GetStandardOutput() << "\n"
                                      << "IntersectShells : iShell1 =" << first->GetPersistentTag()
                                      << ", iShell2 =" << second->GetPersistentTag() << "\n"
                                      << "\n";
    // 5.
    IntersectSetParameters(*this, resultImpl, true);
    resultImpl->IsActiveBodyForDisjointBodies(firstImpl, secondImpl);
    // 6.
    ZYLSubdArrayOccurenceP occurrences(IntersectShellsSlots);
    // The array carries the data through the operation: the intersection fills it, the touched
    // shells are then reported with it, and NewBuildWires reads it last. Changing this order would
    // build wires from an incomplete list.
    firstShell->IntersectTopology(secondShell, &occurrences);
    // Set after the intersection and before the reporting, so it applies to the reporting and the
    // wire building but not to IntersectTopology above.
    GetParameters()->SetCouplingFunction(ZYLSubdIntersectionVertex::Coupling);
    for (ZYLCXShell* shell : {firstShell, secondShell})
      if (shell->IsTouched()) shell->ReportAndMissing(&occurrences);
    // 7. The lists of mode 0 are the caller's once the session is over.
    IntersectHandedLists handed;
    {
      // The block ends right after NewBuildWires, so the shells are unregistered before their
      // composites are destroyed below. The two flags that follow mode are mode reduced to 0 or 1:
      // mode 0 gives 0, 0, mode 1 gives 1, 1 and mode 2 would give 2, 1, 1.
      const IntersectInterTopoShells registered(firstShell, secondShell);
      NewBuildWires(resultImpl, mode, mode ? 1 : 0, mode ? 1 : 0, &occurrences, &handed.count, &handed.edges,
                    &handed.edgeCounts, &handed.connections);
    }
    // 8.
    for (ZYLCXShell* shell : {firstShell, secondShell})
      if (shell->GetComposite()) shell->Destroy(nullptr);
    // 9.
    if (GetFreezeResultBody()) result.Get()->Completed(1, "ZYLTopologicalOperator::IntersectShells()");
    // 10.
    operands.Clean();
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    // Handed out only after the clean-up has succeeded, so an exception leaves the caller's four
    // arguments as they were. With any other mode they are not written either, and whatever was
    // built is freed with handed.
    if (!mode) handed.HandOut(listCount, edges, edgeCounts, connections);
    // The body is returned even when it has no domain; a caller of this overload has to look at
    // GetNbDomains itself.
    return result.Release();
  } catch (ZYLErrorException& caught) {
    // 11.
    IntersectFail(result, &caught);
    // A bare throw passes on the original exception object with its dynamic type, not a copy of it
    // as ZYLErrorException.
    throw;
  } catch (...) {
    IntersectFail(result, nullptr);
    throw;
  }
}

ZYLBody* ZYLTopologicalOperator::IntersectShells(ZYLShell* first, ZYLShell* second, ZYLBody* firstBody,
                                                 ZYLBody* secondBody) {
  // Placeholders for the reference arguments. Mode 1 never reaches HandOut, so they stay zero and
  // null and there is nothing to free here.
  int count = 0;
  ZYLEdge** edges = nullptr;
  int* edgeCounts = nullptr;
  int* connections = nullptr;
  ZYLBody* body = IntersectShells(first, second, firstBody, secondBody, 1, count, edges, edgeCounts, connections);
  // The full overload gives up ownership of the body, so an empty one must be removed here or it
  // would stay in the factory. Null thus means that the shells gave no wire, while a failure
  // arrives as an exception.
  if (body->GetNbDomains() > 0) return body;
  GetFactory()->Remove(static_cast<ZYLBaseUnknown*>(body), 0);
  return nullptr;
}

ZYLBody* ZYLTopologicalOperator::IntersectFaces(ZYLFace*, ZYLFace*) { return nullptr; }

// ------------------------------------------------------ a wire, a shell

ZYLBody* ZYLTopologicalOperator::IntersectWireShell(ZYLWire* wire, ZYLShell* shell, ZYLBody* wireBody,
                                                    ZYLBody* shellBody) {
  IntersectOperands operands;
  ZYLMadeBodyScope result(this);
  try {
    // 1.
    ZYLOperatorSaveInputs("IntersectWireShell", wireBody, shellBody);
    // 2.
    if (!GetFactory()) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    // 3. Every operand is checked before anything is made.
    ZYLCXDomain* shellDomain = IntersectDomainImpl(shell);
    ZYLCXShell* shellImpl = shellDomain ? shellDomain->CastToShell() : nullptr;
    ZYLCXDomain* wireDomain = IntersectDomainImpl(wire);
    ZYLCXWire* wireImpl = wireDomain ? wireDomain->CastToWire() : nullptr;
    ZYLCXBody* wireBodyImpl = IntersectBodyImpl(wireBody);
    ZYLCXBody* shellBodyImpl = IntersectBodyImpl(shellBody);
    if (!shellImpl || !wireImpl || !wireBodyImpl || !shellBodyImpl) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    // The bodies and domains are given in the same order, the wire first and the shell second.
    // From here an error cleans both operands.
    operands.Set(wireBodyImpl, shellBodyImpl, wireImpl, shellImpl);
    result.Set(GetFactory()->CreateBody());
    ZYLCXBody* resultImpl = IntersectBodyImpl(result.Get());
    if (!resultImpl) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    IntersectSetParameters(*this, resultImpl, true);
    // 4.
    ZYLKRNOutput::GetStandardOutput() << "\n"
                                      << "IntersectWireShell : iWire = " << wire->GetPersistentTag()
                                      << " iShell = " << shell->GetPersistentTag() << "\n"
                                      << "\n";
    // 5.
    resultImpl->IsActiveBodyForDisjointBodies(wireBodyImpl, shellBodyImpl);
    wireImpl->Done();
    // The consistency checks run only with the debug option set, and before the intersection, so a
    // faulty operand is reported before its data is mixed with that of the other one.
    if (GetSubdDebug()->GetCheck()) {
      ThrowIfBodyNotActive(wireBodyImpl);
      ThrowIfBodyNotActive(shellBodyImpl);
      shellImpl->SubdCheck();
      wireImpl->SubdCheck();
    }
    // 6.
    ZYLSubdArrayOccurenceP occurrences(IntersectWireSlots);
    {
      // The gaps of the wire are bridged for the intersection alone; the block ends before the
      // reporting, which works on the wire as it really is.
      const IntersectHermetic hermetic(wireImpl);
      shellImpl->IntersectTopology(wireImpl, &occurrences);
    }
    // 7.
    if (shellImpl->IsTouched()) shellImpl->WireReport(&occurrences);
    // Runs after the shell's report and on the same array, so it sees the occurrences that the
    // report may have changed. NewBuildWires then takes the result in mode 1 without edge lists,
    // hence its null output arguments.
    if (wireImpl->IsTouched()) wireImpl->HomogenizeConfusionOnOneSide(&occurrences);
    // 8.
    NewBuildWires(resultImpl, 1, 0, 0, &occurrences, nullptr, nullptr, nullptr, nullptr);
    // 9.
    if (shellImpl->GetComposite()) shellImpl->Destroy(nullptr);
    // 10.
    if (GetFreezeResultBody()) result.Get()->Completed(1, "ZYLTopologicalOperator::IntersectWireShell()");
    operands.Clean();
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    // A wire that does not meet the shell in anything the builder keeps gives null here, not an
    // empty body.
    return IntersectAnswer(GetFactory(), result);
  } catch (ZYLErrorException& caught) {
    // 11.
    IntersectFail(result, &caught);
    throw;
  } catch (...) {
    IntersectFail(result, nullptr);
    throw;
  }
}

// ----------------------------------------------------- whether bodies meet

int ZYLTopologicalOperator::IsIntersecting(ZYLBody* first, ZYLBody* second) {
  // 1.
  ZYLOperatorSaveInputs("IsIntersecting", first, second);
  int answer = 0;
  ZYLCXBody* firstImpl = IntersectBodyImpl(first);
  ZYLCXBody* secondImpl = IntersectBodyImpl(second);
  // Tested before the try block and before the temporary body exists, so there is nothing to undo
  // when this raises.
  if (!firstImpl || !secondImpl || !GetFactory()) IntersectRaise(ZYLSubdErrAbort, __LINE__);
  ZYLMadeBodyScope temporary(this);
  try {
    // 2.
    GetParameters()->SetSubdSession(ZYLSubdTrue);
    // The session needs an active body, but this question has no result body. A temporary one
    // takes the role and is removed before the answer is returned.
    temporary.Set(GetFactory()->CreateBody());
    ZYLCXBody* temporaryImpl = IntersectBodyImpl(temporary.Get());
    if (!temporaryImpl) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    GetParameters()->SetActiveBody(temporaryImpl);
    {
      // 3.
      IntersectMultiVolumes multi;
      // The order matters: the first body is activated and filled before the second is activated.
      // Cells common to both then pass to the second, leaving the first inactive. Two bodies
      // sharing a face, for instance, are answered with 1 by the test below and no intersection is
      // computed.
      firstImpl->Activate();
      multi.first->FillWithBody(firstImpl);
      secondImpl->Activate();
      multi.second->FillWithBody(secondImpl);
      // 4. The second activation took cells of the first: they meet.
      if (!firstImpl->IsActive() || !secondImpl->IsActive())
        answer = 1;
      else
        multi.first->IntersectTopologyMulti(multi.second.get(), &answer);
      // 5.
      GetParameters()->SetSubdSession(ZYLSubdFalse);
    }
    // 6.
    ZYLKRNOutput::GetStandardOutput() << "IsIntersecting = " << answer << "\n";
    // 7.
    GetFactory()->Remove(static_cast<ZYLBaseUnknown*>(temporary.Release()), 0);
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    return answer;
  } catch (ZYLErrorException& caught) {
    // 8.
    temporary.Discard();
    ZYLSubdQuietly([firstImpl, secondImpl] { ZYLSubdBooleanCleaner(firstImpl, secondImpl, 1); });
    ZYLBooleanPrintError(caught);
    throw;
  }
}

// ------------------------------------------------------------- two wires

ZYLBody* ZYLTopologicalOperator::IntersectWires(ZYLWire* first, ZYLWire* second, ZYLBody* firstBody,
                                                ZYLBody* secondBody) {
  IntersectOperands operands;
  ZYLMadeBodyScope result(this);
  try {
    // 1.
    ZYLOperatorSaveInputs("IntersectWires", firstBody, secondBody);
    // 2. Every operand is checked before anything is made.
    if (!GetFactory()) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXDomain* firstDomain = IntersectDomainImpl(first);
    ZYLCXDomain* secondDomain = IntersectDomainImpl(second);
    ZYLCXWire* firstWire = firstDomain ? firstDomain->CastToWire() : nullptr;
    ZYLCXWire* secondWire = secondDomain ? secondDomain->CastToWire() : nullptr;
    if (!firstWire || !secondWire) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXBody* firstImpl = IntersectBodyImpl(firstBody);
    ZYLCXBody* secondImpl = IntersectBodyImpl(secondBody);
    if (!firstImpl || !secondImpl) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    operands.Set(firstImpl, secondImpl, firstWire, secondWire);
    result.Set(GetFactory()->CreateBody());
    ZYLCXBody* resultImpl = IntersectBodyImpl(result.Get());
    if (!resultImpl) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    // The last argument leaves the face switch alone, in contrast to the two operations that
    // involve a shell.
    IntersectSetParameters(*this, resultImpl, false);
    // 3.
    ZYLKRNOutput::GetStandardOutput() << "\n"
                                      << "IntersectWires : iWire1 =" << first->GetPersistentTag()
                                      << ", iWire2 =" << second->GetPersistentTag() << "\n"
                                      << "\n";
    // 4.
    resultImpl->IsActiveBodyForDisjointBodies(firstImpl, secondImpl);
    ZYLSubdArrayOccurenceP occurrences(IntersectWireSlots);
    firstWire->Done();
    secondWire->Done();
    if (GetSubdDebug()->GetCheck()) {
      firstWire->SubdCheck();
      secondWire->SubdCheck();
    }
    {
      // Both wires are bridged during the intersection and released in reverse order, the second
      // first. If bridging the second one throws, the first is still restored.
      const IntersectHermetic firstHermetic(firstWire);
      const IntersectHermetic secondHermetic(secondWire);
      firstWire->IntersectTopology(secondWire, &occurrences);
    }
    // 5.
    for (int32_t i = 0; i < occurrences.GetCount(); ++i) {
      // A null entry may turn up after earlier occurrences have already written into the result;
      // the catch block then discards the whole body, so no partial result gets out. Each
      // occurrence writes its own part directly, without NewBuildWires. With no occurrences the
      // loop adds nothing and the answer is null.
      if (!occurrences[i]) IntersectRaise(ZYLSubdErrAbort, __LINE__);
      occurrences[i]->ComputeIntersectionBody(resultImpl);
    }
    // 6.
    if (GetFreezeResultBody()) result.Get()->Completed(1, "ZYLTopologicalOperator::IntersectWires()");
    operands.Clean();
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    return IntersectAnswer(GetFactory(), result);
  } catch (ZYLErrorException& caught) {
    IntersectFail(result, &caught);
    throw;
  } catch (...) {
    IntersectFail(result, nullptr);
    throw;
  }
}

// -------------------------------------------------- lying edges of a wire

ZYLTopLyingOnDiagnostic ZYLTopologicalOperator::DuplicateLyingEdges(
    ZYLWire* wire, ZYLShell* shell, ZYLListPtrZYLEdge* edges, ZYLListPtrZYLCell* lyingEdges,
    ZYLListPtrZYLCell* duplicates, ZYLListPtrZYLCell* faces, ZYLRawColldouble* parameters) {
  try {
    // 1. Every list is needed too: the answers go there.
    ZYLCXDomain* wireDomain = IntersectDomainImpl(wire);
    ZYLCXWire* wireImpl = wireDomain ? wireDomain->CastToWire() : nullptr;
    ZYLCXDomain* shellDomain = IntersectDomainImpl(shell);
    ZYLCXShell* shellImpl = shellDomain ? shellDomain->CastToShell() : nullptr;
    if (!wireImpl || !shellImpl) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    if (!edges || !lyingEdges || !duplicates || !faces || !parameters) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    // 2.
    ZYLCXBody* creation = IntersectBodyImpl(GetCreationBody());
    if (!creation) IntersectRaise(ZYLSubdErrAbort, __LINE__);
    GetParameters()->SetActiveBody(creation);
    GetParameters()->SetSubdSession(ZYLSubdTrue);
    GetParameters()->SetJournal(GetJournal());
    // 3.
    ZYLSubdArrayCXEdgeP notLying(IntersectLyingSlots);
    ZYLSubdArrayCXEdgeP lying(IntersectLyingSlots);
    ZYLSubdArrayCXEdgeP copies(IntersectLyingSlots);
    ZYLSubdArrayCXFaceP carriers(IntersectLyingSlots);
    const ZYLTopLyingOnDiagnostic diagnostic =
        wireImpl->DuplicateLyingEdges(shellImpl, &notLying, &lying, &copies, &carriers);
    // 4. The answers are read in full before the caller's lists grow.
    if (copies.GetCount() != lying.GetCount() || carriers.GetCount() != lying.GetCount())
      IntersectRaise(ZYLSubdErrAbort, __LINE__);
    // Buffers between the engine's arrays and the caller's lists. An entry without interface
    // raises while these are being filled, when the caller's lists have not been touched.
    std::vector<ZYLEdge*> free;
    std::vector<ZYLCell*> cells;
    for (int32_t i = 0; i < notLying.GetCount(); ++i) {
      auto* edge = notLying[i] ? dynamic_cast<ZYLEdge*>(notLying[i]->GetCellInterface()) : nullptr;
      if (!edge) IntersectRaise(ZYLSubdErrAbort, __LINE__);
      free.push_back(edge);
    }
    // Stores three cells per lying edge in a fixed order: edge i goes to 3i, its duplicate to 3i+1
    // and its face to 3i+2. Two lying edges give six entries, the second edge using 3, 4 and 5.
    for (int32_t i = 0; i < lying.GetCount(); ++i)
      for (ZYLCXCell* cell : {static_cast<ZYLCXCell*>(lying[i]), static_cast<ZYLCXCell*>(copies[i]),
                              static_cast<ZYLCXCell*>(carriers[i])}) {
        ZYLCell* itf = cell ? cell->GetCellInterface() : nullptr;
        if (!itf) IntersectRaise(ZYLSubdErrAbort, __LINE__);
        cells.push_back(itf);
      }
    for (ZYLEdge* edge : free) edges->Append(edge);
    // Undoes the packing by steps of three; the order must match the filling loop above. The four
    // lists grow by one entry per lying edge, with 0.0 as the parameter, so their new entries
    // correspond by position. Entries the caller already had are kept, since the lists are only
    // appended to.
    for (size_t i = 0; i < cells.size(); i += 3) {
      lyingEdges->Append(cells[i]);
      duplicates->Append(cells[i + 1]);
      faces->Append(cells[i + 2]);
      parameters->Append(0.0);
    }
    // 5.
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    return diagnostic;
  } catch (ZYLErrorException& caught) {
    // 6.
    ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
    ZYLBooleanPrintError(caught);
    throw;
  }
}
