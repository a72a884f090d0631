/*
 * Defines the getters and setters of the projection fields, most of them by running the header's
 * field lists through the macros below. A name added to a list thus gains its declaration and its
 * definition together. The functions written out by hand serve fields with another element type or
 * a special index rule. Setters write straight into the object of slot p, so a caller that wants
 * DataChanged raised has to set it separately.
 */
#include "modules/familyplanning/data/vk_accessors.h"

#include "modules/familyplanning/data/vk_slots.h"

// Every accessor resolves the slot first (range error for p outside 1..10, error for an empty slot) and
// then indexes the field's checked array, which raises the range error before touching anything.

#define VK_DEF_SCALAR(F, T)       \
  T GetVK##F(int p) {             \
    return VKData(p).F;           \
  }                               \
  void SetVK##F(int p, T value) { \
    VKData(p).F = value;          \
  }
#define VK_DEF_A1(F)                         \
  float GetVK##F(int p, int a) {             \
    return VKData(p).F(a);                   \
  }                                          \
  void SetVK##F(int p, int a, float value) { \
    VKData(p).F(a) = value;                  \
  }
#define VK_DEF_A2(F)                                \
  float GetVK##F(int p, int a, int b) {             \
    return VKData(p).F(a, b);                       \
  }                                                 \
  void SetVK##F(int p, int a, int b, float value) { \
    VKData(p).F(a, b) = value;                      \
  }
// Four families share this shape: method-source-year, age-method-year, age-need-year and
// age-kind-year.
#define VK_DEF_A3(F)                                       \
  float GetVK##F(int p, int a, int b, int c) {             \
    return VKData(p).F(a, b, c);                           \
  }                                                        \
  void SetVK##F(int p, int a, int b, int c, float value) { \
    VKData(p).F(a, b, c) = value;                          \
  }
// The arguments must come in the order of the array's dimensions. All are int, so a swap compiles:
// exchanging method 5 and need 1 in MethodMix raises the range error, but exchanging method 1 and
// need 2 silently reaches another cell.
#define VK_DEF_A4(F)                                              \
  float GetVK##F(int p, int a, int b, int c, int d) {             \
    return VKData(p).F(a, b, c, d);                               \
  }                                                               \
  void SetVK##F(int p, int a, int b, int c, int d, float value) { \
    VKData(p).F(a, b, c, d) = value;                              \
  }
#define VK_DEF_LIST(F)                               \
  void GetVK##F(int p, TVKStringList& lines) {       \
    lines = VKData(p).F;                             \
  }                                                  \
  void SetVK##F(int p, const TVKStringList& lines) { \
    VKData(p).F = lines;                             \
  }

// Each list must be paired with the same number of indices here as in the header, otherwise the
// declared functions are left without a definition.
VK_SCALARS(VK_DEF_SCALAR)
VK_AGE_METHOD_NEED_YEAR(VK_DEF_A4)
VK_METHOD_SOURCE_YEAR(VK_DEF_A3)
VK_AGE_METHOD_YEAR(VK_DEF_A3)
VK_METHOD_YEAR(VK_DEF_A2)
VK_AGE_YEAR(VK_DEF_A2)
VK_AGE_NEED_YEAR(VK_DEF_A3)
VK_NEED_YEAR(VK_DEF_A2)
VK_SOURCE_YEAR(VK_DEF_A2)
VK_YEAR(VK_DEF_A1)
VK_AGE(VK_DEF_A1)
VK_AGE_METHOD_SOURCE_YEAR(VK_DEF_A4)
VK_AGE_KIND_YEAR(VK_DEF_A3)
VK_ITEM_YEAR(VK_DEF_A2)
VK_ITEM(VK_DEF_A1)
VK_LISTS(VK_DEF_LIST)

void SetVKFileName(int p, const std::string& value) {
  VKData(p).FileName = value;
}
void SetVKNeedOption(int p, uint8_t value) {
  VKData(p).NeedOption = value;
}

bool GetVKMethods(int p, int method) {
  return VKData(p).Methods[method] != 0;
}
// Stores exactly 0 or 1, the form the byte array of flags is declared to hold.
void SetVKMethods(int p, int method, bool value) {
  VKData(p).Methods[method] = value ? 1 : 0;
}

std::string GetVKSources(int p, int source) {
  return VKData(p).Sources[source];
}
// Source 0 is accepted too, and writing it replaces the "All" set at creation.
void SetVKSources(int p, int source, const std::string& value) {
  VKData(p).Sources[source] = value;
}

float GetVKECInputs(int p, int item, int year) {
  TVKData& d = VKData(p);
  // -1 has to be caught before ECInputsYears is indexed, as its years start at 1 and the call
  // would raise the range error.
  if (year == -1) return d.ECInputsSingle[item];
  return d.ECInputsYears(item, year);
}
void SetVKECInputs(int p, int item, int year, float value) {
  TVKData& d = VKData(p);
  if (year == -1)
    d.ECInputsSingle[item] = value;
  else
    d.ECInputsYears(item, year) = value;
}

// Reads the same cell as GetVKECInputs(p, 3, year) for years 1..101, but year -1 has no special
// meaning here and is a range error.
float GetVKECIndex(int p, int year) {
  return VKData(p).ECInputsYears(3, year);
}
void SetVKECIndex(int p, int year, float value) {
  VKData(p).ECInputsYears(3, year) = value;
}

double GetVKECOutputs(int p, int year) {
  return VKData(p).ECOutputs[year];
}
void SetVKECOutputs(int p, int year, double value) {
  VKData(p).ECOutputs[year] = value;
}
