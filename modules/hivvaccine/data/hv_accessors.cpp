#include "modules/hivvaccine/data/hv_accessors.h"

#include "modules/hivvaccine/data/hv_slots.h"

// Every accessor first resolves the slot (range error for p outside 1..10) and then indexes the field's
// checked array, which raises the range error for an index outside its bounds before touching anything.

#define HV_DEF_GET(F, T) \
  T GetHV##F(int p) {    \
    return HVData(p).F;  \
  }
#define HV_DEF_SET(F, T)          \
  void SetHV##F(int p, T value) { \
    HVData(p).F = value;          \
  }
#define HV_DEF_GETSET(F, T) HV_DEF_GET(F, T) HV_DEF_SET(F, T)

#define HV_IDX_1 i1
#define HV_IDX_2 i1, i2
#define HV_IDX_3 i1, i2, i3
#define HV_IDX_4 i1, i2, i3, i4
#define HV_IDX_5 i1, i2, i3, i4, i5
#define HV_DEF_AGET(F, T, N)        \
  T GetHV##F(int p, HV_ARGS_##N) {  \
    return HVData(p).F(HV_IDX_##N); \
  }
#define HV_DEF_ASET(F, T, N)                   \
  void SetHV##F(int p, HV_ARGS_##N, T value) { \
    HVData(p).F(HV_IDX_##N) = value;           \
  }
#define HV_DEF_AGETSET(F, T, N) HV_DEF_AGET(F, T, N) HV_DEF_ASET(F, T, N)

HV_SCALARS_GETSET(HV_DEF_GETSET)
HV_SCALARS_SETONLY(HV_DEF_SET)
HV_ARRAYS_GETSET(HV_DEF_AGETSET)
HV_ARRAYS_SETONLY(HV_DEF_ASET)

void SetHVFileName(int p, const std::string& name) {
  HVData(p).FileName = name;
}

void GetHVEdHVSource(int p, THVStringList& lines) {
  lines = HVData(p).EdHVSource;
}

void SetHVEdHVSource(int p, const THVStringList& lines) {
  HVData(p).EdHVSource = lines;
}
