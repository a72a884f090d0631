#!/usr/bin/env python3
"""Reference values of a small family-planning projection, for vk_reference_test.cpp.

Five years (2000-2004) by the seven age groups, the prevalence goal with spacing and limiting needs
distinguished, abortions derived from their percentage, the cost regression on, two sources, six methods
among them a sterilisation, the two discontinued long-term methods, a user method and LAM (whose share of the
mix moves from year to year). Every input differs by age, method, source and year. The demography's women by
age group and year, its survival ratios of women and the births by mothers' age group are given, so the
fertility side and the service side are computed here without the demography, in double precision straight
from the rules of the projection (each stored value held as a 4-byte float, as the data object holds it):

- the unmet need projected by age group under the prevalence goal, and the all-ages need formed from the
  groups, weighted by women in union like the prevalence, so that all ages are the groups' total;
- the proximate determinants by age group: marriage, postpartum insusceptibility with the LAM change, the
  abortion index from the year before, sterility, contraception (mix-weighted effectiveness of the two needs)
  and emergency contraception; the base year's total fecundity; fertility of the later years;
- the age groups aggregated to all ages with the first year's women in union in the fertility side and with
  the projected women in union in the service side;
- users by age, method and source, acceptors with ageing between the groups, discontinuation and the
  mortality of women, the cost regression, costs, revenue, commodities, growth rates, abortions and the
  pregnancies of the two needs (all ages the groups' total), post-abortion care, child survival and
  emergency contraception.

    python3 vk_reference.py > vk_reference.txt
"""

import math
import struct

N = 5
YEARS = range(1, N + 1)
AGES = range(1, 8)
METHODS = (1, 2, 4, 6, 7, 14)
LONG_TERM = (2, 4, 5, 6)
STERILISATION = (2, 5)
NS = 2
F = (1.08, 1.02, 1.02, 1.03, 1.04, 1.12, 1.33, 2.08)  # age use factors of ages 0..7


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


def setv(field, idx, value, store):
    value = f32(value)
    store[idx] = value
    put('set', field, idx, value)
    return value


# ---- Inputs ------------------------------------------------------------------------------------------------
PIU, PPI, STER, AP, TFR, EFF, MIX, SM, COST, FEES, UPC = {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}
P, UN, AVGAGE, DUR, EC1, EC2, PAC, BI, POP, SURV = {}, {}, {}, {}, {}, {}, {}, {}, {}, {}
put('set', 'AgeGroupOption', (), 2)
put('set', 'Goal', (), 3)
put('set', 'NeedOption', (), 1)
put('set', 'AbortionOption', (), 2)
put('set', 'CalcCostRegression', (), 1)
put('set', 'num_of_sources', (), NS)
for m in range(0, 15):
    put('set', 'Methods', (m,), 1 if m in METHODS else 0)
LAMINS = {1: f32(0.93), 2: f32(0.71), 3: f32(0.38)}
for i, v in LAMINS.items():
    put('set', 'LAMinsusceptible', (i,), v)
ECS = {1: f32(95.0), 2: f32(0.7)}
for i, v in ECS.items():
    put('set', 'ECInputsSingle', (i,), v)
CSI = {1: f32(0.58), 2: f32(76.0), 3: f32(118.0)}
for i, v in CSI.items():
    put('set', 'ChilSurvInputs', (i,), v)
LEGAL = setv('LegalAbortNeedTreat', (), 6.0, {})

