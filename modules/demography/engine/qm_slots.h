#pragma once
// The demography module's table of ten data objects, one per open projection (slot p belongs to
// projection p), with the operations that fill, empty and shift it, the years of a projection and the
// HIV/AIDS input defaults.
//
// Years: a span FinalYear - FirstYear + 1 of at most 101 calendar years is projected year by year
// (FinalIndex = span); a longer span in five-year steps (FinalIndex = (FinalYear - FirstYear) div 5 + 1,
// year index i standing for FirstYear + 5 (i - 1)).

#include <cstdint>
#include <memory>
#include <string>

#include "modules/demography/engine/qm_data.h"

// Every procedure taking p raises plat::ERangeError for p outside 1..10.

void InitQMSlots();             // every slot empty (module initialisation)
void FreeAllQMData();           // every object freed, every slot empty (module finalisation)
bool CreateQMData(int p);       // new object with creation and AIDS defaults; errors of creation pass on
void FreeQMData(int p);         // frees slot p's object, if any
void CloseQMProjection(int p);  // frees slot p and moves the later slots down one
bool QMDataExists(int p);       // slot p holds an object
uint8_t QMCountProjections();   // number of filled slots among 1..10
bool QMAllProjectionsValid();   // every filled slot 1..n has ProjectionValid set (true when none)

// Years and year-dependent defaults of a new projection. Raises plat::ERangeError (changing nothing) when
// the years give a year-index count outside 0..101 or do not fit 32-bit arithmetic.
void SetQMYears(int p, int32_t firstYear, int32_t finalYear, const std::string& fileName);
// New final year of an existing projection: FinalIndex and the single-year/five-year mode follow the span;
// inputs and results keep their values. Same range errors as SetQMYears.
void ChangeQMFinalYear(int p, int32_t finalYear);
// Fills the HIV/AIDS inputs with their defaults.
void SetQMAIDSDefaults(int p);

// The object of slot p, for the module's own calculation and file code. Raises plat::ERangeError for p
// outside 1..10 and plat::EError when the slot is empty. On a thread where a stand-in for p is in place,
// the stand-in.
TQMData& QMData(int p);

// While it lives, QMData(p) on the thread that made it answers `data` in place of the object of slot p
// (slot p must hold one): a calculation on a worker thread works on a copy of a projection's data with the
// same code, and the projection itself is not touched. Nothing else about the slot changes (its valid mark,
// whether it exists). A thread has one stand-in at a time: a later one stands in until it ends.
class TQMDataStandIn {
public:
  TQMDataStandIn(int p, TQMData& data);
  ~TQMDataStandIn();
  TQMDataStandIn(const TQMDataStandIn&) = delete;
  TQMDataStandIn& operator=(const TQMDataStandIn&) = delete;

private:
  int savedSlot_;
  TQMData* savedData_;
};

// ---- Exchanging a slot's object
// ---------------------------------------------------------------------------- Puts `data` (may be empty)
// into slot p and answers the object the slot held (empty when none). Lets the module read a file into a
// fresh object and keep the projection's own object until the read succeeded.
std::unique_ptr<TQMData> ExchangeQMData(int p, std::unique_ptr<TQMData> data);
