#!/usr/bin/env python3
"""Reference values of two small infrastructure calculations, for is_reference_test.cpp.

Four facility types over a population that changes every year, with construction, rehabilitation in three
categories, construction, equipment and rehabilitation costs and operating costs that differ by facility type
and year. The two runs take the paths the options choose:

    1  the analysis from year index 3 to 9; the population-ratio method: type 1 has its construction entered,
       type 2 none entered and a desired ratio above today's facilities (built up to it by the default
       spread), type 3 none entered and no ratio, type 4 none entered and a ratio below today's facilities;
    2  the analysis from year index 1 to 12; the district method: the district-based scale-up of every type
       is built, whatever the population-ratio sheet holds (type 1's entered construction and the desired
       ratios build nothing);
    3  the analysis from year index 2 to 10; the existing-plans method with planned totals: each year builds
       what the plan adds to the facilities standing, nothing when the plan lies below them (nothing is
       closed).

Everything is computed here from the rules of the calculation: the year's total facilities (today's in the
base year, then last year's plus those built), new construction as the difference of the totals, the
facilities rehabilitated and their costs by category, construction and equipment costs per new facility,
and the operating cost of the year's facilities at the percent of the construction cost. The default spread
takes the whole number of facilities nearest the final year's population over the desired ratio, less
today's, and spreads it in whole numbers along the straight line over the years after the base (column k the
whole number nearest gap x k / years less that of column k - 1; halves to the even one). The display values
are the results as 4-byte floats.

    python3 is_reference.py 1 > is_reference_1.txt
    python3 is_reference.py 2 > is_reference_2.txt
    python3 is_reference.py 3 > is_reference_3.txt
"""

import struct
import sys
from fractions import Fraction as Fr

VARIANT = int(sys.argv[1]) if len(sys.argv) > 1 else 1
F, L = {1: (3, 9), 2: (1, 12), 3: (2, 10)}[VARIANT]
METHOD = VARIANT
N = 4
TYPES = range(1, N + 1)
SHOWN = range(1, L + 2)  # one year beyond the analysis must stay 0

POP = {t: 4_812_337 + 131_071 * t + (t * t * 7919) % 50_021 for t in range(1, 22)}
NUM = [23, 140, 61, 880]
RATIO = [0, 29_000, 0, 9_000]  # persons per facility; type 4's target is below today's 880
BUILT1 = {t: (t * 5 + 3) % 7 for t in range(1, 22)}  # type 1's entered construction


def scale_up_distr(n, t):  # the district-based scale-up
    return (n * 7 + t * 3) % 5 + (n == 2) * 4


def planned(n, t):  # the planned totals: rising, with dips below what stands for types 2 and 4
    return NUM[n - 1] + (t - F) * (n + 1) - (t % 3 == 0) * (12 if n in (2, 4) else 0)
COST = [[250_000, 40_000], [61_500, 9_250], [12_000, 0], [3_300, 1_175]]
OP_PERC = [8, 12, 0, 15]
REHAB_COST = [[30_000, 12_500, 4_000], [7_100, 2_900, 0], [1_500, 750, 330], [0, 260, 115]]


def sched(n, c, t):
    return (n * 3 + c * 5 + t * 2) % 6 if (n + c) % 4 else 0


def nearest(x):
    x = Fr(x)
    fl = x.numerator // x.denominator
    frac = x - fl
    return fl + 1 if frac > Fr(1, 2) or (frac == Fr(1, 2) and fl % 2 == 1) else fl


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def spread(gap, cols):
    whole = nearest(gap)
    out, before = [], 0
    for k in range(1, cols + 1):
        up_to = whole if k == cols else nearest(Fr(whole * k, cols))
        out.append(up_to - before)
        before = up_to
    return out


out = []


def put(kind, name, *idx_value):
    *idx, value = idx_value
    v = float(value)
    text = repr(int(v)) if v == int(v) else repr(v)
    out.append(" ".join([kind, name] + [str(i) for i in idx] + [text]))


# ---- inputs
for name, value in (("NumFacilityTypes", N), ("FirstYrOXAIndex", F), ("FinalYrHealthSysIndex", L),
                    ("facilityMethod", METHOD), ("existPlanType", 1)):
    put("set", name, value)
for t, v in POP.items():
    put("set", "Pop", t, v)
for n in TYPES:
    i = n - 1
    put("set", "numFacilCountry", n, NUM[i])
    put("set", "desFacPopRatCountry", n, RATIO[i])
    put("set", "opCostPerc", n, OP_PERC[i])
    for k in (1, 2):
        put("set", "constructEquipCost", n, k, COST[i][k - 1])
    for c in (1, 2, 3):
        put("set", "rehabCost", n, c, REHAB_COST[i][c - 1])
        for t in range(F + 1, L + 1):
            put("set", "rehabSchedule", n, c, t, sched(n, c, t))
    for t in range(F + 1, L + 1):
        if n == 1:
            put("set", "facilBuiltPerYrCountry", n, t, BUILT1[t])
        put("set", "facilScaleUpDistr", n, t, scale_up_distr(n, t))
        put("set", "numFacilExPlans", n, t, planned(n, t))

# ---- the calculation
built = {}
for n in TYPES:
    i = n - 1
    if METHOD == 2:
        row = [scale_up_distr(n, t) for t in range(F + 1, L + 1)]
    elif METHOD == 3:
        row, standing = [], NUM[i]
        for t in range(F + 1, L + 1):
            row.append(max(0, planned(n, t) - standing))
            standing += row[-1]
    elif n == 1:
        row = [BUILT1[t] for t in range(F + 1, L + 1)]
    else:
        row = [0] * (L - F)
        if METHOD == 1 and RATIO[i] != 0:
            gap = nearest(Fr(POP[L]) / RATIO[i]) - NUM[i]
            if gap > 0:
                row = spread(gap, L - F)
    for t in range(F + 1, L + 1):
        built[(n, t)] = row[t - F - 1]

res = {name: {} for name in ("tot", "new", "rehab", "ccost", "ecost", "rcost", "op")}
for n in TYPES:
    i = n - 1
    unit = 0.0 if OP_PERC[i] == 0 else COST[i][0] * OP_PERC[i] / 100.0
    for t in range(F, L + 1):
        tot = NUM[i] if t == F else res["tot"][(n, t - 1)] + built[(n, t)]
        res["tot"][(n, t)] = tot
        res["op"][(n, t)] = tot * unit
        if t == F:
            continue
        new = tot - res["tot"][(n, t - 1)]
        res["new"][(n, t)] = new
        res["rehab"][(n, t)] = sum(sched(n, c, t) for c in (1, 2, 3))
        res["ccost"][(n, t)] = COST[i][0] * new
        res["ecost"][(n, t)] = COST[i][1] * new
        res["rcost"][(n, t)] = sum(REHAB_COST[i][c - 1] * sched(n, c, t) for c in (1, 2, 3))

FIELDS = (("totNumFacilCountry", "tot", 1), ("newFacilConstruct", "new", 2), ("numFacilRehab", "rehab", 3),
          ("newFacilConstructCost", "ccost", 4), ("newFacilEquipCost", "ecost", 5),
          ("currentFacilRehabCost", "rcost", 6), ("totFacilOpCost", "op", 7))
for name, key, ind in FIELDS:
    for n in TYPES:
        for t in SHOWN:
            v = res[key].get((n, t), 0)
            put("expect", name, t, n, v)
            put("expect", "Display", ind, n, t, f32(v))

print(f"# infrastructure reference, variant {VARIANT}: python3 is_reference.py {VARIANT}")
print("\n".join(out))
