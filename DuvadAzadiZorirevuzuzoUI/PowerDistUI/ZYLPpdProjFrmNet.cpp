// The project tab's synchronisation with the suite's ".net" file: reading
// the file into the working lists, the two questions (create what the model
// lacks, unlink and delete what the file no longer names) and the hidden
// import row. The file format and its limits are in the tab's header.
#include "ZYLApplicationFrame.h"
#include "ZYLError.h"
#include "ZYLFileServices.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProjFrm.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdUICallbacks.h"
#include "ZYLPpdUITrace.h"
#include "ZYLToken.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace {
using ZYLPpdProjFrmNetErr = ZYLPowerDistUtilsInputErr;

// These kinds go to DisplayError as its first argument, and they are also the severities paired
// with the error ids for ZYLPpdShowInputError.
constexpr int ZYLPpdProjFrmNetError = 1;
constexpr int ZYLPpdProjFrmNetWarning = 2;
constexpr int ZYLPpdProjFrmNetInformation = 3;
constexpr int ZYLPpdProjFrmNetQuestion = 4;
// The answer that lets a question go ahead; with any other result of DisplayError the prompts
// return before creating or deleting anything.
constexpr int ZYLPpdProjFrmNetYes = 1;
// The fields of a line: the from-node (or node) in characters 1 to 8, the
// to-node in characters 10 to 17.
constexpr size_t ZYLPpdProjFrmNetFieldWidth = 8;
// A zero-based index, so 9 is character 10 and index 8 is the separator. With "N1", seven blanks
// and "N2", the from-node sits at 0 and 1 and the to-node starts at 9.
constexpr size_t ZYLPpdProjFrmNetToStart = 9;
constexpr int ZYLPpdProjFrmNetMaxImportPath = 257;
constexpr const char* ZYLPpdProjFrmNetExtension = ".net";
// The most entries a count line reserves in a list of identifiers read and
// its index (a larger count still reads every line: they then grow).
constexpr int ZYLPpdProjFrmNetMaxReserve = 1 << 18;

// Lets a unique_ptr own the open file, so that it is closed on every way out of the scope. The
// unique_ptr does not call it for a null pointer, so a failed fopen never reaches fclose.
struct ZYLPpdProjFrmNetClose {
  void operator()(std::FILE* iFile) const { std::fclose(iFile); }
};

// True when the path is not empty, its information can be read (result 0) and its mode has the
// regular-file flag; a missing file therefore gives false rather than an error.
bool ZYLPpdProjFrmNetIsFile(const ZYLUnicodeString& iPath) {
  ZYLFileInfo info;
  return !iPath.IsEmpty() && ZYLGetFileInfo(iPath.ConvertToChar(), &info) == 0 && (info._Mode & ZYLFileModeRegular);
}

// The next line without its line feed, at most iLimit characters; the rest
// of a longer line is skipped. False at the end of the file or on an error.
bool ZYLPpdProjFrmNetReadLine(std::FILE* iFile, size_t iLimit, std::string& oLine) {
  oLine.clear();
  int c = std::fgetc(iFile);
  // Only an end met before the first character means that no line is left. A last line without a
  // line feed is still returned, and an empty line gives true with an empty text.
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(iFile))
    if (oLine.size() < iLimit) oLine.push_back(static_cast<char>(c));
  // The file is opened in binary mode, so a line ending in CR LF still carries its CR here; left
  // in, it could become part of an identifier.
  if (!oLine.empty() && oLine.back() == '\r') oLine.pop_back();
  // A read error in the middle of a line also gives false, so the caller drops the partial text
  // instead of taking it as a record.
  return !std::ferror(iFile);
}

