#!/usr/bin/env python3
"""Reference values of a small AIDS-impact calculation, for zr_reference_test.cpp.

Nine years (2000-2008), so that the orphan model counts orphans in the years 6 to 9, over a growing epidemic:
women's and men's AIDS deaths and deaths of other causes by five-year group and sex, HIV among women by age
group, fertility by age group, births, survival ratios by single age, sex and year, perinatal transmission and
the children by single age all differ by year, sex and age. The health-sector inputs differ by year, and the
orphans' regional pattern is on (the risk factor of the AIDS orphans is not 1). Everything is computed here in
double precision straight from the rules of the calculation:

- the health-sector, child-health, tuberculosis and young-adult results of every year;
- the orphan model: child survivorship (the demography's single-year survival into each age, the sexes
  weighted by their shares at birth up to age 4 and by the children of the age group from 5 on), parents'
  deaths by single age from the five-year groups (two sweeps, back-extrapolation of deaths of other causes),
  women's fertility by HIV status, the four single-orphan passes with their birth terms, new orphans,
  orphans by age last birthday and totals, the dual-orphan model and the combined totals. In the dual-orphan
  model only a product of the orphan shares of 0 or less is raised to 0.01, in the sixth year as in the later
  ones, and all dual orphans are the sum of those with AIDS as a cause (after their limits) and those of other
  causes, by age and in total.

The new orphans of all kinds (kind 0) add half of the year's AIDS deaths by single age, which the program
splits from the five-year groups with the demography's interpolation; the test checks them against that
split instead of a value here.

    python3 zr_reference.py > zr_reference.txt
"""

import math
import struct

N = 9
YEARS = range(1, N + 1)


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


def setq(field, idx, value, store, key=None):
    value = f32(value)
    store[idx if key is None else key] = value
    put('set', field, idx, value)
    return value


# ---- Demography of the case (accessor order of the indexes) -------------------------------------------------
POP, BIGPOP, HIV, AIDS, AIDSD, DEATHS, ASFR, TFR, HIVTFR, BIRTHS, SBR, SURV, PT, ADULTD = ({} for _ in range(14))
for y in YEARS:
    for s in (1, 2):
        for g in range(1, 18):
            POP[y, s, g] = setq('Pop', (y, 0, s, g), (98000 - 4200 * g + 60 * g * g) * (1 + 0.021 * y) * (1.03 if s == 2 else 1.0), {})
    for g in range(1, 18):
        POP[y, 0, g] = setq('Pop', (y, 0, 0, g), POP[y, 1, g] + POP[y, 2, g], {})
    for a in range(0, 18):
        BIGPOP[y, a] = setq('BigPop', (y, 0, 0, a), (19000 - 260 * a + 3 * a * a) * (1 + 0.02 * y), {})
    epi = 0.015 + 0.011 * y  # prevalence rising with the years
    for g in range(4, 18):
        shape = math.exp(-((g - 6.5) ** 2) / 6.0)
        HIV[y, 2, g] = setq('HIV', (y, 2, g), POP[y, 2, g] * epi * 1.9 * shape, {})
        HIV[y, 1, g] = setq('HIV', (y, 1, g), POP[y, 1, g] * epi * 1.5 * shape, {})
        HIV[y, 0, g] = setq('HIV', (y, 0, g), HIV[y, 1, g] + HIV[y, 2, g], {})
    AIDS[y, 0, 0] = setq('AIDS', (y, 0, 0), 5200 + 1900 * y, {})
    AIDS[y, 0, 1] = setq('AIDS', (y, 0, 1), 610 + 140 * y, {})
    for s in (1, 2):
        for g in range(1, 18):
            AIDSD[y, g, s] = setq('AIDSDeaths', (y, g, s), (12 + 120 * math.exp(-((g - 7.2 + 0.4 * (s == 2)) ** 2) / 5.0)) * (0.4 + 0.25 * y) * (1.1 if s == 1 else 1.0), {})
            DEATHS[y, g, s] = setq('Deaths', (y, g, s), (40 + 4.2 * g * g + 0.6 * y * g) * (1.15 if s == 1 else 1.0), {})
    for g in range(1, 18):
        AIDSD[y, g, 0] = setq('AIDSDeaths', (y, g, 0), AIDSD[y, g, 1] + AIDSD[y, g, 2], {})
    TFR[y] = setq('TFR', (y,), 5.4 - 0.11 * y, {})
    for g in range(4, 17):
        ASFR[y, g] = setq('ASFR', (y, g), max(0.0, 26 - 2.2 * (g - 5.5) ** 2 + 0.2 * y * (g - 6)) if g <= 10 else 0.3 * (17 - g), {})
    BIRTHS[y] = setq('Births', (y, 0, 0), 41000 + 600 * y, {})
    SBR[y] = setq('SexBirthRatio', (y,), 103.5 + 0.2 * y, {})
    for s in (1, 2):
        for j in range(1, 21):
            SURV[y, s, j] = setq('SurvRate', (y, s, j), 0.999 - (0.05 / j ** 1.3) * (1.12 if s == 1 else 1.0) * (1 - 0.01 * y), {})
    PT[y] = setq('PerinatalTransmission', (y,), 31.0 - 1.4 * y, {})
    ADULTD[y] = setq('AdultDeaths', (y,), 9100 + 1200 * y, {})
