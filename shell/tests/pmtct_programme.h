#pragma once
// An HIV epidemic entered as incidence and a PMTCT programme for projection 1, every year: what the shell
// tests of PMTCT pages need for numbers other than 0.

#include <utility>

#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/demography/engine/qm_accessors.h"

namespace shelltest {

inline void EnterPMTCTProgramme() {
  SetQMPrevIncID(1, 1);
  for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMIncidenceInput(1, t, t < 10 ? 0.2 * t : 1.5);
  const std::pair<int, float> programme[] = {
      {27, 100}, {28, 95},   {1, 80},  {2, 90},  {3, 70},  {7, 90},   {8, 85},    {9, 90},   {10, 95},
      {11, 20},  {12, 30},   {13, 10}, {29, 10}, {30, 40}, {31, 30},  {32, 2},    {33, 500}, {15, 3},
      {16, 2},   {17, 1.5f}, {18, 6},  {19, 8},  {20, 2},  {21, 150}, {22, 0.8f}, {23, 6},   {24, 0.5f}};
  for (const auto& [v, value] : programme)
    for (int y = 1; y <= GetMTFinalIndex(1); ++y) SetMTSTDInputVar(1, y, v, value);
}

}  // namespace shelltest