// A count line: leading blanks skipped, then a decimal integer; 0 when no
// number can be read or it lies beyond the int range.
int ZYLPpdProjFrmNetCount(const std::string& iLine) {
  const char* begin = iLine.c_str();
  while (*begin == ' ' || *begin == '\t' || *begin == '\v' || *begin == '\f' || *begin == '\r') ++begin;
  // from_chars accepts a minus sign but no plus sign; without this step "+12" would count as 0.
  if (*begin == '+') ++begin;
  long long value = 0;
  const auto [end, error] = std::from_chars(begin, iLine.c_str() + iLine.size(), value);
  // Text after the digits is accepted, so "12 nodes" gives 12. The wider type lets 3000000000 be
  // parsed and then refused as above INT_MAX. A negative count such as -3 is returned as it is,
  // and ReadNetFile then skips the section because its first item, 1, is already above it.
  if (error != std::errc() || end == begin || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

// The first token of a field of the line (empty when the line is shorter).
ZYLUnicodeString ZYLPpdProjFrmNetField(const std::string& iLine, size_t iStart) {
  // substr throws when the start lies beyond the end of the text. A branch line of five characters
  // thus yields an empty to-node, which AddBranchRead turns away.
  if (iStart >= iLine.size()) return ZYLUnicodeString();
  ZYLToken token(ZYLString(iLine.substr(iStart, ZYLPpdProjFrmNetFieldWidth).c_str()));
  return ZYLUnicodeString(token.GetNextToken().CastToCharPtr());
}

// Keeps the first of equal entries (hashed).
void ZYLPpdProjFrmNetRemoveDuplicates(ZYLListValZYLUnicodeString* ioList) {
  if (!ioList) return;
  std::unordered_set<std::string> seen;
  ZYLListValZYLUnicodeString kept;
  // insert reports true only for the first occurrence, so A, B, A becomes A, B with the order
  // kept.
  for (const ZYLUnicodeString& id : *ioList)
    if (seen.insert(id.Std()).second) kept.Append(id);
  *ioList = std::move(kept);
}

// The identifier at a position of a list read (see ZYLPpdIdIndex).
auto ZYLPpdProjFrmNetText(const ZYLListValZYLUnicodeString* iList) {
  // Only the pointer is captured, so the list must still exist when the index calls this.
  // Positions start at 1, as in the list itself.
  return [iList](int iPosition) { return std::string_view((*iList)[iPosition].Std()); };
}

// A null list counts as empty; this is the state after a ".net" file could not be opened.
int ZYLPpdProjFrmNetSize(const std::unique_ptr<ZYLListValZYLUnicodeString>& iList) {
  return iList ? iList->Size() : 0;
}

// Remembers the busy cursor and restores it on every exit.
class ZYLPpdProjFrmNetCursor {
 public:
  // _busy is initialised from _frame, so _frame must stay declared before it. Without an
  // application frame the object does nothing.
  ZYLPpdProjFrmNetCursor() : _frame(ZYLApplicationFrame::GetFrame()), _busy(_frame ? _frame->GetBusyCursor() : 0) {}
  ~ZYLPpdProjFrmNetCursor() {
    if (_frame) _frame->SetBusyCursor(_busy);
  }
  // A copy would restore the cursor a second time, at a moment of its own.
  ZYLPpdProjFrmNetCursor(const ZYLPpdProjFrmNetCursor&) = delete;
  ZYLPpdProjFrmNetCursor& operator=(const ZYLPpdProjFrmNetCursor&) = delete;
  void Busy() {
    if (_frame) _frame->SetBusyCursor(1);
  }

 private:
  ZYLApplicationFrame* _frame;
  int _busy;
};

// Input errors of the synchronisation: 0 as an error, 1 to 3 as warnings.
void ZYLPpdProjFrmNetShow(ZYLError* iError) {
  ZYLPpdShowInputError(iError, {{ZYLPpdProjFrmNetErr::InvalidInput, ZYLPpdProjFrmNetError},
                                {ZYLPpdProjFrmNetErr::UndefinedZYLEDSAPath, ZYLPpdProjFrmNetWarning},
                                {ZYLPpdProjFrmNetErr::UnableToLocateExe, ZYLPpdProjFrmNetWarning},
                                {ZYLPpdProjFrmNetErr::UndefinedJobFile, ZYLPpdProjFrmNetWarning}});
}

// The test relies on the order of the error ids: those from 0 up to UnableToLocateExe are shown to
// the user, and a higher one is thrown on to the caller. An id added above the bound would
// therefore not be shown.
bool ZYLPpdProjFrmNetShown(uint32_t iId) { return iId <= ZYLPpdProjFrmNetErr::UnableToLocateExe; }
}  // namespace

// Derives the file from the master file by swapping the extension: a master file with base name
// PLANT leads to "PLANT.net" in the same directory. Directory and name are joined with nothing
// between them, so the directory from SplitPath has to bring its own trailing separator. If there
// is no such file, a message is shown and the network stays as it is.
void ZYLPpdProjFrm::Synchronize(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : Synchronize\n");
  if (!_project) return;
  ZYLTry {
    const ZYLUnicodeString master = _project->GetMasterFilePath();
    ZYLUnicodeString directory, base;
    SplitPath(master, &directory, &base);
    const ZYLUnicodeString name = base + ZYLPpdProjFrmNetExtension;
    if (!ZYLPpdProjFrmNetIsFile(directory + name))
      DisplayError(ZYLPpdProjFrmNetInformation, Text("PowerDistUI_ProjTab_NETFileNotFound"));
    else
      ImportNETFile(directory + name);
  }
  // ImportNETFile shows its own input errors, so what is handled here comes mainly from finding
  // the master file. An error that ImportNETFile threw on passes through and is thrown on again.
  ZYLCatch(ZYLInputError, e) {
    if (!ZYLPpdProjFrmNetShown(e->GetId())) e->Throw(nullptr, 0);
    ZYLPpdProjFrmNetShow(e);
    e->Flush();
  }
  ZYLEndTry
}

// Checks the path, reads the file into the working lists and then runs the two questions. A
// refused path ends with a message before any list is made. The base name may have 8 characters;
// with 9 it is refused.
void ZYLPpdProjFrm::ImportNETFile(const ZYLUnicodeString& iPath) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdProjFrm : ImportNETFile\n");
  if (iPath.IsEmpty()) return;
  ZYLTry {
    ZYLUnicodeString directory, base;
    const ZYLUnicodeString extension = SplitPath(iPath, &directory, &base);
    if (base.GetLengthInChar() > MaxNetBaseName) {
      DisplayError(ZYLPpdProjFrmNetWarning, Text("PowerDistUI_MaxFileLength"));
    } else if (extension.Compare(ZYLPpdProjFrmNetExtension) == 0) {
      DisplayError(ZYLPpdProjFrmNetWarning, Text("PowerDistUI_ProjTab_IncorrectNETFileExt"));
    } else if (!ZYLPpdProjFrmNetIsFile(directory + base + extension)) {
      DisplayError(ZYLPpdProjFrmNetWarning, Text("PowerDistUI_UnableToFindFile") + base + extension);
    } else {
      // The lists live to the end of this synchronisation, whatever happens.
      struct Lists {
        // Declared before the file and the questions, so its destructor runs after both and the
        // lists stay valid while SynchronizeNdBr uses them.
        ZYLPpdProjFrm* _tab;
        ~Lists() { _tab->ManageLists(ListsDelete); }
      } lists{this};
      {
        // The inner block closes the file before the questions are asked, so it is not held open
        // while a message box waits for its answer.
        const std::unique_ptr<std::FILE, ZYLPpdProjFrmNetClose> file(
            std::fopen((directory + base + extension).ConvertToChar(), "rb"));
        // When the file cannot be opened the lists stay null, which both prompts take as nothing
        // to ask; the panel's update in SynchronizeNdBr still runs.
        if (file) {
          // Must come before the reading, because AddNodeRead and AddBranchRead ignore their input
          // while the lists are null.
          ManageLists(ListsCreate);
          ReadNetFile(file.get());
        }
      }
      SynchronizeNdBr();
    }
  }
  ZYLCatch(ZYLInputError, e) {
    if (!ZYLPpdProjFrmNetShown(e->GetId())) e->Throw(nullptr, 0);
    ZYLPpdProjFrmNetShow(e);
    e->Flush();
  }
  ZYLEndTry
}

