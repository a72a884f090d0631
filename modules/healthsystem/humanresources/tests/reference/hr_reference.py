#!/usr/bin/env python3
"""Reference values of two small human-resources calculations, for hr_reference_test.cpp.

Three staff types, two facility types, the health-system analysis from year index 2 (its base year) to 7,
a population that changes every year, attrition, salaries, the three attrition-reducing measures, training
and the private sector that differ by staff type, measure and year. Infrastructure is active in both, so the
facility-standards target comes from its facilities. The two runs take the paths the options choose:

    1  the whole country; population norms; in-service training as a percent of salary; measures 1 and 3
       given as amounts (measure 3 on top of measure 2's percent-adjusted salary), measure 2 as a percent;
       the target follows infrastructure's total facilities of each year;
    2  three regions (all counted, one not selected); facility standards; in-service training by training
       type; measure 1 as a percent, measures 2 and 3 as amounts; the regional targets follow the regions'
       current facilities, the country's the country's current facilities.

Everything is computed here with exact fractions from the rules of the calculation: the additional staff of
the scale-up paths and the same adjusted by last year's staff times the attrition, the facility-standards path
in equal steps from today's staff to the final year's target (the whole number nearest the straight line),
the staffing levels at the current and the target attrition, the salaries and the salaries after the
measures, totals in thousands, the staff added after each measure, training costs, the private sector growing
with the population and the income elasticity, and the compensation. Whole numbers are the nearest integer,
halves to the even one; the script stops if a value to round lies so near a half (1e-18 relative) that the
program's extended precision and these fractions could round apart.

    python3 hr_reference.py 1 > hr_reference_1.txt
    python3 hr_reference.py 2 > hr_reference_2.txt
"""

import sys
from fractions import Fraction as Fr

VARIANT = int(sys.argv[1]) if len(sys.argv) > 1 else 1
BY_COUNTRY = VARIANT == 1
POP_NORMS = VARIANT == 1
TRAIN_BY_PERC = VARIANT == 1
USING_ABS = {1: True, 2: False, 3: True} if VARIANT == 1 else {1: False, 2: True, 3: True}

N, R, F = 3, 3, 2
T0, TF = 2, 7
LATER = range(T0 + 1, TF + 1)
STAFF = range(1, N + 1)
REGIONS = range(1, R + 1)
MEASURES = (1, 2, 3)
YEARS_SHOWN = range(1, TF + 2)  # one year beyond the analysis: it must stay 0

POP = {1: 9_874_311, 2: 10_120_457, 3: 10_391_802, 4: 10_648_233, 5: 10_897_561, 6: 11_183_019, 7: 11_429_774}

ANN_SALARY = [4800, 7300, 12100]
ANN_BENEFITS = [610, 930, 1770]
REAL_INCR = [3, 5, 2]
BEN_ADJ = [4, 1, 6]
ATTR = [7, 11, 4]
NUM_COUNTRY = [1234, 587, 96]
NUM_REGION = [[411, 530, 287], [198, 240, 152], [31, 44, 19]]
PER_FACILITY = [[3, 7], [1, 4], [0, 2]]
TRAIN_PERC = [3, 6, 9]
DEPLOY = [300, 0, 450]
PERC_DEPLOY = [35, 0, 12]
PAY = [250, 180, 0]
PERC_PAY = [20, 45, 0]
ADD_AMNT = [[400, 0, 250], [350, 120, 0], [0, 610, 275]]
PERC_SAL = [[12.5, 7.25, 3.75], [5.5, 9.0, 2.25], [0.0, 4.5, 8.75]]
PERC_RECV = [[60.0, 45.5, 80.0], [33.0, 70.25, 12.5], [100.0, 0.0, 55.5]]
TARG_ATTR = [[6.3, 5.1, 4.9], [9.2, 8.4, 7.7], [3.6, 3.3, 2.9]]
# Scale-up paths of the population norms, year index 1..7; the base year's value is not today's staff.
SCALE = [[1200, 1240, 1310, 1295, 1388, 1467, 1530], [560, 590, 604, 651, 649, 702, 744],
         [90, 101, 99, 113, 127, 126, 140]]