BASE_MIX = {1: 14.0, 2: 22.0, 4: 17.0, 6: 9.0, 7: 31.0, 14: 7.0}
BASE_EFF = {1: 0.86, 2: 1.0, 4: 0.96, 6: 0.995, 7: 0.92, 14: 0.9}
BASE_COST = {1: 2.5, 2: 55.0, 4: 18.0, 6: 0.0, 7: 3.5, 14: 1.0}
BASE_UPC = {1: 120.0, 2: 0.0, 4: 0.0, 6: 0.0, 7: 15.0, 14: 0.25}
for y in YEARS:
    for a in range(0, 8):
        setv('PercentInUnion', (a, y), 30 + 7 * a - 0.4 * a * a + 0.3 * y, PIU)
        setv('PPI', (a, y), 10.5 + 0.3 * a + 0.1 * y, PPI)
        setv('Sterility', (a, y), 1.5 + 0.6 * a * a + 0.05 * y, STER)
        setv('AbortionPercent', (a, y), 18 + a + 0.5 * y, AP)
    for m in METHODS:
        setv('effectiveness', (0, m, y), BASE_EFF[m], EFF)
    for a in AGES:
        for k in (1, 2):
            base = (6 + 2.5 * a - 0.2 * a * a) if k == 1 else (1 + 0.9 * a * a)
            setv('prevalence', (a, k, y), base + (0.8 + 0.1 * a) * (y - 1) * (1.3 if k == 2 else 1), P)
        for m in METHODS:
            setv('effectiveness', (a, m, y), min(1.0, BASE_EFF[m] * (1 - 0.004 * a + 0.001 * y)), EFF)
            for k in (0, 1, 2):
                # LAM's share falls in the later years; the others take up the rest in their proportions.
                lam = 7.0 - 0.8 * (y - 1) + 0.3 * k - 0.5 * (a > 4)
                share = lam if m == 14 else BASE_MIX[m] * (1 + 0.05 * k - 0.02 * a + 0.03 * y * (m == 7))
                setv('MethodMix', (a, m, k, y), share, MIX)
    for m in METHODS:
        setv('UnitsPerCYP', (m, y), BASE_UPC[m], UPC)
        for s in range(0, NS + 1):
            setv('SourceMix', (m, s, y), (100.0 if s == 0 else (62.0 + m - 1.5 * y if s == 1 else 38.0 - m + 1.5 * y)),
                 SM)
            if s >= 1:
                setv('CostPerUA', (m, s, y), BASE_COST[m] * (1.4 if s == 2 else 1.0) if y == 1 else 0.0, COST)
                setv('Fees', (m, s, y), (0.12 * BASE_COST[m] + 0.01 * y) if s == 2 else 0.02 * y, FEES)
            else:
                setv('CostPerUA', (m, 0, y), 0.0, COST)
        setv('AverageAge', (m, y), 34.0 + 0.5 * y if m in STERILISATION else 0.0, AVGAGE)
        setv('DurationOfUse', (m, y), 3.2 + 0.15 * y if m in (4, 6) else 0.0, DUR)
    EC1[y] = setv('ECInputsYears', (1, y), 28.0 + y, {})
    EC2[y] = setv('ECInputsYears', (2, y), 8.0 + 1.5 * y, {})
    for i, v in {1: 12 + y, 2: 38 + y, 4: 410 - 5 * y, 5: 14 - 0.3 * y, 6: 3.2 + 0.1 * y, 7: 42000 + 3000 * y,
                 8: 48 + y, 9: 11}.items():
        setv('PACInputs', (i, y), v, PAC)
    for a in AGES:
        setv('Births', (a, y), 1000 * (9 + 14 * a - 2.1 * a * a) + 230 * y * a, BI)
    BI[0, y] = f32(sum(BI[a, y] for a in AGES))
    put('set', 'Births', (0, y), BI[0, y])
    for g in range(4, 11):
        POP[g, y] = f32(105000 - 7000 * (g - 4) + 1800 * y + 250 * (g - 4) * y)
        put('set', 'FemalePop', (g, y), POP[g, y])
    for j in range(17, 53):
        SURV[j, y] = f32(0.9993 - 0.00004 * (j - 17) ** 1.4 - 0.00002 * y)
        put('set', 'SurvRate', (y, j), SURV[j, y])
for a in AGES:
    setv('TFR', (a, 1), 1000 * (0.09 + 0.11 * a - 0.017 * a * a), TFR)
    for k in (0, 1, 2):
        setv('UnmetNeed', (a, k, 1), (11 + 1.5 * a) if k == 0 else (6 + a if k == 1 else 4 + 0.8 * a), UN)
for k in (0, 1, 2):
    for m in METHODS:
        for y in YEARS:
            MIX[0, m, k, y] = 0.0

# ---- Fertility side ----------------------------------------------------------------------------------------
ECI = {y: f32(1 - EC1[y] / 100 * ECS[2] * EC2[y] / 100) for y in YEARS}

# Unmet need under the prevalence goal, by age group (needs distinguished: all women are the two needs).
for a in AGES:
    for y in YEARS:
        P[a, 0, y] = f32(P[a, 1, y] + P[a, 2, y])
    for k in (0, 1, 2):
        p0 = P[a, k, 1]
        for y in YEARS:
            h = UN[a, k, 1] - (P[a, k, y] - p0)
            UN[a, k, y] = f32(min(h, 100.0) if h >= 0 else 0.0)