// Works as a state machine that handles one line per turn. For the lines "2", "A", "B", "1" and a
// branch line from A to B, the count 2 opens the node section, item goes from 1 to 3 and ends it,
// the count 1 opens the branch section, and the next line leads to Done. A file that ends early
// stops the loop, and the entries read so far stay in the lists.
void ZYLPpdProjFrm::ReadNetFile(std::FILE* iFile) {
  enum class Section { NodeCount, Nodes, BranchCount, Branches, Done };
  Section section = Section::NodeCount;
  int count = 0;
  int item = 0;
  std::string line;
  while (section != Section::Done && ZYLPpdProjFrmNetReadLine(iFile, NetLineCharacters, line)) {
    switch (section) {
      case Section::NodeCount:
        count = ZYLPpdProjFrmNetCount(line);
        if (count > 0) {
          // The count comes from the file before its lines are seen, so it is capped for the
          // index: a count of 300,000 reserves 262,144 entries, and the remaining lines are still
          // read.
          _nodesReadIndex.Reset(static_cast<size_t>(std::min(count, ZYLPpdProjFrmNetMaxReserve)));
          ZYLPpdReserveList(_nodesRead.get(), count, ZYLPpdProjFrmNetMaxReserve);
        }
        item = 1;
        // With a count of 0 or less no node line is expected, and the next line is taken as the
        // branch count.
        section = item <= count ? Section::Nodes : Section::BranchCount;
        break;
      case Section::Nodes:
        AddNodeRead(ZYLPpdProjFrmNetField(line, 0));
        // The line counts even when AddNodeRead ignored it as blank; otherwise the branch count
        // would be looked for one line too late.
        if (++item > count) section = Section::BranchCount;
        break;
      case Section::BranchCount:
        count = ZYLPpdProjFrmNetCount(line);
        if (count > 0) {
          _branchesReadIndex.Reset(static_cast<size_t>(std::min(count, ZYLPpdProjFrmNetMaxReserve)));
          ZYLPpdReserveList(_branchesRead.get(), count, ZYLPpdProjFrmNetMaxReserve);
        }
        item = 1;
        section = item <= count ? Section::Branches : Section::Done;
        break;
      case Section::Branches:
        AddBranchRead(ZYLPpdProjFrmNetField(line, 0), ZYLPpdProjFrmNetField(line, ZYLPpdProjFrmNetToStart));
        if (++item > count) section = Section::Done;
        break;
      // The loop condition keeps this state from getting here; the case completes the switch over
      // the enumeration.
      case Section::Done:
        break;
    }
  }
}