SCALE_R = {(r, n): [v + 37 * r - 11 * n * r + (t * r * 7) % 13 for t, v in enumerate(SCALE[n - 1])]
           for r in REGIONS for n in STAFF}
ELASTICITY = {1: 0.0, 2: 1.5, 3: 2.25, 4: -0.75, 5: 3.5, 6: 0.5, 7: 1.25}
GROWTH = {1: 0.0, 2: 4.5, 3: 5.25, 4: -1.5, 5: 6.0, 6: 3.75, 7: 2.5}
COST_PER_TRAINED = [1200, 850, 0, 4300, 95, 610, 2750, 0, 330, 1425, 78, 9900]
NUM_TO_TRAIN = {(k, t): (k * 37 + t * 11) % 29 + (k % 3) for k in range(1, 13) for t in range(1, 8)}
# Infrastructure: two facility types, today's facilities, facilities built in years 3..7, by region.
IS_NUM = [57, 412]
IS_BUILT = {1: [0, 0, 3, 1, 4, 0, 2], 2: [0, 0, 21, 17, 0, 33, 26]}
IS_REGION = [[18, 25, 14], [133, 171, 108]]


def nearest(x):
    x = Fr(x)
    fl = x.numerator // x.denominator
    frac = x - fl
    # A value a hair from a half (an input like 7.7 % is not exact in binary) rounds as it lies in the
    # program's extended precision too, unless it lies within that precision's reach.
    if abs(frac - Fr(1, 2)) < max(1, abs(x)) * Fr(1, 10**18) and frac != Fr(1, 2):
        raise SystemExit(f"{float(x)} lies too near a half")
    if frac > Fr(1, 2) or (frac == Fr(1, 2) and fl % 2 == 1):
        return fl + 1
    return fl


def d(x):
    """A double input as the program stores it."""
    return Fr(float(x))


out = []


def put(kind, name, *idx_value):
    *idx, value = idx_value
    v = float(value)
    text = repr(int(v)) if v == int(v) else repr(v)
    out.append(" ".join([kind, name] + [str(i) for i in idx] + [text]))


# ---- inputs
for name, value in (("NumMedStaffTypes", N), ("NumRegions", R), ("NumFacilityTypes", F),
                    ("FirstYrOXAIndex", T0), ("FinalYrHealthSysIndex", TF),
                    ("AnalysisByCountry", 1 if BY_COUNTRY else 0)):
    put("set", name, value)
for r in REGIONS:
    put("set", "RegionSelected", r, 0 if r == 2 else 1)
for t, v in POP.items():
    put("set", "Pop", t, v)
for f in range(1, F + 1):
    put("set", "ISNumFacilCountry", f, IS_NUM[f - 1])
    for t in range(T0 + 1, TF + 1):
        put("set", "ISFacilBuiltPerYrCountry", f, t, IS_BUILT[f][t - 1])
    for r in REGIONS:
        put("set", "ISNumFacilRegion", f, r, IS_REGION[f - 1][r - 1])
put("set", "staffMethod", 1 if POP_NORMS else 2)
put("set", "costInServTrainByPercSal", 1 if TRAIN_BY_PERC else 0)
for m in MEASURES:
    put("set", "usingAbsAmnts", m, 1 if USING_ABS[m] else 0)
for t in range(1, TF + 1):
    put("set", "incomeElasticity", t, ELASTICITY[t])
    put("set", "economicGrowth", t, GROWTH[t])
for k in range(1, 13):
    put("set", "costPerStaffTrained", k, COST_PER_TRAINED[k - 1])
    for t in range(1, TF + 1):
        put("set", "numStaffToBeTrained", k, t, NUM_TO_TRAIN[(k, t)])