def mix_eff(j, k, y):
    w = s = 0.0
    for m in METHODS:
        if m == 14:
            continue
        w += EFF[j, m, y] * MIX[j, m, k, y]
        s += MIX[j, m, k, y]
    return w, s


AE = {}


def avg_eff(j, y):
    for k in (1, 2):
        w, s = mix_eff(j, k, y)
        AE[j, k, y] = f32(w / s)
    AE[j, 0, y] = f32((P[j, 1, y] * AE[j, 1, y] + P[j, 2, y] * AE[j, 2, y]) / P[j, 0, y])


def failure_share(j, k, y):
    T, u, e = TFR[j, y], P[j, k, y], AE[j, k, y]
    ratio = (1 - 1.08 * u / 100) / (1 - 1.08 * u / 100 * e)
    return (T - T * ratio) / T


def unmet_share(j, k, y):
    T, u, e, n = TFR[j, y], P[j, k, y], AE[j, k, y], UN[j, k, y]
    ratio = (1 - 1.08 * (u + n) / 100 * e) / (1 - 1.08 * u / 100 * e)
    return (T - T * ratio) / T


TAR = {}


def tar(j, y):
    # Needs distinguished: the births of both needs add up.
    S = sum(failure_share(j, k, y) + unmet_share(j, k, y) for k in (1, 2))
    X = TFR[j, y] / (1 - AP[0, y] * S / 100)
    TAR[j, y] = f32(AP[0, y] * X * S / 100)


def aggregate(y, mw):
    W = mw[0]
    for k in (0, 1, 2):
        P[0, k, y] = f32(sum(mw[a] * P[a, k, y] for a in AGES) / W)
        den = P[0, k, y] * W
        for m in range(1, 15):
            num = sum(MIX.get((a, m, k, y), 0.0) * P[a, k, y] * mw[a] for a in AGES)
            MIX[0, m, k, y] = f32(num / den if den != 0 else 0.0)
        UN[0, k, y] = f32(sum(mw[a] * UN[a, k, y] for a in AGES) / W)
    for k in (1, 2):
        w, s = mix_eff(0, k, y)
        AE[0, k, y] = f32(w / s if s != 0 else 0.0)
    AE[0, 0, y] = f32((P[0, 1, y] * AE[0, 1, y] + P[0, 2, y] * AE[0, 2, y]) / P[0, 0, y])


WRA = {}
for y in YEARS:
    WRA[0, y] = 0.0
    for a in AGES:
        WRA[a, y] = POP[a + 3, y]
        WRA[0, y] = f32(WRA[0, y] + WRA[a, y])

TFR[0, 1] = f32(sum(TFR[a, 1] for a in AGES) * 5 / 1000)
rates = sum(TFR[a, 1] for a in AGES)
L = f32(sum(TFR[a, 1] * 100 / rates / 100 * WRA[a, 1] for a in AGES) * TFR[0, 1] / 5 / 2 /
        sum(WRA[a, 1] for a in AGES))
lam_loss = sum(1 - LAMINS[i] for i in (1, 2, 3))

MI, PPII, AI, SI, PI, TF = {}, {}, {}, {}, {}, {}
for y in YEARS:
    z = 1 if y == 1 else y - 1
    for j in range(7, 0, -1):
        MI[j, y] = f32(PIU[j, y] / 100)
        q = (L / (PIU[j, y] / 100)) / (P[j, 0, z] / 100)
        limit = f32(min(q, 1.0))
        assert MIX[j, 14, 0, y] / 100 <= limit
        X = 0.0
        if y > 1:
            first = P[j, 0, 1] * MIX[j, 14, 0, 1] / 10000
            D = P[j, 0, y - 1] * MIX[j, 14, 0, y] / 10000 - first
            X = 2 * lam_loss * D / (P[j, 0, y - 1] * limit / 100 - first)
        PPII[j, y] = f32(20 / (PPI[j, y] + 18.5 + X))
        if y > 1:
            tar(j, z)
            AI[j, y] = f32(TFR[j, z] / (TFR[j, z] + 0.4 * (1 + P[j, 0, z] / 100) * TAR[j, z]))
        SI[j, y] = f32((7.63 - 0.11 * STER[j, y]) / 7.3)
        if y == 1:
            avg_eff(j, 1)
            PI[j, 1] = f32(1 - P[j, 0, 1] * F[j] / 100 * AE[j, 0, 1])
            tar(j, 1)
            base = TFR[j, 1]
            AI[j, 1] = f32(base / (base + (P[j, 0, 1] / 100 + 1) * 0.4 * TAR[j, 1]))
            TF[j] = f32(base / (PIU[j, 1] / 100 * PPII[j, 1] * AI[j, 1] * SI[j, 1] * PI[j, 1] * ECI[1]))
        avg_eff(j, y)
        PI[j, y] = f32(1 - P[j, 0, y] * F[j] / 100 * AE[j, 0, y])
        if y > 1:
            TFR[j, y] = f32(TF[j] * MI[j, y] * PPII[j, y] * AI[j, y] * SI[j, y] * ECI[y] * PI[j, y])
    mw = {a: POP[a + 3, 1] * PIU[a, y] / 100 for a in AGES}
    mw[0] = sum(mw[a] for a in AGES)
    aggregate(y, mw)
    TFR[0, y] = f32(sum(TFR[a, y] for a in AGES) * 5 / 1000)
    if y > 1:
        tar(0, z)