// Files the identifier under those read, and also under the new ones when the panel does not know
// it. Duplicates are appended too, and PromptForNewNdBr detects them by comparing the list's size
// with the index's.
void ZYLPpdProjFrm::AddNodeRead(const ZYLUnicodeString& iId) {
  // A blank line names no node.
  if (!_panel || iId.IsEmpty() || !_nodesRead) return;
  if (_panel->DoesNodeExistAlready(iId) == 0) _newNodes->Append(iId);
  _nodesRead->Append(iId);
  // Must follow the Append: the new entry's position equals the list's size, and the index reads
  // the text at that position through the look-up.
  _nodesReadIndex.Add(_nodesRead->Size(), ZYLPpdProjFrmNetText(_nodesRead.get()));
}

// Builds the branch identifier as "from->to", for example "A->B". The form matters, since
// PromptForDelNdBr compares this text with the panel's own branch identifiers and SplitBranchId
// takes it apart again. "A->B" and "B->A" are two different texts.
void ZYLPpdProjFrm::AddBranchRead(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId) {
  if (!_panel || iFromId.IsEmpty() || iToId.IsEmpty() || !_branchesRead) return;
  const ZYLUnicodeString id = iFromId + "->" + iToId;
  if (_panel->DoesBranchExistAlready(id) == 0) _newBranches->Append(id);
  _branchesRead->Append(id);
  _branchesReadIndex.Add(_branchesRead->Size(), ZYLPpdProjFrmNetText(_branchesRead.get()));
}