for g in range(4, 11):
    HIVTFR[g] = setq('HIVTFR', (g,), 0.62 + 0.04 * g, {})

# ---- AIDS-impact inputs ----------------------------------------------------------------------------------------
IN = {}
for y in YEARS:
    for name, v in (('PercentAIDShospitalized', 22 + y), ('HealthExpPerAIDSpatient', 0 if y == 3 else 310 + 7 * y),
                    ('MOHbudget', 0 if y == 4 else 2.1e7 + 1e5 * y), ('BedDaysPerPatient', 0 if y == 5 else 17 - 0.5 * y),
                    ('BedCapacityFactor', 0.82), ('HospitalBeds', 0 if y == 6 else 14500 + 100 * y),
                    ('PropVaccinatedForMeasles', 0.61 + 0.02 * y), ('MeaslesVaccineEfficacy', 0.85),
                    ('MeaslesCaseFatalityRate', 0.021 - 0.001 * y), ('MalariaEpisodesPerYear', 1.3 + 0.05 * y),
                    ('MalariaCaseFatalityRate', 0.004), ('TBincidenceNoHIV', 2.4 + 0.1 * y),
                    ('PercentLatentTB', 48 + y), ('TBHIVincidence', 7.5 + 0.2 * y)):
        IN[name, y] = setq(name, (y,), v, {})
put('set', 'OrphansRegionalPattern', (), 1)
RISK = {}
for k, (c1, c2) in enumerate(((12, 30), (21, 45), (30, 52), (37, 70)), 1):
    RISK[k, 1] = setq('RiskPopOrphans', (k, 1), c1, {})
    RISK[k, 2] = setq('RiskPopOrphans', (k, 2), c2, {})

# ---- Health-sector results ----------------------------------------------------------------------------------
R = {}
for y in YEARS:
    aids, hosp = AIDS[y, 0, 0], IN['PercentAIDShospitalized', y]
    pp = IN['HealthExpPerAIDSpatient', y]
    R['AIDScareExpenditure', y] = aids * hosp / 100 * pp if pp != 0 else 0.0
    b = IN['MOHbudget', y]
    R['PercentMOHbudgetForAIDS', y] = R['AIDScareExpenditure', y] * 100 / b if b != 0 else 0.0
    bd = IN['BedDaysPerPatient', y]
    R['HospitalBedDaysNeeded', y] = aids * hosp / 100 * bd if bd != 0 else 0.0
    cap = IN['BedCapacityFactor', y] * IN['HospitalBeds', y] * 365
    R['PercentHospitalBedsNeeded', y] = R['HospitalBedDaysNeeded', y] / cap * 100 if cap != 0 else 0.0
    u5 = POP[y, 0, 1]
    v, e = IN['PropVaccinatedForMeasles', y], IN['MeaslesVaccineEfficacy', y]
    R['ChildMeaslesCases', y] = u5 / 5 * (1 - v + (1 - e) * v)
    R['ChildMeaslesDeaths', y] = IN['MeaslesCaseFatalityRate', y] * R['ChildMeaslesCases', y]
    R['ChildMalariaCases', y] = IN['MalariaEpisodesPerYear', y] * u5
    R['ChildMalariaDeaths', y] = IN['MalariaCaseFatalityRate', y] * R['ChildMalariaCases', y]
    R['ChildAIDSdeaths', y] = AIDS[y, 0, 1]
    P15 = sum(POP[y, 0, g] for g in range(4, 18))
    H15 = sum(HIV[y, 0, g] for g in range(4, 18))
    R['TBcases', y] = IN['TBincidenceNoHIV', y] / 1000 * P15 + IN['PercentLatentTB', y] / 100 * H15 * IN['TBHIVincidence', y] / 100