# ---- Service side ------------------------------------------------------------------------------------------
MW = {}
for y in YEARS:
    for a in AGES:
        MW[a, y] = f32(WRA[a, y] * PIU[a, y] / 100)
    MW[0, y] = f32(sum(MW[a, y] for a in AGES))

U, A, DR, MR = {}, {}, {}, {}
for y in YEARS:
    aggregate(y, {a: MW[a, y] for a in range(0, 8)})
    for j in range(7, -1, -1):
        for m in METHODS:
            U[j, m, 0, y] = f32(MW[j, y] * (MIX[j, m, 1, y] * P[j, 1, y] + MIX[j, m, 2, y] * P[j, 2, y]) / 100 / 100)
            for s in range(0, NS + 1):
                U[j, m, s, y] = f32(U[j, m, 0, y] * SM[m, s, y] / 100)
        for s in range(0, NS + 1):
            U[j, 0, s, y] = f32(sum(U[j, m, s, y] for m in METHODS))
for y in YEARS:
    for a in AGES:
        MR[a, y] = f32(sum(1 - SURV[x + 2, y] for x in range(5 * a + 10, 5 * a + 15)) / 5)


def change(a, m, s, y):
    u = U[a, m, s, y]
    if y < N:
        return U[a, m, s, y + 1] - u
    before = U[a, m, s, y - 1]
    return 0.0 if before == 0 else u * u / before - u


GROSS, REV, NET, COMM = {}, {}, {}, {}
for y in YEARS:
    for m in METHODS:
        if m in STERILISATION:
            DR[m, y] = f32(math.exp(0.1577 * AVGAGE[m, y] - 3.31831))
        elif m in (4, 6):
            DR[m, y] = f32(100 / DUR[m, y]) if DUR[m, y] != 0 else 0.0
        else:
            DR[m, y] = 0.0
    for m in METHODS:
        for s in range(0, NS + 1):
            total = 0.0
            for a in AGES:
                u = U[a, m, s, y]
                outflow = u / 5 if a == 7 else (u + U[a + 1, m, s, y]) / 10
                inflow = 0.0 if a == 1 else (u + U[a - 1, m, s, y]) / 10
                if m in STERILISATION:
                    T = change(a, m, s, y) - inflow + outflow + u * MR[a, y]
                elif m in (4, 6):
                    T = change(a, m, s, y) - inflow + outflow + u * (DR[m, y] / 100 + MR[a, y])
                else:
                    T = 0.0
                A[a, m, s, y] = f32(max(T, 0.0))
                total += A[a, m, s, y]
            A[0, m, s, y] = f32(total)
    base1 = f32(240.68 / P[0, 0, 1] + 10.512)
    for m in METHODS:
        for s in range(0, NS + 1):
            if COST[m, s, 1] != 0 or m in (8, 9, 12):
                factor = COST[m, s, 1] / base1
            else:
                COST[m, s, 1] = base1
                factor = 1.0
            if y != 1:
                COST[m, s, y] = f32((240.68 / P[0, 0, y] + 10.512) * factor)
    for s in range(1, NS + 1):
        for m in METHODS:
            lt = m in LONG_TERM
            base = A[0, m, s, y] if lt else U[0, m, s, y]
            GROSS[m, s, y] = f32(base * COST[m, s, y])
            REV[m, s, y] = f32(A[0, m, s, y] * FEES[m, s, y] if lt else U[0, m, s, y] * FEES[m, s, y] * UPC[m, y])
            NET[m, s, y] = f32(GROSS[m, s, y] - REV[m, s, y])
    for c in (GROSS, REV, NET):
        for s in range(1, NS + 1):
            c[0, s, y] = 0.0
            for m in METHODS:
                c[0, s, y] = f32(c[0, s, y] + c[m, s, y])
        for m in METHODS:
            c[m, 0, y] = 0.0
            for s in range(1, NS + 1):
                c[m, 0, y] = f32(c[m, 0, y] + c[m, s, y])
        c[0, 0, y] = 0.0
        for s in range(1, NS + 1):
            c[0, 0, y] = f32(c[0, 0, y] + c[0, s, y])
    for m in METHODS:
        COMM[m, 0, y] = 0.0
        for s in range(1, NS + 1):
            COMM[m, s, y] = A[0, m, s, y] if m in LONG_TERM else f32(U[0, m, s, y] * UPC[m, y])
            COMM[m, 0, y] = f32(COMM[m, 0, y] + COMM[m, s, y])

