#pragma once
// Reference fixtures: a text file, written by an independent script kept beside a test, that holds the inputs
// of a small case and the results the script computed for it, one value a line:
//     set <field> <indexes...> <value>     an input (indexes in the order of the field's own array)
//     expect <field> <indexes...> <value>  a result
// Other lines (comments, blank lines) are passed over. A test names the fields of its data object once
// (TReferenceFields), loads the file into the object, runs the calculation and compares value by value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/array.h"

namespace testsupport {

using TRefIndexes = std::vector<int>;

// One field of a data object by the indexes of the reference file.
template <typename D>
struct TRefField {
  std::function<void(D&, const TRefIndexes&, double)> Set;
  std::function<double(D&, const TRefIndexes&)> Get;
};

namespace refdetail {
template <typename T, size_t Rank, size_t... I>
T& CellAt(plat::ArrayN<T, Rank>& a, const TRefIndexes& i, std::index_sequence<I...>) {
  return a(i.at(I)...);
}
template <typename D, typename C, typename Derived, typename T, size_t Rank>
TRefField<D> ArrayField(Derived C::*member, plat::ArrayN<T, Rank>*) {
  return {[member](D& d, const TRefIndexes& i, double v) {
            plat::ArrayN<T, Rank>& a = d.*member;
            CellAt(a, i, std::make_index_sequence<Rank>()) = static_cast<T>(v);
          },
          [member](D& d, const TRefIndexes& i) {
            plat::ArrayN<T, Rank>& a = d.*member;
            return static_cast<double>(CellAt(a, i, std::make_index_sequence<Rank>()));
          }};
}
// The data object: D when given, else the class that declares the member.
template <typename D, typename C>
using Object = std::conditional_t<std::is_void_v<D>, C, D>;
}  // namespace refdetail

// An array member of the data object (a plat::ArrayN or a type derived from one). Name the data object as D
// when the member is declared in a base class of it.
template <typename D = void, typename C, typename Derived>
TRefField<refdetail::Object<D, C>> RefArray(Derived C::*member) {
  return refdetail::ArrayField<refdetail::Object<D, C>>(member, static_cast<Derived*>(nullptr));
}

// A scalar member.
template <typename D = void, typename C, typename T>
TRefField<refdetail::Object<D, C>> RefScalar(T C::*member) {
  using O = refdetail::Object<D, C>;
  return {[member](O& d, const TRefIndexes&, double v) { d.*member = static_cast<T>(v); },
          [member](O& d, const TRefIndexes&) { return static_cast<double>(d.*member); }};
}

// A field reached through functions of its own (a value of another module, a plain array).
template <typename D>
TRefField<D> RefFunctions(std::function<void(const TRefIndexes&, double)> set,
                          std::function<double(const TRefIndexes&)> get) {
  return {[set](D&, const TRefIndexes& i, double v) { set(i, v); },
          [get](D&, const TRefIndexes& i) { return get(i); }};
}

// An input the test only sets (a value of another module, a setting), which reads back as 0.
template <typename D>
TRefField<D> RefInput(std::function<void(const TRefIndexes&, double)> set) {
  return RefFunctions<D>(std::move(set), [](const TRefIndexes&) { return 0.0; });
}

// A result the test only reads (a display's value, a sum made on demand): a "set" line for it does nothing.
template <typename D>
TRefField<D> RefResult(std::function<double(const TRefIndexes&)> get) {
  return RefFunctions<D>([](const TRefIndexes&, double) {}, std::move(get));
}

template <typename D>
using TReferenceFields = std::map<std::string, TRefField<D>>;

struct TRefExpectation {
  std::string field;
  TRefIndexes indexes;
  double value;
};

// Reads the file: every "set" line goes into d at once, in the order of the file; the "expect" lines are
// answered. A field the test does not name fails the test.
template <typename D>
std::vector<TRefExpectation> LoadReference(const std::string& path, const TReferenceFields<D>& fields, D& d) {
  std::vector<TRefExpectation> expected;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    if (kind != "set" && kind != "expect") continue;
    const auto field = fields.find(name);
    if (field == fields.end()) {
      ADD_FAILURE() << "unknown field " << name;
      continue;
    }
    std::vector<double> numbers;
    for (double v; words >> v;) numbers.push_back(v);
    if (numbers.empty()) {
      ADD_FAILURE() << line;
      continue;
    }
    TRefIndexes indexes(numbers.begin(), numbers.end() - 1);
    if (kind == "set")
      field->second.Set(d, indexes, numbers.back());
    else
      expected.push_back({name, indexes, numbers.back()});
  }
  return expected;
}

// Every expected value within relTol of the result (relative to max(1, |expected|)); the first differences
// are reported with their field and indexes. Answers the number of differences.
template <typename D>
int CompareWithReference(const std::vector<TRefExpectation>& expected, const TReferenceFields<D>& fields,
                         D& d, double relTol) {
  int differences = 0;
  for (const TRefExpectation& e : expected) {
    const double actual = fields.at(e.field).Get(d, e.indexes);
    if (std::fabs(actual - e.value) <= relTol * std::max(1.0, std::fabs(e.value))) continue;
    if (++differences <= (std::getenv("REF_ALL") ? 100000 : 25)) {
      std::string at;
      for (int i : e.indexes) at += " " + std::to_string(i);
      ADD_FAILURE() << e.field << at << ": " << actual << " instead of " << e.value;
    }
  }
  return differences;
}

// The folder of a module's reference files in the source tree.
inline std::string ReferenceFile(const std::string& relative) {
  return std::string(HALVORIN_SOURCE_DIR) + "/" + relative;
}

}  // namespace testsupport