for n in STAFF:
    i = n - 1
    for name, arr in (("annSalary", ANN_SALARY), ("annBenefits", ANN_BENEFITS), ("annRealSalaryIncr", REAL_INCR),
                      ("annBenefitsAdjustment", BEN_ADJ), ("currAttrPerYear", ATTR),
                      ("numStaffTypesPerCountry", NUM_COUNTRY), ("trainCostAsPercSalary", TRAIN_PERC),
                      ("deployCashAndNonCashBon", DEPLOY), ("percStaffReceivDeployBon", PERC_DEPLOY),
                      ("payForPerformCashBonus", PAY), ("percStaffReceivPayForPerfBon", PERC_PAY)):
        put("set", name, n, arr[i])
    for r in REGIONS:
        put("set", "numStaffTypesPerRegion", n, r, NUM_REGION[i][r - 1])
    for f in range(1, F + 1):
        put("set", "numStaffTypesPerFacility", n, f, PER_FACILITY[i][f - 1])
    for m in MEASURES:
        put("set", "annAddAmntSalary", n, m, ADD_AMNT[i][m - 1])
        put("set", "percSalaryIncrease", n, m, PERC_SAL[i][m - 1])
        put("set", "percStaffReceivIncrease", n, m, PERC_RECV[i][m - 1])
        put("set", "targAttritionRate", n, m, TARG_ATTR[i][m - 1])
    for t in range(1, TF + 1):
        put("set", "popNormsScaleUpCountry", n, t, SCALE[i][t - 1])
        for r in REGIONS:
            put("set", "popNormsScaleUpRegions", r, n, t, SCALE_R[(r, n)][t - 1])

# ---- the calculation
a = {n: Fr(ATTR[n - 1], 100) for n in STAFF}
scale = {(n, t): SCALE[n - 1][t - 1] for n in STAFF for t in range(1, TF + 1)}
scale_r = {(r, n, t): SCALE_R[(r, n)][t - 1] for r in REGIONS for n in STAFF for t in range(1, TF + 1)}
num_r = {(n, r): NUM_REGION[n - 1][r - 1] for n in STAFF for r in REGIONS}


def c0(n):
    return NUM_COUNTRY[n - 1] if BY_COUNTRY else sum(num_r[(n, r)] for r in REGIONS)


def add_adjust(path, base, n, add_at_t0):
    add, adj = {}, {}
    for t in LATER:
        add[t] = path[t] - path[t - 1]
    adj[T0] = nearest(base * a[n] + (add.get(T0, 0) if add_at_t0 else 0))
    for t in LATER:
        adj[t] = nearest(path[t - 1] * a[n] + add[t])
    return add, adj


pop_add, pop_adj, pop_add_r, pop_adj_r = {}, {}, {}, {}
for n in STAFF:
    pop_add[n], pop_adj[n] = add_adjust({t: scale[(n, t)] for t in range(1, TF + 1)}, NUM_COUNTRY[n - 1], n, False)
    for r in REGIONS:
        pop_add_r[(r, n)], pop_adj_r[(r, n)] = add_adjust(
            {t: scale_r[(r, n, t)] for t in range(1, TF + 1)}, num_r[(n, r)], n, False)

# Infrastructure's totals (its own calculation: today's facilities, then those built year by year).
is_total = {}
for f in range(1, F + 1):
    is_total[(f, T0)] = IS_NUM[f - 1]
    for t in LATER:
        is_total[(f, t)] = is_total[(f, t - 1)] + IS_BUILT[f][t - 1]

# Facility-standards targets of the final year.
target, target_r = {}, {}
for n in STAFF:
    per = PER_FACILITY[n - 1]
    if BY_COUNTRY:
        target[n] = nearest(sum(per[f - 1] * is_total[(f, TF)] for f in range(1, F + 1)))
    else:
        target[n] = nearest(sum(per[f - 1] * IS_NUM[f - 1] for f in range(1, F + 1)))
    for r in REGIONS:
        target_r[(r, n)] = nearest(sum(per[f - 1] * IS_REGION[f - 1][r - 1] for f in range(1, F + 1)))


def straight(base, tgt):
    path = {T0: base}
    for t in LATER:
        path[t] = tgt if t == TF else nearest(base + Fr(tgt - base) * (t - T0) / (TF - T0))
    return path


