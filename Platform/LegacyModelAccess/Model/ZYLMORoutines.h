// The routines of the entity-model store: models read, written, found and
// deleted; types, set walks, values and the record chain of entities.
//
// Models are named by their address (a model number, pointer-sized); a
// number that is no loaded model is refused (or, where stated, replaced by
// the current model). Record numbers are those of ZYLMOEntity::GetJele.
// Routines without a model argument work on the current model.
//
// Record chain: the records of a model in creation order (the top entity's
// record first). A record is the record number + 1 (0: none): giucnz gives
// an entity's record, lecisu the next record (0 at the end), giurec the
// record number of a record, inuver the coded number of the record's entity.
//
// Failures: every routine answers an error (ZYLMOTypes.h) or a result that
// says so; none throws, none ends the process. gimread and gimwrite give
// ZYLMOErrStorage (286) when no persistence plug-in is installed.
#ifndef ZYLMORoutines_h
#define ZYLMORoutines_h

#include "ZYLMOTypes.h"

#include <cstdint>

class ZYLMOEntity;
class ZYLMOModel;

// Models ---------------------------------------------------------------------
// The current model, or null.
ZYLMOModel* gimcur();
// Reads the model stored under `iName` through the plug-in, makes it current
// and gives its top entity (null on failure); records `iName` as its origin.
void gimread(const char* iName, ZYLMOEntity*& oEntity, int& oError);
// Writes `iModel` under `iName` through the plug-in (formats 60, 2, 2).
void gimwrite(const char* iName, ZYLMOModel* iModel, int& oError);
// The top entity of the first loaded model (load order) whose origin is
// `iOrigin` (gimread and a successful gimwrite record the name as origin): 0
// when found, 1 (entity null) otherwise.
int gimsearch(const char* iOrigin, ZYLMOEntity*& oEntity);
// Deletes the model and all its entities (their plugs detached first).
void gimdel(ZYLMOModel* iModel, int& oError);
// Erases entity `iJele` (not 0) and everything under it from the model.
void gieras(ZYLMOModel* iModel, int iJele, int& oError);
// The model's master record in oJele: 0 when it has one, 1 otherwise. ioFlag
// is 0 and left so; ioWork, the caller's work area, is not used.
int gisfws(ZYLMOModel* iModel, int& ioFlag, int& oJele, int* ioWork);

// Swaps the header's 32-bit fields of the current model when iSwap is 1
// (ZYLMOModel::SwapHeaderFields), leaves them with 0; nothing without a
// current model.
void swapHeader(int iSwap);
// The storage unit of the model in millimetres in oUnit: 0, or 1 (oError
// ZYLMOErrInvalid) when the model is no loaded model.
int giruni(ZYLMOModel* iModel, double& oUnit, int& oError);

// Components of elements (the data blocks of the entities of the current
// model). adresc: 0 with the words of component iComponent of element iJele
// and their count; 1 (null, 0) when the element or the component is absent.
// adres1: the same answer, read as "1: the element lacks the component".
int adresc(int iJele, int iComponent, ZYLMOWord*& oWords, int& oCount);
int adres1(int iJele, int iComponent, ZYLMOWord*& oWords, int& oCount);
// Adds component iComponent of iWords words to element iJele, filled from
// the iWords x 8 bytes of iDescriptor (zeros for null); iFlag is 0. 0 with
// the new words, or 1 with oError ZYLMOErrInvalid.
int ajodes(int iJele, int iComponent, int iWords, const void* iDescriptor, int iFlag, ZYLMOWord*& oWords, int& oError);
// Rebuilds the current-context words at ioWords (8 bytes): the context
// element iCuesp and the current model's entity count, as 32-bit integers.
// 0, or 1 when iCuesp is no element of the current model (nothing written).
int recctd(int iFlag, int iCuesp, uint8_t* ioWords);

// Entities of the current model -------------------------------------------------
// The primary and secondary numeric types of entity `iJele`.
void lectyp(int iJele, int& oPrimary, int& oSecondary, int& oError);
// The same for an element: its type and subtype.
void girtps(int iJele, int& oType, int& oSubtype, int& oError);
// The two numbers that describe an entity's type in reports: primary and
// secondary type; 0 or ZYLMOErrInvalid.
int giuuty(int iJele, int& oFirst, int& oSecond);
// Copies the doubles of element `iJele` (its values block, one per word) into
// oValues, at most iCapacity of them; returns the number copied (0 when it
// has none). oError is ZYLMOErrInvalid for an unknown entity or a negative
// capacity.
int gmdrdv(int iJele, double* oValues, int iCapacity, int& oError);

// Set walk: the member of set `iSet` of model `iModelNumber` (the current
// model when that is no loaded model) after member `iPrevious` (0: start).
// At the end oEnd is 1 and oNext is iPrevious (the element it was given).
// oError is ZYLMOErrInvalid when the set is unknown or iPrevious is not one
// of its members.
void gmasel(uintptr_t iModelNumber, int iSet, int iPrevious, int& oNext, int& oEnd, int& oError);

// Record chain of the current model.
int giucnz(int iJele, int& oError);
int lecisu(int iRecord, int& oError);
int giurec(int iRecord, int& oError);
int inuver(int iRecord, int& oError);

#endif