AB, PG = {}, {}
KIND = {1: 3, 2: 2}  # spacing need: kind 3, limiting need: kind 2
for y in YEARS:
    for j in range(1, 8):
        births, ap = BI[j, y], AP[j, y]
        for k in (1, 2):
            b = failure_share(j, k, y) * births
            c = b + unmet_share(j, k, y) * births
            PG[j, KIND[k], y] = f32(b / 0.87 + c / (0.87 - ap / 100))
        AB[j, y] = f32(ap * (PG[j, 2, y] + PG[j, 3, y]) / 100)
        PG[j, 0, y] = f32((births + AB[j, y]) / 0.87)
        PG[j, 1, y] = f32(max(PG[j, 0, y] - PG[j, 2, y] - PG[j, 3, y], 0.0))
    # Prevalence goal by age group: all ages are the groups' total.
    for kind in range(0, 4):
        PG[0, kind, y] = f32(sum(PG[a, kind, y] for a in AGES))
    AB[0, y] = f32(sum(AB[a, y] for a in AGES))

GR = {}
for m in METHODS:
    series = A if m in LONG_TERM else U
    for s in range(0, NS + 1):
        for j in range(0, 8):
            for y in range(1, N):
                b = series[j, m, s, y]
                GR[j, m, s, y] = 0.0 if b == 0 else f32((series[j, m, s, y + 1] / b - 1) * 100)
            GR[j, m, s, N] = GR[j, m, s, N - 1]

# Post-abortion care.
O = {}
for y in YEARS:
    ap = AP[0, y]
    In = lambda i, yy: PAC[i, yy] if (i, yy) in PAC else 0.0
    O[1, y] = PG[0, 1, y]
    O[2, y] = f32(PG[0, 2, y] + PG[0, 3, y])
    O[17, y] = f32(ap / 100 * O[2, y])
    O[18, y] = f32((1 - In(1, y) / 100) * O[17, y])
    O[19, y] = f32((1 - In(1, y) / 100) * O[17, y] * (1 - In(2, 1) / 100) + In(1, y) / 100 * O[17, y] * (1 - LEGAL / 100))
    O[20, y] = f32(O[17, y] - O[19, y])
    treated = 0.0
    if In(8, y) + In(9, y) != 0:
        treated = min(In(7, y) / (In(9, y) + In(8, y)), O[20, y])
    O[21, y] = f32(treated)
    O[22, y] = f32(O[20, y] - O[21, y])
    O[3, y] = f32(O[21, y] / O[20, y] * 100 if O[20, y] != 0 else 0.0)
    O[4, y] = f32(In(4, 1) - In(5, 1) / 100 * In(4, 1))  # the ratio of the first year
    O[14, y] = f32(((1 - ap / 100) * O[2, y] + O[1, y]) * 0.85)
    if y == 1:
        ab = O[17, 1] / 100000
        O[5, 1] = f32(In(5, 1) / 100 * In(4, 1) * O[14, 1] / 100000 / ab if ab != 0 else 0.0)
        wgt = In(6, 1) * O[22, 1] + O[21, 1]
        O[6, 1] = f32((O[14, 1] * In(4, 1) / 100000 * In(5, 1) / 100) / wgt * 100000
                      if In(2, 1) / 100 != 0 and wgt != 0 else 0.0)
        O[7, 1] = f32(In(6, 1) * O[6, 1])
    O[9, y] = f32(O[1, y] * 0.85 / 100000 * O[4, y])
    O[10, y] = f32((1 - ap / 100) * O[2, y] * 0.85 / 100000 * O[4, y])
    O[11, y] = f32(O[21, y] / 100000 * O[6, 1])
    O[12, y] = f32(O[22, y] / 100000 * O[7, 1])
    O[8, y] = f32(O[10, y] + O[9, y] + O[11, y] + O[12, y])
    O[15, y] = f32(O[1, y] * 0.85)
    O[16, y] = f32((1 - ap / 100) * O[2, y] * 0.85)
    O[23, y] = f32(O[8, y] / (O[14, y] / 100000))
    bb = (O[15, y] + O[16, y]) / 100000
    O[24, y] = f32((O[9, y] + O[10, y]) / bb if bb != 0 else 0.0)
    O[25, y] = f32((O[11, y] + O[12, y]) / (O[14, y] / 100000))
    ab = O[17, y] / 100000
    O[26, y] = f32((O[11, y] + O[12, y]) / ab if ab != 0 else 0.0)
    O[28, y] = f32((In(9, y) + In(8, y)) * O[21, y])

