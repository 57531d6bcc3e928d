// The selection step of a skin relimitation that drops an occurrence of
// the relimited operand.
//
// A modifiable occurrence (made by this boolean) is destroyed and deleted.
// A non-modifiable one (it belongs to an operand) stays; with a journal in
// the subdivision parameters, each face of its class whose two shells are
// absent or federated by the occurrence itself is reported deleted (type
// 26). Another modifiable answer raises ZYLSubdInternalError 0x20006.
#ifndef ZYLSubdSkinRelimit_h
#define ZYLSubdSkinRelimit_h

class ZYLSubdOccurence;

void RemoveOccIfModifiableForSkinRelimit(ZYLSubdOccurence* occurrence);

#endif