for (name, y), v in sorted(R.items()):
    put('expect', name, (y,), v)
for y in YEARS:
    put('expect', 'YoungAdultDeaths', (0, y), ADULTD[y])

# ---- Orphan model -------------------------------------------------------------------------------------------
LATE = [0.41323] + [0.248] * 6
MALE = [0.00111221013656935, 0.0181909386334066, 0.0357020127056169, 0.0369100610966247, 0.0318622561819123,
        0.0254888371283555, 0.0192506224379379, 0.0138770855271757, 0.00938047697522717, 0.00549876223719463,
        0.00219993086976762, 0.000475268889966518, 5.14946914269565e-05]
TIMING = [  # d: row 0 maternal, row 1 maternal, row 0 paternal, row 1 paternal, row 2, child HIV survival
    (0.0, 0.0, 0.0, 0.0, 1.0, 1.0),
    (0.023851323341866, 0.477823092872592, 0.0267691750606648, 0.47490522190646, 0.498325606137284, 0.641627450437659),
    (0.0755506391490689, 0.676120988064636, 0.0844418295058159, 0.667229771630856, 0.248328400105092, 0.509912157856566),
    (0.137809937580723, 0.738441690613329, 0.153375956765094, 0.722875642557957, 0.123748396796438, 0.452048400170126),
    (0.202290577013013, 0.736042453336242, 0.224169783766164, 0.714163221747822, 0.0616669927785899, 0.425231479635269),
    (0.265090582100269, 0.704179198823, 0.292488429719858, 0.676781330093433, 0.0307302403419297, 0.4121044922857),
    (0.324497767150335, 0.660188587965476, 0.356489284033257, 0.628197052456102, 0.0153136649076251, 0.403853403037798),
    (0.379871824280574, 0.612497006015141, 0.415542054887872, 0.576826753676983, 0.00763119096948367, 0.392036351927426),
    (0.431088844744032, 0.565108359713853, 0.46959370408238, 0.526603475540234, 0.00380281781624797, 0.360902860951576),
    (0.478265995132903, 0.519838985181271, 0.518854475831622, 0.479250479647283, 0.00189504143608946, 0.283088170747963),
    (0.521625669075817, 0.477430005350858, 0.563643726243885, 0.435411920243111, 0.000944347663133788, 0.14758881041748),
    (0.561429030540457, 0.438100402106108, 0.604315154258861, 0.395214247964498, 0.000470592605859584, 0.0301247403621905),
    (0.597944037803333, 0.401821483260288, 0.641221407663466, 0.358544081114304, 0.000234508345800968, 0.000939015390920911),
    (0.631430549117839, 0.368452619721321, 0.674698145057702, 0.325184993979136, 0.000116861508859342, 6.42162249235951e-05),
    (0.662133865233774, 0.337807929742324, 0.705057626802949, 0.294884140233471, 5.82350802771758e-05, 3.39471782000777e-05),
    (0.690282378118208, 0.309688630895723, 0.732586922225959, 0.267384058848293, 2.90200310869946e-05, 1.8143055960006e-05),
    (0.716087214879807, 0.283898353500367, 0.757548274697311, 0.242437264811861, 1.44614242722265e-05, 0.0),
    (0.739742785386525, 0.260250039548924, 0.780180429076565, 0.219812365746121, 7.20649774889571e-06, 0.0),
    (0.761427737492155, 0.238568705010723, 0.800700331065565, 0.199296078841023, 3.59118219147217e-06, 0.0),
]


def surv_into(y, s, x):
    """The demography's survival of those reaching single age x in year y (its ratio of index x + 1)."""
    return SURV[y, s, x + 1]