fac, fac_r = {}, {}
fac_add, fac_adj, fac_add_r, fac_adj_r = {}, {}, {}, {}
for n in STAFF:
    fac[n] = straight(NUM_COUNTRY[n - 1], target[n])
    fac_add[n], fac_adj[n] = add_adjust(fac[n], fac[n][T0], n, True)
    for r in REGIONS:
        fac_r[(r, n)] = straight(num_r[(n, r)], target_r[(r, n)])
        fac_add_r[(r, n)], fac_adj_r[(r, n)] = add_adjust(fac_r[(r, n)], fac_r[(r, n)][T0], n, True)


def chosen(n, t, country, regional):
    """A value of the chosen method: the country's, or the sum over the regions."""
    if BY_COUNTRY:
        return country(n, t)
    return sum(regional(r, n, t) for r in REGIONS)


def S(n, t):
    if POP_NORMS:
        return chosen(n, t, lambda n, t: scale[(n, t)], lambda r, n, t: scale_r[(r, n, t)])
    return chosen(n, t, lambda n, t: fac[n][t], lambda r, n, t: fac_r[(r, n)][t])


def A(n, t):
    if POP_NORMS:
        return chosen(n, t, lambda n, t: pop_add[n].get(t, 0), lambda r, n, t: pop_add_r[(r, n)].get(t, 0))
    return chosen(n, t, lambda n, t: fac_add[n].get(t, 0), lambda r, n, t: fac_add_r[(r, n)].get(t, 0))


def J(n, t):
    if POP_NORMS:
        return chosen(n, t, lambda n, t: pop_adj[n][t], lambda r, n, t: pop_adj_r[(r, n)][t])
    return chosen(n, t, lambda n, t: fac_adj[n][t], lambda r, n, t: fac_adj_r[(r, n)][t])


sal, avg, tot = {}, {}, {}
lev_curr, lev_aft, red, add_aft = {}, {}, {}, {}
train_staff, priv, comp = {}, {}, {}
for n in STAFF:
    i = n - 1
    s = {T0: ANN_SALARY[i] + ANN_BENEFITS[i]}
    for t in LATER:
        s[t] = nearest((Fr(REAL_INCR[i], 100) + 1) * s[t - 1])
    sal[n] = s
    for m in MEASURES:
        av = {T0: s[T0]}
        recv = d(PERC_RECV[i][m - 1]) / 100
        perc = d(PERC_SAL[i][m - 1]) / 100
        for t in LATER:
            if USING_ABS[m]:
                base = avg[(2, n)][t] if m == 3 else s[t]
                av[t] = nearest(base + ADD_AMNT[i][m - 1] * recv)
            else:
                av[t] = nearest(s[t] * perc * recv + s[t])
        avg[(m, n)] = av
        tot[(m, n)] = {t: nearest(Fr(av[t] * S(n, t), 1000)) for t in LATER}
    lc, la = {T0: nearest(c0(n))}, {T0: nearest(c0(n))}
    for t in LATER:
        lc[t] = nearest(lc[t - 1] - lc[t - 1] * a[n])
        la[t] = nearest(la[t - 1] - la[t - 1] * d(TARG_ATTR[i][2]) / 100)
    lev_curr[n], lev_aft[n] = lc, la
    red[n] = {t: lc[t] - la[t] for t in LATER}
    for m in MEASURES:
        add_aft[(m, n)] = {t: nearest(d(TARG_ATTR[i][m - 1]) / 100 * S(n, t - 1) + A(n, t)) for t in LATER}
    train_staff[n] = {t: nearest(Fr(ANN_SALARY[i] * TRAIN_PERC[i], 100) * S(n, t)) for t in range(T0, TF + 1)} \
        if TRAIN_BY_PERC else {}
    pv = {T0: c0(n)}
    for t in LATER:
        q = Fr(POP[t], POP[t - 1]) - 1
        g = d(GROWTH[t]) / 100
        e = d(ELASTICITY[t]) / 100
        pv[t] = nearest(((g - q) * e + q) * pv[t - 1] + pv[t - 1])
    priv[n] = pv
    cs = {T0: Fr(ANN_SALARY[i])}
    cb = {T0: Fr(nearest(ANN_BENEFITS[i] + Fr(DEPLOY[i] * PERC_DEPLOY[i], 100) + Fr(PAY[i] * PERC_PAY[i], 100)))}
    for t in LATER:
        cs[t] = Fr(nearest((Fr(REAL_INCR[i], 100) + 1) * cs[t - 1]))
        cb[t] = Fr(nearest((Fr(BEN_ADJ[i], 100) + 1) * cb[t - 1]))
    comp[(n, 1)], comp[(n, 2)] = cs, cb