void ZYLPpdProjFrm::ManageLists(int iMode) {
  if (iMode != ListsCreate && iMode != ListsDelete) return;
  // The six lists are created and dropped together, which is why a test of _nodesRead is enough
  // before _newNodes is used. The indexes hold positions in the lists read, so they are emptied
  // along with them.
  for (auto* list : {&_newNodes, &_nodesRead, &_nodesToDelete, &_newBranches, &_branchesRead, &_branchesToDelete})
    list->reset();
  _nodesReadIndex.Reset();
  _branchesReadIndex.Reset();
  if (iMode == ListsCreate)
    for (auto* list : {&_newNodes, &_nodesRead, &_nodesToDelete, &_newBranches, &_branchesRead, &_branchesToDelete})
      *list = std::make_unique<ZYLListValZYLUnicodeString>();
}

int ZYLPpdProjFrm::KeepOrDeleteNdBr(const ZYLUnicodeString& iId, const ZYLListValZYLUnicodeString* iList) const {
  if (iId.IsEmpty() || !iList) return 0;
  // The list is recognised by its address: the two lists read have a hashed index, while another
  // list is searched with Locate.
  if (iList == _nodesRead.get()) return _nodesReadIndex.Find(iId.Std(), ZYLPpdProjFrmNetText(iList)) ? 1 : 0;
  if (iList == _branchesRead.get()) return _branchesReadIndex.Find(iId.Std(), ZYLPpdProjFrmNetText(iList)) ? 1 : 0;
  return iList->Locate(iId) ? 1 : 0;
}

// Creation comes before deletion, so the model's lists are fetched after the new entries were
// made; those entries are among the ones read and so are not offered for deletion. The panel is
// updated even when both questions were refused or not asked.
void ZYLPpdProjFrm::SynchronizeNdBr() {
  PromptForNewNdBr();
  PromptForDelNdBr();
  if (_panel) {
    _panel->UpdateModelNodeBranchData();
    _panel->ProcessCSO();
  }
}

void ZYLPpdProjFrm::PromptForNewNdBr() {
  // The new entries are among those read, in the same order: when the file
  // named each identifier once, they hold no duplicate either.
  if (!_nodesRead || static_cast<size_t>(_nodesRead->Size()) != _nodesReadIndex.Size())
    ZYLPpdProjFrmNetRemoveDuplicates(_newNodes.get());
  if (!_branchesRead || static_cast<size_t>(_branchesRead->Size()) != _branchesReadIndex.Size())
    ZYLPpdProjFrmNetRemoveDuplicates(_newBranches.get());
  const int nodes = ZYLPpdProjFrmNetSize(_newNodes);
  const int branches = ZYLPpdProjFrmNetSize(_newBranches);
  if (nodes == 0 && branches == 0) return;
  ZYLUnicodeString message;
  if (_panel) {
    ZYLUnicodeString a, b;
    a.BuildFromNum(nodes);
    b.BuildFromNum(branches);
    message = Text("PowerDistUI_ProjTab_SynchroMainMsg_Add") + "\n" + Text("PowerDistUI_ProjTab_SynchroNewNodesRead") +
              a + "\n" + Text("PowerDistUI_ProjTab_SynchroNewBranchesRead") + b + "\n" +
              Text("PowerDistUI_ProjTab_SynchroImport");
  }
  // Made before the question so that it remembers the cursor as it was; the busy state starts only
  // after a yes and ends on leaving the function, also by an error.
  ZYLPpdProjFrmNetCursor cursor;
  if (DisplayError(ZYLPpdProjFrmNetQuestion, message) != ZYLPpdProjFrmNetYes) return;
  cursor.Busy();
  // Nodes go first, so that the new end nodes of a branch have already been handled when
  // CreateBranch is called.
  for (int i = 1; i <= nodes; ++i) AddToNodeList(AddCreate, (*_newNodes)[i]);
  if (!_panel) return;
  for (int i = 1; i <= branches; ++i) {
    ZYLUnicodeString from, to;
    _panel->SplitBranchId((*_newBranches)[i], from, to);
    AddToBranchList(AddCreate, from, to);
  }
}

