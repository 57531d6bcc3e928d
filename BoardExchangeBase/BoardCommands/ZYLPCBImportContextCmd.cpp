/*
 * Drives a chart from a plane pick through one or two file boxes to a parse, carrying the
 * collected input in a parse context published through the static ZYLPcbParseContext::Ctx.
 * ImportIDFFile makes the context and fills in the products and the plane, OK adds the board file,
 * and OKLIB adds the library file when components call for one. Parse then runs on it and drops it
 * on success. Since others can replace or delete the published context between two user actions,
 * the callbacks after the pick fetch it through LiveContext and do without it when it is null.
 */
#include "ZYLPCBImportContextCmd.h"

#include "ZYLPCBImportContextFiles.h"
#include "ZYLPcbCommandResources.h"
#include "ZYLPcbObjectImpl.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLPCBSaveCatalog.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPcbParseContext.h"

#include <memory>

ZYLImplementClass(ZYLPCBImportContextCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLPCBImplementCommandCreator(ZYLPCBImportContextCmd);

namespace {

constexpr ZYLDlgEngBehavior kPlaneBehaviour = 0x820800;
constexpr int kImportAgentMode = 3;
constexpr const char* kParseError = "ZYLPCBImportContextCmd::OK <->::ZYLPCBImportContextCmd::OK()***ERROR***";

}  // namespace

ZYLPCBImportContextCmd::ZYLPCBImportContextCmd()
    : ZYLStateCommand("ZYLPCBImportContextCmd", 0, ZYLCommandModeExclusive) {
  ZYLPCBCmdTrace(0, "ZYLPCBImportContextCmd::ZYLPCBImportContextCmd");
}

// Reached with the context still held after a cancel, a failed parse or a raised error, so
// DropContext here is the last chance to delete it and publish the displaced one again.
ZYLPCBImportContextCmd::~ZYLPCBImportContextCmd() {
  ZYLPCBCmdTrace(1, "-> ZYLPCBImportContextCmd::~ZYLPCBImportContextCmd");
  for (ZYLDialog* box : {static_cast<ZYLDialog*>(_idfFile), static_cast<ZYLDialog*>(_libFile),
                         static_cast<ZYLDialog*>(_catalogBox)})
    if (box) box->RequestDelayedDestruction();
  _idfFile = nullptr;
  _libFile = nullptr;
  _catalogBox = nullptr;
  // Only the context this command made; another import's stays.
  DropContext();
  for (ZYLCommand** agent : {reinterpret_cast<ZYLCommand**>(&_plane), reinterpret_cast<ZYLCommand**>(&_idfOK),
                             reinterpret_cast<ZYLCommand**>(&_idfClose), reinterpret_cast<ZYLCommand**>(&_libOK),
                             reinterpret_cast<ZYLCommand**>(&_libClose), reinterpret_cast<ZYLCommand**>(&_popup)}) {
    if (*agent) (*agent)->Release();
    *agent = nullptr;
  }
  ZYLPCBCmdTrace(1, "<- ZYLPCBImportContextCmd::~ZYLPCBImportContextCmd");
}

const char* ZYLPCBImportContextCmd::GetResourceFilename(int iLevel) const {
  return ZYLPcbResourceName("ZYLPCBImportContextCmd", ZYLStateCommand::MetaObject(), iLevel);
}

// Compares the pointers without dereferencing _context, which may already have been deleted
// elsewhere. Unlike LiveContext it is const and does not clear the stale members.
ZYLPcbParseContext* ZYLPCBImportContextCmd::GetOwnContext() const {
  return _context && ZYLPcbParseContext::Ctx == _context ? _context : nullptr;
}

ZYLPcbParseContext* ZYLPCBImportContextCmd::LiveContext() {
  // A board document's load and an import window's OK or CANCEL delete
  // whatever context is published: once this command's is no longer
  // published it is gone, and neither it nor the one it displaced is this
  // command's to use, publish or delete any more.
  if (_context && ZYLPcbParseContext::Ctx != _context) {
    _context = nullptr;
    _displaced = nullptr;
  }
  return _context;
}

// Suppose another import's context A is published. The first pick makes B and keeps A as
// displaced; a second pick drops B, which publishes A again, then displaces A once more for a new
// context C. Dropping first keeps B from being recorded as the displaced context.
void ZYLPCBImportContextCmd::NewContext() {
  if (LiveContext()) DropContext();
  if (ZYLPcbParseContext::Ctx) _displaced = ZYLPcbParseContext::Ctx;
  _context = new ZYLPcbParseContext;
  ZYLPcbParseContext::Ctx = _context;
}

// The displaced context, or null, is published before the delete, so Ctx does not point at a
// deleted object. Nothing happens when the command no longer holds a live context, which also
// makes a repeated call harmless.
void ZYLPCBImportContextCmd::DropContext() {
  if (!LiveContext()) return;
  ZYLPcbParseContext::Ctx = _displaced;
  delete _context;
  _context = nullptr;
  _displaced = nullptr;
}

void ZYLPCBImportContextCmd::BuildGraph() {
  ZYLPCBCmdTrace(1, "-> ZYLPCBImportContextCmd::BuildGraph");
  // A transition to the end ends the command.
  SetRepeatMode(0);
  _plane = new ZYLPathElementAgent("Plane", nullptr, kPlaneBehaviour);
  _plane->SetElementType("ZYLPlane");

  _idfFile = new ZYLPCBIdfFile;
  _idfFile->Build();
  _idfFile->SetVisibility(ZYLDlgHide);
  _idfOK = new ZYLDialogAgent("OK", 0, kImportAgentMode);
  _idfOK->AcceptOnNotify(_idfFile, _idfFile->GetFileOKNotification());
  _idfClose = new ZYLDialogAgent("CLOSEorCancel", 0, kImportAgentMode);
  // One agent listens to both CANCEL and the window's close, so a single transition serves the
  // two.
  _idfClose->AcceptOnNotify(_idfFile, ZYLDlgDiaCANCELNotification::ClassName());
  _idfClose->AcceptOnNotify(_idfFile, ZYLDlgWindCloseNotification::ClassName());

  _libFile = new ZYLPCBLibFile;
  _libFile->Build();
  _libFile->SetVisibility(ZYLDlgHide);
  _libOK = new ZYLDialogAgent("OK", 0, kImportAgentMode);
  _libOK->AcceptOnNotify(_libFile, _libFile->GetFileOKNotification());
  _libClose = new ZYLDialogAgent("CLOSEorCancel", 0, kImportAgentMode);
  _libClose->AcceptOnNotify(_libFile, ZYLDlgDiaCANCELNotification::ClassName());
  _libClose->AcceptOnNotify(_libFile, ZYLDlgWindCloseNotification::ClassName());
  _popup = new ZYLDialogAgent("popup", 0, kImportAgentMode);
  // The button exists only once the library box's Build has run, so this must stay after that
  // call.
  ZYLDlgCheckButton* button = _libFile->GetCatalogButton();
  _popup->AcceptOnNotify(button, button->GetChkBModifyNotification());

  ZYLDialogState* plane = GetInitialState("PlaneSelect");
  plane->AddDialogAgent(_plane);
  ZYLDialogState* board = AddDialogState("Selectidf");
  board->AddDialogAgent(_idfOK);
  board->AddDialogAgent(_idfClose);
  ZYLDialogState* library = AddDialogState("Selectlib");
  library->AddDialogAgent(_libOK);
  library->AddDialogAgent(_libClose);
  library->AddDialogAgent(_popup);
  ZYLDialogState* catalog = AddDialogState("Selectcatalogfile");
  // This unnamed state waits for no agent. It only branches on NoComponent, and its two
  // transitions test opposite conditions, so exactly one of them can be taken.
  ZYLDialogState* decision = AddDialogState("");

  // A pick refused by ImportIDFFile keeps the chart in "PlaneSelect": the
  // engine completes every transition it fires, so the action stands in
  // the condition, after the agent's.
  AddTransition(plane, board,
                AndCondition(IsOutputSetCondition(_plane), Condition(&ZYLPCBImportContextCmd::ImportIDFFile)));
  AddTransition(board, nullptr, IsOutputSetCondition(_idfClose), Action(&ZYLPCBImportContextCmd::CLOSE));
  // The action runs before the decision state is evaluated, so _components already reflects the
  // chosen file when NoComponent is asked.
  AddTransition(board, decision, IsOutputSetCondition(_idfOK), Action(&ZYLPCBImportContextCmd::OK));
  AddTransition(decision, nullptr, Condition(&ZYLPCBImportContextCmd::NoComponent),
                Action(&ZYLPCBImportContextCmd::CLOSE));
  AddTransition(decision, library, NotCondition(&ZYLPCBImportContextCmd::NoComponent));
  AddTransition(library, nullptr, IsOutputSetCondition(_libOK), Action(&ZYLPCBImportContextCmd::OKLIB));
  AddTransition(library, nullptr, IsOutputSetCondition(_libClose), Action(&ZYLPCBImportContextCmd::CLOSE));
  AddTransition(library, catalog, IsOutputSetCondition(_popup), Action(&ZYLPCBImportContextCmd::BuildCatalogWindows));
  // Without a condition the chart passes straight on. Since _components is still 1 after the
  // library box was shown, the decision leads back to "Selectlib", where the user can go on
  // choosing the library.
  AddTransition(catalog, decision);
  ZYLPCBCmdTrace(1, "<- ZYLPCBImportContextCmd::BuildGraph");
}

// Used as a transition condition although it has side effects: 1 lets the chart move on to
// "Selectidf", 0 keeps it waiting for another plane. The context is made before the levels are
// checked, so a refused pick leaves one behind, which the next pick or the destructor drops.
ZYLBoolean ZYLPCBImportContextCmd::ImportIDFFile(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBImportContextCmd::ImportIDFFile");
  NewContext();
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  // The walk below moves the path's position, so it is done on a clone of the editor's active
  // path; the holder releases the clone on both returns.
  std::unique_ptr<ZYLPathElement, ZYLPcbReleaser> path(editor ? editor->GetUIActiveObject().Clone() : nullptr);
  ZYLBaseUnknown* father = nullptr;
  ZYLBaseUnknown* grandfather = nullptr;
  if (path) {
    path->InitToLeafElement();
    // The first call yields the leaf and is only tested. The second gives the level above it and
    // the third the one above that, so a path of three levels part, instance, root sets father to
    // the instance and grandfather to the root.
    if (path->NextFatherElement()) {
      father = path->NextFatherElement();
      if (father) grandfather = path->NextFatherElement();
    }
  }
  if (ZYLIProduct_var board(father); board) {
    _context->SetContextBoard(ZYLPcbReferenceOf(board));
    _context->SetPathElementBoard(path.get());
  }
  const ZYLIProduct_var root(grandfather);
  if (!root) {
    ZYLPCBCmdTrace(2, "RootProduct == NULL");
    // Rearms the agent so that the chart waits for a new pick instead of finding the refused one
    // still set.
    _plane->InitializeAcquisition();
    ZYLPCBCmdTrace(1, "<- ZYLPCBImportContextCmd::ImportIDFFile");
    return 0;
  }
  _context->SetRootProduct(ZYLPcbReferenceOf(root));
  _context->SetPathElement(_plane->GetValue());
  // The box was built hidden in BuildGraph and appears only now, once the context has its root
  // product and plane.
  _idfFile->SetVisibility(ZYLDlgShow);
  ZYLPCBCmdTrace(1, "<- ZYLPCBImportContextCmd::ImportIDFFile");
  return 1;
}

// Shared by OK and OKLIB, with iWhere naming the caller in the trace. After a false result or a
// raised error the context is not dropped here; the destructor does that when the command ends.
void ZYLPCBImportContextCmd::Parse(const char* iWhere) {
  ZYLTry {
    ZYLPcbParseContext* context = LiveContext();
    if (context && context->ParseIdfFile()) {
      DropContext();
    } else {
      // The context is fetched again because it may no longer be the published one after the
      // parse; the message is then left empty.
      ZYLPCBCmdTrace(2, std::string(iWhere) + ": Probleme a l'import " + (LiveContext() ? LiveContext()->GetParseError() : ""));
    }
  }
  ZYLCatch(ZYLError, e) {
    ZYLPCBCmdTrace(2, kParseError);
    e->Flush();
  }
  ZYLEndTry;
}

// Either parses at once or, when the file has components, puts the parse off until OKLIB has the
// library file. It returns 1 in both cases, and the chart's next step depends only on _components.
ZYLBoolean ZYLPCBImportContextCmd::OK(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBImportContextCmd::OK");
  _idfFile->SetVisibility(ZYLDlgHide);
  {
    // Scoped to the inner block, so the busy cursor lasts through the component check and a direct
    // parse and ends before the closing trace.
    const ZYLPCBBusyCursor busy;
    const std::string path = _idfFile->GetSelection().CastToCharPtr();
    if (path.find(".idf") == std::string::npos) ZYLPCBCmdTrace(2, "Problems with input file name " + path);
    if (ZYLPcbParseContext* context = LiveContext()) {
      context->Put(path.c_str());
      int components = 0;
      bool raised = false;
      // Checked apart from the parse, with its own catch, so an error while looking for components
      // leads neither to the library box nor to a parse. _components then stays 0 and the decision
      // ends the command.
      ZYLTry { components = IsThereComponent(path.c_str()); }
      ZYLCatch(ZYLError, e) {
        ZYLPCBCmdTrace(2, kParseError);
        e->Flush();
        raised = true;
      }
      ZYLEndTry;
      if (raised) {
        // As after a failed parse.
      } else if (components == 1) {
        // The parse waits for the library file.
        _components = 1;
        _libFile->SetVisibility(ZYLDlgShow);
      } else {
        Parse("ZYLPCBImportContextCmd::OK");
      }
    }
  }
  ZYLPCBCmdTrace(1, "<- ZYLPCBImportContextCmd::OK");
  return 1;
}

ZYLBoolean ZYLPCBImportContextCmd::NoComponent(void*) { return _components == 1 ? 0 : 1; }

// The board file's path is already in the context from OK, so only the library path is added
// before the parse. If the context has gone in the meantime, nothing is parsed and the command
// still ends.
ZYLBoolean ZYLPCBImportContextCmd::OKLIB(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBImportContextCmd::OKLIB");
  _libFile->SetVisibility(ZYLDlgHide);
  {
    const ZYLPCBBusyCursor busy;
    const std::string path = _libFile->GetSelection().CastToCharPtr();
    if (path.find(".lib") == std::string::npos) ZYLPCBCmdTrace(2, "Problems with input file name " + path);
    if (ZYLPcbParseContext* context = LiveContext()) {
      context->PutLib(path.c_str());
      Parse("ZYLPCBImportContextCmd::OKLIB");
    }
  }
  ZYLPCBCmdTrace(1, "<- ZYLPCBImportContextCmd::OKLIB");
  return 1;
}

// Serves the cancel transitions as well as the normal end of an import without components. It
// leaves the context alone, since the destructor drops it if it is still held.
ZYLBoolean ZYLPCBImportContextCmd::CLOSE(void*) {
  ZYLPCBCmdTrace(1, "ZYLPCBImportContextCmd::CLOSE");
  _idfFile->SetVisibility(ZYLDlgHide);
  _libFile->SetVisibility(ZYLDlgHide);
  return 1;
}

// Runs at each change of the check button and passes its state to the context as 0 or 1.
// Unchecking does not close a catalog box that is already open.
ZYLBoolean ZYLPCBImportContextCmd::BuildCatalogWindows(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBImportContextCmd::BuildCatalogWindows");
  ZYLDlgCheckButton* button = _libFile->GetCatalogButton();
  if (button->GetState() == ZYLDlgUncheck) {
    if (ZYLPcbParseContext* context = LiveContext()) context->Usingcatalog(0);
  } else {
    if (ZYLPcbParseContext* context = LiveContext()) context->Usingcatalog(1);
    // A new catalog box; the one opened before goes.
    if (_catalogBox) _catalogBox->RequestDelayedDestruction();
    _catalogBox = new ZYLPCBSaveCatalog;
    _catalogBox->Build();
    _catalogBox->SetVisibility(ZYLDlgShow);
  }
  // The chart comes back to "Selectlib" with this same agent, so it is reset to wait for the next
  // change of the button; a leftover output would fire the transition again.
  _popup->InitializeAcquisition();
  ZYLPCBCmdTrace(1, "<- ZYLPCBImportContextCmd::BuildCatalogWindows");
  return 1;
}