train_types = {}
if not TRAIN_BY_PERC:
    for k in range(1, 13):
        for t in LATER:
            train_types[(k, t)] = NUM_TO_TRAIN[(k, t)] * COST_PER_TRAINED[k - 1]

# ---- the stored results (0 where the calculation writes nothing)
for n in STAFF:
    for t in YEARS_SHOWN:
        later = t in LATER
        put("expect", "currProjSalaries", n, t, sal[n][t] if later else 0)
        put("expect", "popNormsAddHRNeededCountry", n, t, pop_add[n][t] if later else 0)
        put("expect", "popNormsAddHRNeededAdjAttrCountry", n, t, pop_adj[n][t] if later else 0)
        put("expect", "facStndsScaleUpCountry", n, t, fac[n][t] if T0 <= t <= TF else 0)
        put("expect", "facStndsAddHRNeededCountry", n, t, fac_add[n][t] if later else 0)
        put("expect", "facStndsAddHRNeededAdjAttrCountry", n, t, fac_adj[n][t] if later else 0)
        put("expect", "staffLevCurrAttrRates", n, t, lev_curr[n][t] if later else 0)
        put("expect", "staffLevAftMeasures", n, t, lev_aft[n][t] if later else 0)
        put("expect", "redInAddStaffNeeded", n, t, red[n][t] if later else 0)
        put("expect", "totInservTrainCostsStaffVsYrs", n, t, train_staff[n][t] if later and TRAIN_BY_PERC else 0)
        put("expect", "privSectHRHProject", n, t, priv[n][t] if later else 0)
        for m in MEASURES:
            put("expect", "avgSalaryAfterAdjust", m, n, t, avg[(m, n)][t] if later else 0)
            put("expect", "totSalaryAfterAdjust", m, n, t, tot[(m, n)][t] if later else 0)
            put("expect", "addStaffNeededAftMeasure", m, n, t, add_aft[(m, n)][t] if later else 0)
        for r in REGIONS:
            put("expect", "popNormsAddHRNeededRegions", r, n, t, pop_add_r[(r, n)][t] if later else 0)
            put("expect", "popNormsAddHRNeededAdjAttrRegions", r, n, t, pop_adj_r[(r, n)][t] if later else 0)
            put("expect", "facStndsScaleUpRegions", r, n, t, fac_r[(r, n)][t] if T0 <= t <= TF else 0)
            put("expect", "facStndsAddHRNeededRegions", r, n, t, fac_add_r[(r, n)][t] if later else 0)
            put("expect", "facStndsAddHRNeededAdjAttrRegions", r, n, t, fac_adj_r[(r, n)][t] if later else 0)
        for c in (1, 2):
            total = 0
            addit = 0
            if t == T0:
                total = c0(n) * comp[(n, c)][T0]
            elif later:
                total = S(n, t) * comp[(n, c)][t]
                addit = J(n, t) * comp[(n, c)][t]
            put("expect", "totalCompensation", 1, n, c, t, total)
            put("expect", "additCompensation", 1, n, c, t, addit)
for k in range(1, 13):
    for t in YEARS_SHOWN:
        put("expect", "totInservTrainCostsTrainTypesVsYrs", k, t, train_types.get((k, t), 0))

print(f"# human-resources reference, variant {VARIANT}: python3 hr_reference.py {VARIANT}")
print("\n".join(out))