// Collects what the model holds and the file did not name, then asks once for both kinds. With
// model nodes A, B, C and a file naming A and C, only B lands in _nodesToDelete and the message
// shows 1.
void ZYLPpdProjFrm::PromptForDelNdBr() {
  // Without the lists of a file read (no panel, or a file that could not be
  // opened) nothing is offered for deletion.
  if (!_panel || !_nodesRead || !_branchesRead) return;
  const ZYLListValZYLUnicodeString* modelNodes = _panel->GetListOfAllNodes();
  const ZYLListValZYLUnicodeString* modelBranches = _panel->GetListOfAllBranches();
  for (int i = 1; modelNodes && i <= modelNodes->Size(); ++i)
    if (!KeepOrDeleteNdBr((*modelNodes)[i], _nodesRead.get())) _nodesToDelete->Append((*modelNodes)[i]);
  for (int i = 1; modelBranches && i <= modelBranches->Size(); ++i)
    if (!KeepOrDeleteNdBr((*modelBranches)[i], _branchesRead.get())) _branchesToDelete->Append((*modelBranches)[i]);
  const int nodes = _nodesToDelete->Size();
  const int branches = _branchesToDelete->Size();
  const int held = (modelNodes ? modelNodes->Size() : 0) + (modelBranches ? modelBranches->Size() : 0);
  if (held == 0 || (nodes == 0 && branches == 0)) return;
  ZYLUnicodeString c, d;
  c.BuildFromNum(nodes);
  d.BuildFromNum(branches);
  const ZYLUnicodeString message = Text("PowerDistUI_ProjTab_SynchroMainMsg_Delete") + "\n" +
                                   Text("PowerDistUI_ProjTab_SynchroNodesDeleted") + c + "\n" +
                                   Text("PowerDistUI_ProjTab_SynchroBranchesDelete") + d + "\n" +
                                   Text("PowerDistUI_ProjTab_SynchroDeleteYesNo");
  ZYLPpdProjFrmNetCursor cursor;
  if (DisplayError(ZYLPpdProjFrmNetQuestion, message) != ZYLPpdProjFrmNetYes) return;
  cursor.Busy();
  // The loops walk the tab's own lists rather than the panel's, so unlinking does not change the
  // list being walked.
  for (int i = 1; i <= nodes; ++i) _panel->UnLinkNode(ZYLPpdPanel::UnlinkAndDelete, (*_nodesToDelete)[i]);
  for (int i = 1; i <= branches; ++i) _panel->UnLinkBranch(ZYLPpdPanel::UnlinkAndDelete, (*_branchesToDelete)[i]);
}

// An error with id 0 or 1 is shown and dealt with here, so the loop in PromptForNewNdBr goes on
// with the next node. A higher id is thrown on and ends that loop.
void ZYLPpdProjFrm::AddToNodeList(int iMode, const ZYLUnicodeString& iId) {
  if (iMode != AddCreate || !_project) return;
  ZYLTry { _project->CreateNode(iId); }
  ZYLCatch(ZYLInternalError, e) {
    if (e->GetId() > 1) e->Throw(nullptr, 0);
    ZYLPpdShowInputError(e, {{0, ZYLPpdProjFrmNetError}, {1, ZYLPpdProjFrmNetError}});
    e->Flush();
  }
  ZYLEndTry
}

// Treats errors as AddToNodeList does: one branch that fails with id 0 or 1 does not stop those
// after it.
void ZYLPpdProjFrm::AddToBranchList(int iMode, const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId) {
  if (iMode != AddCreate || !_project || iFromId.IsEmpty() || iToId.IsEmpty()) return;
  ZYLTry { _project->CreateBranch(iFromId, iToId); }
  ZYLCatch(ZYLInternalError, e) {
    if (e->GetId() > 1) e->Throw(nullptr, 0);
    ZYLPpdShowInputError(e, {{0, ZYLPpdProjFrmNetError}, {1, ZYLPpdProjFrmNetError}});
    e->Flush();
  }
  ZYLEndTry
}

