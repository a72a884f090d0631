#!/usr/bin/env python3
"""Reference values of a small intervention-costing calculation, for ic_reference_test.cpp.

One projection of 21 years whose costing years run from year index 3 to 11. Every input differs by year,
level or intervention, so that a value taken from the wrong year, level, set or intervention shows:

- the demography's births, population by single age 0..5 (times a scaler of 1.7) and total population,
  family planning's married women and pregnancies, all growing unevenly; child survival's coverage of
  each intervention by year and its percent of deaths averted by prevention for causes 8, 9, 11 and 12,
  rising unevenly, by a step of its own for each cause, and falling once;
- seventeen interventions in use, one of each target population: pregnancies (2, 11), married women (4, 6;
  5 holds entries but is not in use), their sum (3, with entries of its own that must add nothing),
  married women without a population-in-need factor (family planning, 1), births (24, 26), births without
  a population-in-need factor (35), households (45), ages 0-5 (49, and 67, 70, 72 whose need prevention
  lowers), half of ages 0-1 plus ages 2-5 (51), ages 0-1 (53), none (60);
- each intervention delivered at its own levels, with shares that move between the first and the target
  year also at levels it does not use; costs per case from ingredients (one of them listed twice) or
  entered; staff of default types, of a type the health-system core holds beyond the twelve (20) and of one
  it does not (25), one type listed twice; visits and bed days per case; household sizes given for the
  first and the final costing year (the years between hold values the calculation replaces).

Set 1 of every input with two sets holds other values than set 2, which the calculation uses.

Everything is computed here in double precision from the rules of the calculation: the cost per case made
from the ingredients, the delivery-channel shares, the household sizes and households, the population in
need after prevention (from the first costing year on, which keeps the value entered), the cases covered by
target population with intervention 3 the sum of its methods, the additional cases, the costs at the
levels each intervention uses, staff minutes per case and staff time of the types the core holds, drugs
per case and drugs required from each level's cases, bed days and outpatient visits. Births, the
population sums and family planning's values pass through single precision as the links hand them on.

    python3 ic_reference.py > ic_reference.txt
"""

import struct

YEARS = 21
Y0, Y1 = 3, 11
SHOWN = range(1, Y1 + 3)  # the years whose results are compared: two before the costing years, two after
LEVELS = range(1, 5)


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


def wobble(k):
    """A deterministic uneven factor around 1 (0.8 .. 1.2)."""
    return 1.0 + 0.2 * (((k * 7919) % 101) / 50.0 - 1.0)


# ---- Other modules ----------------------------------------------------------------------------------------
SCALER = 1.7
put('set', 'QM.scaler', (), SCALER)
BIRTHS, POP, TOTAL, MWRA, PREG = {}, {}, {}, {}, {}
for y in range(1, YEARS + 1):
    BIRTHS[y] = 10234.567 * (1 + 0.023 * y) * wobble(y)
    put('set', 'QM.births', (y,), BIRTHS[y])
    for a in range(0, 6):
        POP[a, y] = (9870.25 - 310.5 * a + 17.125 * a * a) * (1 + 0.019 * y) * wobble(10 * a + y)
        put('set', 'QM.pop', (a, y), POP[a, y])
    TOTAL[y] = 412345.5 * (1 + 0.021 * y) * wobble(3 * y)
    put('set', 'QM.totalPop', (y,), TOTAL[y])
    MWRA[y] = f32(61234.5 * (1 + 0.017 * y) * wobble(5 * y))
    put('set', 'VK.mwra', (y,), MWRA[y])
    PREG[y] = f32(12345.25 * (1 + 0.012 * y) * wobble(7 * y))
    put('set', 'VK.preg', (y,), PREG[y])

ACTIVE = [1, 2, 3, 4, 6, 11, 24, 26, 35, 45, 49, 51, 53, 60, 67, 70, 72]
ENTERED = ACTIVE + [5]  # 5 has inputs but is not in use
for n in ACTIVE:
    put('set', 'IV.active', (n,), 1)

COV = {}
for n in ENTERED:
    for y in range(1, YEARS + 1):
        COV[n, y] = 20.0 + (n * 13 + y * 7) % 60 + 0.25 * y
        put('set', 'CS.coverage', (n, y), COV[n, y])
AVERTED = {}
for c in (8, 9, 11, 12):
    for y in range(0, YEARS + 1):
        AVERTED[c, y] = 1.5 * c + (0.5 + 0.25 * c) * y + (3.0 if y == 7 else 0.0) - (4.5 if y == 8 and c == 9 else 0.0)
        put('set', 'CS.averted', (c, y), AVERTED[c, y])