# Child survivorship of the first year.
l = [1.0] * 19
for x in range(1, 19):
    if x <= 4:
        l[x] = l[x - 1] * (SBR[1] * surv_into(1, 1, x) + 100 * surv_into(1, 2, x)) / (SBR[1] + 100)
    else:
        g = 2 if x <= 9 else 3 if x <= 14 else 4
        men, women = POP[1, 1, g], POP[1, 2, g]
        l[x] = l[x - 1] * (surv_into(1, 1, x) * men + surv_into(1, 2, x) * women) / (men + women)
m = [0.0] + [-math.log(l[x] / l[x - 1]) for x in range(1, 19)]

risk = f32(sum(RISK[k, 1] * RISK[k, 2] for k in range(1, 5)) / sum(RISK[k, 1] for k in range(1, 5)) / RISK[4, 2])


def parent_deaths(kind, series):
    sex = 2 if kind <= 2 else 1
    last = 79 if kind <= 2 else 100
    aids = kind in (1, 3)
    if aids:
        for y in range(-14, 1):
            for j in range(12, 101):
                series[y, j] = 0.0
    for y in YEARS:
        D = {g: (AIDSD if aids else DEATHS)[y, g, sex] for g in range(1, 18)}
        v = series
        for j in range(12, last + 1):
            if j % 5 == 2 and (kind <= 2 or j <= 82):
                v[y, j] = 0.0 if (kind == 2 and j == 12) else D[j // 5 + 1] / 5
            elif j in (13, 14):
                v[y, j] = 0.0
            elif j == 15:
                v[y, j] = v[y, 12] + 3 / 5 * (D[4] / 5 - D[3] / 5)
        for j in range(16, min(last, 81) + 1):
            if j % 5 == 2:
                continue
            mid = j - ((j - 2) % 5)
            v[y, j] = v[y, j - 1] + (v.get((y, mid + 5), 0.0) - v[y, mid]) / 5
        if kind == 4:
            for j in range(83, 87):
                v[y, j] = v[y, j - 1] - v[y, 82] / 5
    if not aids:
        first = 16 if kind == 2 else 15
        for y in range(0, -15, -1):
            for j in range(12, first):
                series[y, j] = 0.0
            for j in range(first, 80):
                series[y, j] = series[y + 1, j] * series[1, j] / series[2, j]


fneg, fpos, flate = {}, {}, {}
for g in range(4, 11):
    for y in YEARS:
        f = ASFR[y, g] / 100 * TFR[y] / 5
        q = HIV[y, 2, g] / POP[y, 2, g]
        fneg[y, g] = f / (q * (HIVTFR[g] - 1) + 1)
    for y in range(-14, 1):
        fneg[y, g] = fneg[1, g]
    for y in range(-14, N + 1):
        fpos[y, g] = HIVTFR[g] * fneg[y, g]
        flate[y, g] = fneg[y, g] * LATE[g - 4]

O, NEW, ALB, NALB, TOT, TNEW = {}, {}, {}, {}, {}, {}
RAW = {}


def pt_of(y):
    return PT[y] / 100 if y >= 1 else 0.0


def run_pass(kind, deaths, pattern, scale, prev):
    maternal = kind <= 2
    r = risk if kind in (1, 3) else 1.0
    for y in range(6, N + 1):
        P = prev.get(y, 0.0)
        e = math.exp(9.13404971128 * P - 0.838694494324521)
        w = e / (e + 1)
        for a in range(0, 19):
            M = 0.0
            for k in range(0, a + 1):
                d = a - k
                pt = pt_of(y - k)
                s1 = 1.0
                for i in range(1, a + 1):
                    fct = (3.2 if i == d else 6.2 if i == d + 1 else 1.0) if maternal else 1.0
                    s1 *= math.exp(-m[i] * fct)
                s2 = TIMING[a][5] * s1
                R0, R1 = (TIMING[d][0], TIMING[d][1]) if maternal else (TIMING[d][2], TIMING[d][3])
                R2 = TIMING[d][4]
                b = y - a
                for x in range(15, 50 if maternal else 80):
                    g = x // 5 + 1
                    if kind == 1:
                        U = pt * s2 + (1 - pt) * s1
                        T = fneg[b, g] * R0 * s1 + fpos[b, g] * R1 * U + flate[b, g] * R2 * U
                    elif kind == 2:
                        T = pattern[g - 4] * scale[b] * s1
                    elif kind == 3:
                        h = {(0, 0): 1 - (1 - w) * P / (1 - P), (0, 1): (1 - w) * P / (1 - P)}
                        T = 0.0
                        for s, Rs in enumerate((R0, R1, R2)):
                            for rr in (0, 1):
                                hh = h[0, rr] if s == 0 else (w if rr else 1 - w)
                                T += Rs * hh * pattern[g - 4] * (0.64 if rr else 1.0) * scale[b] * (pt * s2 + (1 - pt)) * s1
                    else:
                        T = ((1 - P) * pattern[g - 4] * scale[b] * s1 +
                             P * pattern[g - 4] * 0.64 * scale[b] * ((1 - pt) * s1 + pt * s2 * s1))
                    M += T * deaths.get((y - k, x + d), 0.0)
            if kind == 1:
                RAW[y, a] = M
            O[kind, a, y] = f32(M * r)
        for a in range(0, 19):
            if y == 6:
                NEW[kind, a, y] = 0.0
            elif a == 0:
                NEW[kind, 0, y] = O[kind, 0, y]
            else:
                sr = (f32(surv_into(y, 1, a)) + f32(surv_into(y, 2, a))) / 2
                NEW[kind, a, y] = f32(O[kind, a, y] - O[kind, a - 1, y - 1] * sr)
    cause = 2 if kind in (1, 3) else 3
    parent = 1 if maternal else 2
    for y in range(6, N + 1):
        t = tn = 0.0
        for a in range(0, 18):
            ALB[y, kind, a] = f32((O[kind, a, y] + O[kind, a + 1, y]) / 2)
            NALB[y, kind, a] = f32((NEW[kind, a, y] + NEW[kind, a + 1, y]) / 2)
            t = f32(t + ALB[y, kind, a])
            tn = f32(tn + NALB[y, kind, a])
        TOT[parent, cause, y] = t
        TNEW[parent, cause, y] = tn


women, men = {}, {}
parent_deaths(1, women)
run_pass(1, women, None, None, {})
parent_deaths(2, women)
pattern = [ASFR[1, g] / 100 / 5 for g in range(4, 17)]
scale = {y: TFR[y] for y in YEARS}
scale.update({y: TFR[1] for y in range(-18, 1)})
run_pass(2, women, pattern, scale, {})
for y in range(6, N + 1):
    TOT[1, 1, y] = f32(TOT[1, 2, y] + TOT[1, 3, y])
    TNEW[1, 1, y] = f32(TNEW[1, 2, y] + TNEW[1, 3, y])
parent_deaths(3, men)
pscale = {y: BIRTHS[y] / sum(POP[y, 1, g] * MALE[g - 4] for g in range(4, 14)) for y in YEARS}
pscale.update({y: pscale[1] for y in range(-18, 1)})
prev = {y: f32(sum(HIV[y, 2, g] for g in range(4, 10)) / sum(POP[y, 2, g] for g in range(4, 10))) for y in YEARS}
for y in range(0, -18, -1):
    prev[y] = f32(prev[y + 1] / 100)
prev[-18] = 0.0
run_pass(3, men, MALE, pscale, prev)
parent_deaths(4, men)
run_pass(4, men, MALE, pscale, prev)
for y in range(6, N + 1):
    TOT[2, 1, y] = f32(TOT[2, 2, y] + TOT[2, 3, y])
    TNEW[2, 1, y] = f32(TNEW[2, 2, y] + TNEW[2, 3, y])

# Dual orphans.
pct, fac = {}, {}
for y in YEARS:
    for a in range(0, 18):
        pct[y, a] = fac[y, a] = 0.0
    if y < 6:
        continue
    for s in range(0, 10):
        for a in range(0, 18):
            if a >= 15:
                pct[y, a], fac[y, a] = pct[y, a - 1], fac[y, a - 1]
                continue
            Nn = BIGPOP[y, a]
            v = f32(((O[3, a, y] + O[4, a, y]) / Nn) * ((O[1, a, y] + O[2, a, y]) / Nn))
            # Only a product of 0 or less is raised to 0.01, in the sixth year as in the later ones.
            if v <= 0:
                v = 0.01
            L1 = math.log(max(100.0 * prev[y - 1], 0.5))
            Q = prev[y - 12] if y >= 13 else 0.0
            L3 = math.log(max(100 * Q, 0.5))
            x = a + 0.5 + s / 10
            z = 0.7539 * math.log(100 * v) + 1.3478 - 0.02108 * x - 0.1506 * L1 + 0.007225 * x * L1 + 0.09887 * L3
            pct[y, a] += math.exp(z) / 10
            fac[y, a] = pct[y, a] if y == 6 or O[3, a, y] + O[1, a, y] < 10 else fac[y - 1, a]
for y in range(6, N + 1):
    t5 = t6 = n5 = n6 = 0.0
    for a in range(0, 18):
        Nn = BIGPOP[y, a]
        modelled = f32(Nn * pct[y, a] / 100)
        O[6, a, y] = f32(fac[y, a] * ALB[y, 4, a] * ALB[y, 2, a] / Nn) if fac[y, a] != 0 else 0.0
        t6 = f32(t6 + O[6, a, y])
        diff = modelled - O[6, a, y]
        # Dual orphans with AIDS as a cause: the rest, never below 0 nor above either parent's AIDS orphans;
        # all dual orphans are the two parts.
        O[5, a, y] = 0.0 if diff < 0 else f32(min(min(diff, O[3, a, y]), O[1, a, y]))
        O[9, a, y] = f32(O[5, a, y] + O[6, a, y])
        t5 = f32(t5 + O[5, a, y])
        if diff < 0:
            NEW[5, a, y] = NEW[6, a, y] = NEW[9, a, y] = 0.0
            continue
        sr = (f32(surv_into(y, 1, a)) + f32(surv_into(y, 2, a))) / 2 if a >= 1 else 0.0
        if y == 6:
            NEW[5, a, y] = NEW[6, a, y] = 0.0
        elif a == 0:
            NEW[5, 0, y], NEW[6, 0, y] = O[5, 0, y], O[6, 0, y]
        else:
            q = RAW[y, a] / O[1, a, y] if O[1, a, y] != 0 else 0.0
            NEW[5, a, y] = f32(O[5, a, y] - O[5, a - 1, y - 1] * q * sr)
            NEW[6, a, y] = f32(O[6, a, y] - O[6, a - 1, y - 1] * sr)
        NEW[9, a, y] = f32(NEW[5, a, y] + NEW[6, a, y])
        if y > 6:
            n5 = f32(n5 + NEW[5, a, y])
        n6 = f32(n6 + NEW[6, a, y])
    TOT[3, 2, y], TOT[3, 3, y], TOT[3, 1, y] = t5, t6, f32(t5 + t6)
    TNEW[3, 2, y], TNEW[3, 3, y], TNEW[3, 1, y] = n5, n6, f32(n5 + n6)

ALL = {}
for y in YEARS:
    T = lambda i, c: TOT.get((i, c, y), 0.0)
    N0 = sum(BIGPOP[y, a] for a in range(0, 18))
    MA, PA, DA, MN, PN, DN = T(1, 2), T(2, 2), T(3, 2), T(1, 3), T(2, 3), T(3, 3)
    ALL[y, 6] = (MA / N0 + PA / N0 - DA / N0 + (PN / N0) * (MA / N0) + (MN / N0) * (PA / N0)) * N0
    ALL[y, 5] = MN + PN - DN
    ALL[y, 4] = T(1, 1) + T(2, 1) - T(3, 1)

for (kind, a, y), v in sorted(O.items()):
    put('expect', 'Orphans', (kind, a, y), v)
for (kind, a, y), v in sorted(NEW.items()):
    put('expect', 'NewOrphans', (kind, a, y), v)
for (y, kind, a), v in sorted(ALB.items()):
    put('expect', 'AgeLastBDay', (y, kind, a), v)
for (y, kind, a), v in sorted(NALB.items()):
    put('expect', 'NewOrphanAgeLastBDay', (y, kind, a), v)
for (i, c, y), v in sorted(TOT.items()):
    put('expect', 'TotalOrphans', (i, c, y), v)
for (i, c, y), v in sorted(TNEW.items()):
    put('expect', 'TotalNewOrphans', (i, c, y), v)
for (y, k), v in sorted(ALL.items()):
    put('expect', 'AllAIDSOrph', (y, k), v)

print('\n'.join(out))
