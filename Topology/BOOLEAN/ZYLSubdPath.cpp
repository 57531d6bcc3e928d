// The paths of a face's planar graph.
#include "ZYLSubdPath.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdPathSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdPath";

[[noreturn]] void ZYLSubdPathRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdPathSource, line); }

// The id of the next path; restarted before each face cut.
int32_t ZYLSubdPathNextId = 0;

}  // namespace

ZYLSubdPath::ZYLSubdPath(int32_t capacity) : _bars(capacity), _id(ZYLSubdPathNextId++) {}

ZYLSubdPath::~ZYLSubdPath() { _loop = nullptr; }

void ZYLSubdPath::ResetIds() { ZYLSubdPathNextId = 0; }

ZYLSubdConnector* ZYLSubdPath::AddBar(ZYLSubdBar*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::RemoveBar(ZYLSubdBar*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::InsertBarAt(ZYLSubdBar*, int32_t) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::InsertLoopAt(ZYLSubdConnector*, int32_t, ZYLSubdPath*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::Concat(ZYLSubdPath*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::AddCycleAfter(ZYLSubdBar*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdConnector* ZYLSubdPath::Recount() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::Close() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::Relink() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::Reset() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::RestartAfterSplit(ZYLSubdConnectedBarSet*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBar* ZYLSubdPath::GetLastBar() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdConnector* ZYLSubdPath::GetStartConnector() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdConnector* ZYLSubdPath::GetEndConnector() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::IsAllInternalBoundary() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::IsTwinPair() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::AreAllTwinsVirtual() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::ContainsBar(ZYLSubdBar*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::SharesBar(ZYLSubdPath*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdPath::FindStartIndex(ZYLSubdConnector*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::CountBarsAt(ZYLSubdConnector*, int32_t&) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBar* ZYLSubdPath::GetNextBarOf(ZYLSubdBar*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBar* ZYLSubdPath::GetPreviousBarOf(ZYLSubdBar*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBar* ZYLSubdPath::FindFirstAfter(ZYLSubdBar*, ZYLSubdBar*, ZYLSubdBar*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::JoinsTo(ZYLSubdPath*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::CollectCommonConnectors(ZYLSubdPath*, ZYLSubdArrayConnectorP*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdPath::LocateClosedPart(ZYLSubdBoolean&) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPath* ZYLSubdPath::ExtractFrom(int32_t, ZYLSubdBoolean) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPath* ZYLSubdPath::ExtractClosedPath() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPath* ZYLSubdPath::ExtractLastInternalBars() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPath* ZYLSubdPath::BuildReverse() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPath* ZYLSubdPath::BuildAndReorder(ZYLSubdConnector*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::BuildTwinPath(ZYLSubdBar*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::Invert(ZYLSubdArrayPathP*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::StampPathIds() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::UnmarkPathIds() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::UnsetPositions() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::MarkUsed() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::MarkAsBoundary() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::CreateVirtualTwins() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::RemoveVirtualTwins() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::DestroyBars() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCXLoop* ZYLSubdPath::BuildLoop() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::ExportLoop(ZYLCXLoop*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCXLoop* ZYLSubdPath::GetExistingLoop() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

int64_t ZYLSubdPath::EvaluateComplexity() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdPath::CalculateOrientation(ZYLSubdBoolean) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPosition ZYLSubdPath::CalculatePosition(ZYLSubdBar*, ZYLSubdBoolean) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPosition ZYLSubdPath::ContainsPath(ZYLSubdPath*, ZYLSubdBoolean) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdPath::Contains(ZYLSubdPath*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::ConnectBoundary(ZYLSubdPath*, ZYLSubdPath*, ZYLSubdArrayPathP*, ZYLSubdArrayConnectorP*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::SelectLoop(ZYLSubdArrayPathP*, ZYLSubdArrayPathP*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::ExtractComplement(ZYLSubdArrayPathP*, ZYLSubdPath*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::RemoveBarsOf(ZYLSubdPath*, ZYLSubdBoolean) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::SplitOneBarLoopsAt(ZYLSubdConnector*, ZYLSubdArrayPathP*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::Dump() { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdPath::Visu(const char*) { ZYLSubdPathRaise(ZYLSubdErrToDo, __LINE__); }