# ---- The health-system core -------------------------------------------------------------------------------
put('set', 'OQ.y0', (), Y0)
put('set', 'OQ.y1', (), Y1)
SIZE = {}
for y in range(1, YEARS + 1):
    SIZE[y] = 5.3 if y == Y0 else 4.6 if y == Y1 else 9.9
    put('set', 'OQ.householdSize', (y,), SIZE[y])
# Staff types held by the core: the twelve defaults and a thirteenth with id 20.
put('set', 'OQ.medStaffID', (13,), 20)
HELD = set(range(1, 13)) | {20}

# Delivery channels (1-4 level 1, 5-8 level 2, 9-10 level 3, 11-12 level 4) of each intervention.
CHANNELS = {1: [2], 2: [1, 6], 3: [5, 9], 4: [6, 9], 5: [5], 6: [5, 11], 11: [2, 7], 24: [6, 10, 12],
            26: [7, 9, 11], 35: [3], 45: [1], 49: [4, 8], 51: [1, 5, 9, 11], 53: [5, 6], 60: [9],
            67: [2, 7], 70: [5, 10], 72: [3, 8, 12]}
LEVEL_OF = {1: 1, 2: 1, 3: 1, 4: 1, 5: 2, 6: 2, 7: 2, 8: 2, 9: 3, 10: 3, 11: 4, 12: 4}
USES = {}
for n, chans in CHANNELS.items():
    for ch in chans:
        put('set', 'OQ.delivChan', (n, ch), 1)
    for l in LEVELS:
        USES[n, l] = any(LEVEL_OF[ch] == l for ch in chans)

# ---- Intervention costing's inputs ------------------------------------------------------------------------
NEED, SHARE_IN, CPC, VISITS, HOSP = {}, {}, {}, {}, {}
for n in ENTERED:
    for y in range(1, YEARS + 1):
        NEED[n, y] = (35.0 + (n * 3) % 40) * (1 + 0.03 * y) * wobble(n + y)
        put('set', 'IC.popInNeed', (2, y, n), NEED[n, y])
        put('set', 'IC.popInNeed', (1, y, n), 99.0)
    for l in LEVELS:
        SHARE_IN[n, 1, l] = float((n * 11 + l * 17) % 50 + 5)
        SHARE_IN[n, 2, l] = float((n * 7 + l * 23) % 50 + 3)
        put('set', 'IC.percDelivAtChanLevel', (n, 1, l), SHARE_IN[n, 1, l])
        put('set', 'IC.percDelivAtChanLevel', (n, 2, l), SHARE_IN[n, 2, l])
        CPC[n, l] = 0.75 * n + 1.5 * l + 0.125
        put('set', 'IC.costPerCase', (n, 2, l), CPC[n, l])
        put('set', 'IC.costPerCase', (n, 1, l), 777.0)
    VISITS[n] = (n % 4) + 1
    HOSP[n] = (n % 3) + (1 if n == 3 else 0)
    put('set', 'IC.visitsPerCase', (n, 2), VISITS[n])
    put('set', 'IC.visitsPerCase', (n, 1), 9)
    put('set', 'IC.hospDaysPerCase', (n, 2), HOSP[n])
    put('set', 'IC.hospDaysPerCase', (n, 1), 9)

UNIT = {}
for g in (3, 17, 42, 88, 101, 150, 185):
    UNIT[g] = 0.0125 * g + 0.37
    put('set', 'IC.unitCost', (2, g), UNIT[g])
    put('set', 'IC.unitCost', (1, g), 55.0)