CS = {(k, 1): CSI[k] for k in (1, 2, 3)}
for y in range(2, N + 1):
    CS[1, y] = f32(CS[1, 1] - (P[0, 0, y] - P[0, 0, 1]) / 100 * 55 / 100)
    for k, c in ((2, 2.31), (3, 3.54)):
        CS[k, y] = f32(CS[k, 1] - (CS[1, 1] - CS[1, y]) * c * 100)
EC = {y: ECS[1] * MW[0, y] * (1 - P[0, 0, y] / 100) * EC1[1] / 100 * EC2[y] / 100 for y in YEARS}

# ---- Results -----------------------------------------------------------------------------------------------
for y in YEARS:
    put('expect', 'ECInputsYears', (3, y), ECI[y])
    for j in range(0, 8):
        put('expect', 'TFR', (j, y), TFR[j, y])
        put('expect', 'MWRA', (j, y), MW[j, y])
        put('expect', 'abortions', (j, y), AB[j, y])
        for kind in range(0, 4):
            put('expect', 'pregnancies', (j, kind, y), PG[j, kind, y])
        for k in (0, 1, 2):
            put('expect', 'UnmetNeed', (j, k, y), UN[j, k, y])
            put('expect', 'prevalence', (j, k, y), P[j, k, y])
            put('expect', 'AverageEffectiveness', (j, k, y), AE[j, k, y])
        if y < N:
            put('expect', 'TAR', (j, y), TAR[j, y])
        for m in (0,) + METHODS:
            for s in range(0, NS + 1):
                put('expect', 'Users', (j, m, s, y), U[j, m, s, y])
                if m != 0:
                    put('expect', 'GrowthRate', (j, m, s, y), GR[j, m, s, y])
                if m in LONG_TERM:
                    put('expect', 'Acceptors', (j, m, s, y), A[j, m, s, y])
    for j in AGES:
        put('expect', 'MarriageIndex', (j, y), MI[j, y])
        put('expect', 'PPIindex', (j, y), PPII[j, y])
        put('expect', 'AbortionIndex', (j, y), AI[j, y])
        put('expect', 'SterilityIndex', (j, y), SI[j, y])
        put('expect', 'PrevalenceIndex', (j, y), PI[j, y])
        put('expect', 'MortalityRate', (j, y), MR[j, y])
        for m in METHODS:
            put('expect', 'MethodMix', (0, m, j % 3, y), MIX[0, m, j % 3, y])
    for m in METHODS:
        put('expect', 'DiscontinuationRate', (m, y), DR[m, y])
        for s in range(0, NS + 1):
            put('expect', 'CostPerUA', (m, s, y), COST[m, s, y])
            put('expect', 'Commodities', (m, s, y), COMM[m, s, y])
    for m in (0,) + METHODS:
        for s in range(0, NS + 1):
            put('expect', 'GrossCost', (m, s, y), GROSS[m, s, y])
            put('expect', 'Revenue', (m, s, y), REV[m, s, y])
            put('expect', 'NetCost', (m, s, y), NET[m, s, y])
    for i in sorted(i for (i, yy) in O if yy == y):
        put('expect', 'PACOutputs', (i, y), O[i, y])
    for k in (1, 2, 3):
        put('expect', 'ChilSurvOutputs', (k, y), CS[k, y])
    put('expect', 'ECOutputs', (y,), EC[y])
for j in AGES:
    put('expect', 'TF', (j,), TF[j])

print('\n'.join(out))