// ---------------------------------------------------------------------------
// The hidden import row.

void ZYLPpdProjFrm::KeyImportFileName(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // An emptied field changes nothing, not even the state of the synchronise button.
  const ZYLUnicodeString text(_netFileEditor->GetText().CastToCharPtr());
  if (!text.IsEmpty()) SetImportFilePath(text);
}

void ZYLPpdProjFrm::SelNetFile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  // A dialog that is still open blocks a second one, whose pointer and subscriptions would
  // overwrite the first one's.
  if (_netFileDialog) return;
  _netFileDialog = new ZYLDlgFile(this, "SelectNetFile", 0);
  _netFileDialog->SetTitle("Select .net file");
  _netFileDialog->SetFilterStrings({ZYLString(".net Files(*.net)"), ZYLString("*.net")});
  _netFileDialog->SetVisibility(ZYLDlgShow);
  // The cookies are kept so that CloseDialog gets the subscriptions that belong to this dialog.
  _netDialogCookies = {AddAnalyseNotificationCB(_netFileDialog, _netFileDialog->GetFileOKNotification(),
                                                ZYLCommandMethodOf(&ZYLPpdProjFrm::FindNetFileOKCB), iData)};
  // A result of 0 is handled like a cancel; the dialog would otherwise stay set and the test at
  // the top would refuse further attempts.
  if (_netFileDialog->Show() == 0) FindNetFileCancelCB(nullptr, nullptr, iData);
}

void ZYLPpdProjFrm::FindNetFileOKCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_netFileDialog) return;
  // The selection is taken over into a string of its own before CloseDialog ends the dialog.
  const ZYLUnicodeString chosen(_netFileDialog->GetSelection().CastToCharPtr());
  if (!chosen.IsEmpty()) SetImportFilePath(chosen);
  CloseDialog(_netFileDialog, _netDialogCookies);
}

void ZYLPpdProjFrm::FindNetFileCancelCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  CloseDialog(_netFileDialog, _netDialogCookies);
}

// Switches the synchronise button off first and on again only once the path has passed its checks,
// so a refusal or an error leaves it off. An empty path, or one above 257 characters, ends that
// way without a message.
void ZYLPpdProjFrm::SetImportFilePath(const ZYLUnicodeString& iPath) {
  ZYLTry {
    _synchronize->SetSensitivity(ZYLDlgInsensitive);
    const int length = iPath.GetLengthInChar();
    if (_project && length >= 1 && length <= ZYLPpdProjFrmNetMaxImportPath) {
      ZYLUnicodeString directory, base;
      const ZYLUnicodeString extension = SplitPath(iPath, &directory, &base);
      if (base.GetLengthInChar() > MaxNetBaseName) {
        DisplayError(ZYLPpdProjFrmNetWarning, "Too many Charactes in Import File Name.\nMax Length: 8 chars");
      } else if (extension.Compare(ZYLPpdProjFrmNetExtension) == 0) {
        DisplayError(ZYLPpdProjFrmNetWarning, "Incorrect File Extension Specified");
        _netFileEditor->SetText("");
      } else if (ZYLPpdProjFrmNetIsFile(directory + base + extension)) {
        _netFileEditor->SetText((directory + base + extension).ConvertToChar());
        _synchronize->SetSensitivity(ZYLDlgSensitive);
      } else {
        DisplayError(ZYLPpdProjFrmNetWarning, ".net File does not exist!!");
        _netFileEditor->SetText("");
      }
    }
  }
  // Unlike the handlers above, this one throws no input error on to the caller, whatever its id.
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowInputError(e, {{ZYLPpdProjFrmNetErr::InvalidInput, ZYLPpdProjFrmNetError},
                             {ZYLPpdProjFrmNetErr::UndefinedZYLEDSAPath, ZYLPpdProjFrmNetWarning},
                             {ZYLPpdProjFrmNetErr::UndefinedJobFile, ZYLPpdProjFrmNetWarning}});
    e->Flush();
  }
  ZYLEndTry
}