# Ingredients: (ingredient number, coverage, units per dose, times per day, days per case) per level.
INGR = {
    2: [(17, 80, 1.5, 1, 30), (42, 100, 0.5, 2, 3)],
    3: [(88, 100, 1, 1, 1)],
    4: [(101, 90, 1, 1, 1), (150, 100, 2.5, 1, 1)],
    6: [(101, 60, 2, 2, 2), (3, 100, 1, 1, 1), (101, 50, 1, 3, 2)],  # 101 twice: the later decides per case
    26: [(185, 75, 0.25, 4, 5)],
    53: [(88, 100, 1, 1, 1), (42, 30, 2, 1, 5)],
    67: [(17, 100, 1, 2, 5)],
    5: [(3, 100, 9, 9, 9)],
}
INGR_L = {}
for n, objs in INGR.items():
    for k, (g, cov, num, times, days) in enumerate(objs, start=1):
        put('set', 'IC.ingr.ingrID', (n, k), g)
        for l in LEVELS:
            v = (cov - 5 * (l - 1), num * (1 + 0.5 * (l - 1)), times + (l - 1) // 2, days + l - 1)
            INGR_L[n, k, l] = v
            put('set', 'IC.ingr.coverage', (n, k, 2, l), v[0])
            put('set', 'IC.ingr.number', (n, k, 2, l), v[1])
            put('set', 'IC.ingr.timesPerDay', (n, k, 2, l), v[2])
            put('set', 'IC.ingr.daysPerCase', (n, k, 2, l), v[3])
            put('set', 'IC.ingr.coverage', (n, k, 1, l), 1.0)
            put('set', 'IC.ingr.number', (n, k, 1, l), 1.0)

# Staff: (staff type, percent treated by, minutes, days).
STAFF = {
    2: [(2, 80, 15, 1), (20, 20, 30, 1)],
    3: [(2, 100, 60, 1)],
    4: [(3, 100, 45, 2), (25, 100, 10, 1)],
    26: [(2, 60, 7.5, 3), (4, 40, 20, 2), (2, 50, 10, 1)],  # type 2 twice: the later decides
    45: [(12, 100, 5, 1)],
    70: [(5, 70, 12.5, 3)],
    6: [(6, 100, 20, 1)],
    5: [(2, 100, 99, 9)],
}
for n, objs in STAFF.items():
    for k, (s, perc, minutes, days) in enumerate(objs, start=1):
        put('set', 'IC.staff.staffID', (n, k), s)
        put('set', 'IC.staff.percTreatedBy', (n, k, 2), perc)
        put('set', 'IC.staff.minutes', (n, k, 2), minutes)
        put('set', 'IC.staff.numOfDays', (n, k, 2), days)
        put('set', 'IC.staff.minutes', (n, k, 1), 999.0)

# ---- The calculation --------------------------------------------------------------------------------------
OWN = [n for n in ACTIVE if n != 3]  # intervention 3 is the sum of its methods 4, 5 and 6

# Cost per case from the ingredients, at the levels the intervention uses.
for n in OWN:
    if n in INGR:
        for l in LEVELS:
            if USES[n, l]:
                total = 0.0
                for k, (g, *_rest) in enumerate(INGR[n], start=1):
                    cov, num, times, days = INGR_L[n, k, l]
                    total += cov / 100.0 * num * times * days * UNIT[g]
                CPC[n, l] = total

# Delivery-channel shares.
SHARE = {}
for n in ACTIVE:
    for l in LEVELS:
        a, b = SHARE_IN[n, 1, l] / 100.0, SHARE_IN[n, 2, l] / 100.0
        SHARE[n, l, Y0] = a
        SHARE[n, l, Y1] = b
        step = (b - a) / (Y1 - Y0)
        for y in range(Y0 + 1, Y1):
            SHARE[n, l, y] = SHARE[n, l, y - 1] + step

# Household sizes from the first to the final costing year, and households.
step = (SIZE[Y0] - SIZE[Y1]) / (Y1 - Y0)
for y in range(Y0 + 1, Y1):
    SIZE[y] = SIZE[y - 1] - step
HOUSEHOLDS = {y: TOTAL[y] / SIZE[y] for y in range(Y0, Y1 + 1)}

# The need of 67..72 after prevention, from the first costing year's value on.
CAUSE = {67: 8, 68: 8, 69: 8, 70: 9, 71: 11, 72: 12}
for n in (67, 70, 72):
    c = CAUSE[n]
    for y in range(Y0 + 1, Y1 + 1):
        f = 1.0 - (AVERTED[c, y] - AVERTED[c, y - 1]) / 100.0
        NEED[n, y] = NEED[n, y - 1] * f


def pop_ages(y, a1, a2):
    s = 0.0
    for a in range(a1, a2 + 1):
        s += POP[a, y]
    return f32(s * SCALER)


def target(n, y):
    if n in (2, 11, 12, 14, 15, 16, 17, 20, 21):
        return PREG[y]
    if n in (1, 4, 5, 6):
        return MWRA[y]
    if n in (24, 26, 27, 28, 29, 30, 32, 34, 35, 36, 37, 39, 40, 42, 43, 62, 63, 64, 65):
        return f32(BIRTHS[y])
    if n in (53, 54, 55, 56, 57, 58, 59, 73):
        return pop_ages(y, 0, 1)
    if n in (45, 46, 47, 48):
        return HOUSEHOLDS[y]
    if n in (51, 52):
        return 0.5 * pop_ages(y, 0, 1) + pop_ages(y, 2, 5)
    if n in (49, 50, 67, 68, 69, 70, 71, 72):
        return pop_ages(y, 0, 5)
    return None


COSTING = range(Y0, Y1 + 1)
CASES, ADD, BYLEVEL, ADDLEVEL, COST, ADDCOST, VIS, BED = {}, {}, {}, {}, {}, {}, {}, {}
for n in OWN:
    for y in COSTING:
        t = target(n, y)
        if t is None:
            CASES[n, y] = 0.0
        elif n in (1, 35):
            CASES[n, y] = t * (COV[n, y] / 100.0)
        else:
            CASES[n, y] = NEED[n, y] / 100.0 * t * (COV[n, y] / 100.0)
for y in COSTING:
    CASES[3, y] = sum(CASES.get((m, y), 0.0) for m in (4, 5, 6))
for n in ACTIVE:
    for y in COSTING:
        ADD[n, y] = CASES[n, y] - CASES[n, Y0]
for n in OWN:
    for y in COSTING:
        for l in LEVELS:
            BYLEVEL[n, l, y] = CASES[n, y] * SHARE[n, l, y]
            ADDLEVEL[n, l, y] = ADD[n, y] * SHARE[n, l, y]
            used = USES[n, l]
            COST[n, l, y] = CPC[n, l] * BYLEVEL[n, l, y] if used else 0.0
            ADDCOST[n, l, y] = CPC[n, l] * ADDLEVEL[n, l, y] if used else 0.0
            VIS[n, l, y] = VISITS[n] * BYLEVEL[n, l, y] if used else 0.0
        BED[n, y] = HOSP[n] * CASES[n, y]
for y in COSTING:
    for arr in (BYLEVEL, ADDLEVEL, COST, ADDCOST, VIS):
        for l in LEVELS:
            arr[3, l, y] = sum(arr.get((m, l, y), 0.0) for m in (4, 5, 6))
    BED[3, y] = sum(BED.get((m, y), 0.0) for m in (4, 5, 6))

# Staff time of the types the core holds.
MINUTES = {}
for n in OWN:
    for s, perc, minutes, days in STAFF.get(n, []):
        MINUTES[s, n] = perc / 100.0 * minutes * days
STAFFTIME = {}
for s in range(1, 31):
    for y in COSTING:
        STAFFTIME[s, y] = 0.0
    if s not in HELD:
        continue
    for n in OWN:
        if (s, n) in MINUTES:
            for y in COSTING:
                STAFFTIME[s, y] += MINUTES[s, n] * CASES[n, y]

# Drugs per case (the later object of an ingredient decides) and drugs required from each level's cases.
DRUGS = {}
for n in OWN:
    if n not in INGR:
        continue
    per_case = {}
    for k, (g, *_rest) in enumerate(INGR[n], start=1):
        for l in LEVELS:
            if USES[n, l]:
                cov, num, times, days = INGR_L[n, k, l]
                per_case[g, l] = cov / 100.0 * num * times * days
    for (g, l), v in per_case.items():
        for y in COSTING:
            DRUGS[g, l, y] = DRUGS.get((g, l, y), 0.0) + v * BYLEVEL[n, l, y]

# ---- Expected results -------------------------------------------------------------------------------------
for n in ENTERED:
    for y in SHOWN:
        costing = n in ACTIVE and Y0 <= y <= Y1
        for l in LEVELS:
            put('expect', 'IC.numCasesCovered', (n, l, y), BYLEVEL[n, l, y] if costing else 0.0)
            put('expect', 'IC.addNumCasesCovered', (n, l, y), ADDLEVEL[n, l, y] if costing else 0.0)
            put('expect', 'IC.drugSupplyCosts', (n, l, y), COST[n, l, y] if costing else 0.0)
            put('expect', 'IC.addDrugSupplyCosts', (n, l, y), ADDCOST[n, l, y] if costing else 0.0)
            put('expect', 'IC.totOutpatientVisits', (n, l, y), VIS[n, l, y] if costing else 0.0)
        put('expect', 'IC.totHospitalBedDays', (n, y), BED[n, y] if costing else 0.0)
for s in range(1, 31):
    for y in SHOWN:
        put('expect', 'IC.totStaffTimeReq', (s, y), STAFFTIME[s, y] if Y0 <= y <= Y1 else 0.0)
for g in sorted(UNIT):
    for l in LEVELS:
        for y in SHOWN:
            put('expect', 'IC.totDrugsReq', (g, l, y), DRUGS.get((g, l, y), 0.0) if Y0 <= y <= Y1 else 0.0)
for n in OWN:
    for l in LEVELS:
        if n in INGR and USES[n, l]:
            put('expect', 'IC.costPerCase', (n, 2, l), CPC[n, l])
for n in (67, 70, 72):
    for y in range(1, Y1 + 1):
        put('expect', 'IC.popInNeed', (2, y, n), NEED[n, y])
for y in COSTING:
    put('expect', 'OQ.householdSize', (y,), SIZE[y])

print('# Generated by ic_reference.py; do not edit.')
print('\n'.join(out))
