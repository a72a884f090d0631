#!/usr/bin/env python3
"""Reference values of the lives-saved combination, attribution, mortality, maternal, ranking and deaths steps,
for cs_reference_test.cpp.

Nine years (2000-2008), the coverage base year in year 3 and the impact base year in year 2 before it. The
earlier steps' intermediate values (effective efficacy, exposure risks, vaccine efficacy at coverage, the
breastfeeding, growth-restriction, wasting and stunting results and the pathways' shares) are inputs of the
case, so that the later steps are computed here without them, in double precision straight from the rules:

- the fraction of each cause's deaths in each age group averted by each intervention (every rule: exposure,
  breastfeeding promotion, the growth-restriction and stunting pathways, water, vaccines, the group sums,
  wasting, complementary feeding and the standard rule), combined delivery type after delivery type, vaccines
  added within their type;
- the combined fractions shared out to the interventions, the pathways passed on to the interventions that
  changed them (each counted once);
- the baseline mortality curve, mortality after the interventions, the yearly curves, the shares of deaths by
  age group and single age, survival and mortality rates, with the years from the impact base year up to the
  coverage base year taking the coverage base year's values;
- maternal deaths averted by cause and intervention, with the abortion part, and the maternal results;
- under-five deaths, deaths prevented, deaths by cause and by intervention, deaths by single age;
- the ranking of the interventions by their change of coverage and their share of the lives saved.

The interventions' delivery types and flags are those of the shipped intervention table (IV/MstIVDB.csv).

    python3 cs_reference.py > cs_reference.txt
"""

import csv
import math
import os

FIRST, FINAL = 2000, 2008
F = FINAL - FIRST + 1
B = 3  # coverage base-year index
I = 2  # impact base-year index
YEARS = range(B, F + 1)
AGES = range(1, 6)
CAUSES = range(1, 17)
NUTRITION = (8, 9, 11, 12)

out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


# ---- The intervention table ----------------------------------------------------------------------------
here = os.path.dirname(os.path.abspath(__file__))
rows = list(csv.reader(open(os.path.join(here, '../../../../../data/IV/MstIVDB.csv'), encoding='utf-8-sig')))
head = next(i for i, r in enumerate(rows) if r and r[0] == 'Master id')
H = rows[head]
TYPES = {'Peri': 1, 'ANC': 2, 'Deliv': 3, 'Vacc': 4, 'Prev': 5, 'Cur': 6}
INTERV = {}
for slot, r in enumerate(rows[head + 1:head + 76], 1):
    flag = lambda name: r[H.index(name)] == '1'
    INTERV[slot] = dict(type=TYPES.get(r[H.index('Delivery type')], 7), exposure=flag('Exposure scaled'),
                        vaccine=flag('Vaccine'), maternal=flag('Acts on maternal causes'),
                        rank_cov=flag('Ranked by coverage'), rank_deaths=flag('No coverage of its own'))
VACCINE_OF = {53: 1, 54: 2, 55: 3, 56: 4, 57: 5, 50: 6}
VACCINE_PAIRS = {(1, 8), (2, 11), (3, 9), (4, 9), (5, 13), (6, 12), (4, 10), (3, 10)}

# ---- Inputs --------------------------------------------------------------------------------------------
COV, E, AF, EXPO, VEAC, COV45, BF, BFR, IUGRR, WAST, STUNT, RRS = ({} for _ in range(12))
IN_PLAY = [2, 12, 14, 15, 16, 17, 26, 28, 29, 36, 39, 45, 47, 51, 52, 53, 54, 56, 50, 60, 63, 64, 70, 73,
           1, 3, 4, 5, 13, 32, 61]
CAUSES_OF = {}
for n, iv in enumerate(IN_PLAY):
    base = 18 + (7 * n) % 40
    slope = 1.5 + 0.23 * n
    for a in range(0, 6):
        for y in range(1, F + 1):
            COV[iv, a, y] = min(99.0, base + a + slope * max(0, y - B))
            put('set', 'Coverage', (iv, a, y), COV[iv, a, y])
    CAUSES_OF[iv] = [1 + (n + j * 5) % 16 for j in range(3)] + [9, 10]
    for c in set(CAUSES_OF[iv]):
        for a in AGES:
            AF[iv, c, a] = 0.45 + 0.04 * a + 0.01 * (n % 4)
            put('set', 'Efficacy', (2, 2, iv, c, a), AF[iv, c, a])
            for y in range(B, F + 1):
                E[iv, c, a, y] = 0.2 + 0.02 * c + 0.015 * a + 0.004 * (y - B) + 0.01 * (n % 3)
                put('set', 'w.EffEfficacy', (iv, c, a, y), E[iv, c, a, y])
# Group sums: 31 of 28, 29, 30, 36 and 66 of 63, 64, 65 (30 and 65 keep their coverage).
for iv in (30, 65):
    for a in range(0, 6):
        for y in range(1, F + 1):
            COV[iv, a, y] = 30.0 + a
            put('set', 'Coverage', (iv, a, y), COV[iv, a, y])
    for c in (1, 4, 9, 10):
        for a in AGES:
            AF[iv, c, a] = 0.6
            put('set', 'Efficacy', (2, 2, iv, c, a), 0.6)
            for y in range(B, F + 1):
                E[iv, c, a, y] = 0.35
                put('set', 'w.EffEfficacy', (iv, c, a, y), 0.35)
for iv in (51, 52):
    for c in NUTRITION:
        for a in AGES:
            for y in YEARS:
                EXPO[iv, c, a, y] = 0.3 + 0.05 * (c % 4) + 0.02 * a + 0.01 * (iv - 51)
                put('set', 'w.ExposureRisk', (2, iv, c, a, y), EXPO[iv, c, a, y])
for (v, c) in VACCINE_PAIRS:
    for a in AGES:
        for y in YEARS:
            VEAC[v, c, a, y] = 0.3 + 0.04 * v + 0.01 * a + 0.03 * (y - B)
            put('set', 'w.VaccEffAtCov', (v, c, a, y), VEAC[v, c, a, y])
for a in AGES:
    for y in YEARS:
        COV45[a, y] = 12 + 3 * a + 2.5 * (y - B)
        put('set', 'w.CovDiff45', (a, y), COV45[a, y])
        base = (38 + 2 * a, 27, 17 - a, 18 - a)
        shift = 1.8 * (y - B)
        for k, v in enumerate((base[0] + shift, base[1] + 0.3 * shift, base[2] - 0.6 * shift, base[3] - 1.5 * shift), 1):
            BF[k, a, y] = v
            put('set', 'w.BFPrevAfter', (k, a, y), v)
for c in (1, 2, 8, 9):
    for a in AGES:
        for k in (1, 2, 3):
            BFR[c, 1, k, a] = 0.85 - 0.2 * k + 0.01 * a
            put('set', 'w.BFRiskTable', (c, 1, k, a), BFR[c, 1, k, a])
        BFR[c, 2, 3, a] = 0.7 + 0.02 * a
        BFR[c, 2, 2, a] = 0.5  # a value the rule must not take
        put('set', 'w.BFRiskTable', (c, 2, 3, a), BFR[c, 2, 3, a])
        put('set', 'w.BFRiskTable', (c, 2, 2, a), 0.5)
IUGR = {}
for y in range(1, F + 1):
    IUGR[y] = 0.21 - 0.006 * max(0, y - B)
    put('set', 'IUGRResult', (y,), IUGR[y])
for c in range(1, 8):
    IUGRR[c, 1] = 0.2 + 0.05 * c
    IUGRR[c, 2] = 0.8 - 0.03 * c
    put('set', 'w.IUGRRiskTable', (c, 1), IUGRR[c, 1])
    put('set', 'w.IUGRRiskTable', (c, 2), IUGRR[c, 2])
for c in NUTRITION:
    for a in AGES:
        RRS[c, a] = 1.5 + 0.1 * c + 0.05 * a
        put('set', 'RelRisksStunting', (2, c, 2, 1, a), RRS[c, a])
        for y in YEARS:
            STUNT[c, a, y] = 0.004 * (y - B) * (1 + 0.1 * a)
            WAST[c, a, y] = 0.003 * (y - B) * (1 + 0.05 * c)
            put('set', 'w.StuntingMortRed', (c, a, y), STUNT[c, a, y])
            put('set', 'w.WastingMortRed', (c, a, y), WAST[c, a, y])
PATH, SIUGR, S44, S39, S52, SDIAR = {}, {}, {}, {}, {}, {}
for y in YEARS:
    raw = (0.4, 0.25, 0.2, 0.15) if y > B else (0, 0, 0, 0)
    for n in (1, 2, 3, 4):
        PATH[n, y] = raw[n - 1]
        put('set', 'w.IUGRPathShare', (n, y), PATH[n, y])
    for a in AGES:
        parts = [0.06 + 0.01 * n for n in (1, 2, 3, 4)] + [0.12, 0.18, 0.1] + [0.04 + 0.01 * m for m in (1, 2, 3, 4, 5)]
        scale = (1 - 0.002 * a) / sum(parts)  # carried shares fill 1 only nearly
        for n in (1, 2, 3, 4):
            SIUGR[n, a, y] = parts[n - 1] * scale
            put('set', 'w.StuntShareIUGR', (n, a, y), SIUGR[n, a, y])
        S44[a, y], S39[a, y], S52[a, y] = parts[4] * scale, parts[5] * scale, parts[6] * scale
        put('set', 'w.StuntShare44', (a, y), S44[a, y])
        put('set', 'w.StuntShare39', (a, y), S39[a, y])
        put('set', 'w.StuntShare52', (a, y), S52[a, y])
        for m in (1, 2, 3, 4, 5):
            SDIAR[m, a, y] = parts[6 + m] * scale
            put('set', 'w.StuntShareDiar', (m, a, y), SDIAR[m, a, y])

# Causes of death: neonatal causes 1..7 in age group 1, the others in age groups 2..5; no AIDS share of its own
# in kind 3, an AIDS share in kind 2 for the baseline.
PDC3, PDC2 = {}, {}
for a in AGES:
    causes = range(1, 8) if a == 1 else range(8, 17)
    w = {c: (1.0 + 0.3 * ((c * 7 + a) % 5)) * (0 if c == 14 else 1) for c in causes}
    total = sum(w.values())
    for c in CAUSES:
        PDC3[c, a] = w.get(c, 0.0) / total
        put('set', 'PercDeathsByCause', (3, c, a), PDC3[c, a])
    PDC2[14, a] = 0.01 + 0.012 * a
    put('set', 'PercDeathsByCause', (2, 14, a), PDC2[14, a])
BM = {1: 29.0, 2: 61.0, 3: 94.0}
for k, v in BM.items():
    put('set', 'BaselineMort', (k,), v)

# Maternal.
PMD = {mc: w / 55.0 for mc, w in zip(range(1, 11), (9, 4, 7, 3, 8, 5, 6, 2, 6, 5))}
for mc, v in PMD.items():
    put('set', 'PercMatDeathsByCause', (mc,), v)
MMR = 430.0
put('set', 'MatMortRatio', (), MMR)
put('set', 'AbortCalcBirrane', (), 0)
AIR = {}
for y in range(1, F + 1):
    AIR[y] = 21.0 - 0.8 * y
    put('set', 'AbortIncRatio', (y,), AIR[y])
ME, MAF = {}, {}
for n, iv in enumerate(iv for iv in range(1, 76) if INTERV[iv]['maternal']):
    for mc in range(1, 11):
        ME[iv, mc] = 0.0 if (n + mc) % 3 == 0 else 0.15 + 0.05 * ((n + mc) % 5)
        MAF[iv, mc] = 0.5 + 0.04 * ((n * mc) % 6)
        put('set', 'MatEfficacy', (2, 1, iv, mc), ME[iv, mc])
        put('set', 'MatEfficacy', (2, 2, iv, mc), MAF[iv, mc])

BIRTHS, DEATHS = {}, {}
for y in range(1, F + 1):
    BIRTHS[y] = 41000.0 + 700 * y
    put('set', 'Births', (y,), BIRTHS[y])
    for age in range(0, 5):
        for s in (1, 2):
            DEATHS[y, age, s] = float(int((2100 if age == 0 else 700 / age) * (1 - 0.02 * y) * (1.1 if s == 1 else 1.0)))
            put('set', 'DeathsByAge', (y, age, s), DEATHS[y, age, s])


def cov(iv, a, y):
    return COV.get((iv, a, y), 0.0)


def eff(iv, c, a, y):
    return E.get((iv, c, a, y), 0.0)


def af(iv, c, a):
    return AF.get((iv, c, a), 0.0)


# ---- Fractions averted by intervention and by delivery type --------------------------------------------
FRAC, TSUM, SEQ = {}, {}, {}


def standard(iv, c, a, y):
    cy, cb = cov(iv, a, y) / 100, cov(iv, a, B) / 100
    return (cy * eff(iv, c, a, y) - cb * eff(iv, c, a, B)) / (1 - cb * eff(iv, c, a, B))


def group(members, af_of, c, a, y):
    S = lambda t: sum(cov(j, a, t) * eff(j, c, a, t) / 100 for j in members)
    return af(af_of, c, a) * (S(y) - S(B)) / (1 - S(B))


def fraction(iv, c, a, y):
    info = INTERV[iv]
    if info['exposure']:
        return standard(iv, c, a, y) * EXPO.get((iv, c, a, y), 0.0) if c in NUTRITION else 0.0
    if iv == 39:
        bf = lambda k, t: BF.get((k, a, t), 0.0) / 100
        R = {k: BFR.get((c, 1, k, a), 0.0) for k in (1, 2, 3)}
        Sb = sum((1 - R[k]) * bf(k, B) for k in (1, 2, 3)) + bf(4, B)
        if Sb == 0:
            return 0.0
        return sum((bf(k, y) - bf(k, B)) * R[k] for k in (1, 2, 3)) / Sb * BFR.get((c, 2, 3, a), 0.0)
    if iv == 23:
        if a != 1 or c > 6:
            return 0.0
        Ib, Iy, G = IUGR[B], IUGR[y], IUGRR[c, 1]
        return (Ib - Iy) / ((1 - Ib) * (1 - G + Ib)) * G * IUGRR[c, 2]
    if iv == 41:
        return RRS[c, a] * STUNT[c, a, y] if c in NUTRITION and a >= 2 else 0.0
    if iv == 45:
        v = lambda t: COV45[a, t] / 100
        return af(45, c, a) * (v(y) * eff(45, c, a, y) - v(B) * eff(45, c, a, B)) / (1 - v(B) * eff(45, c, a, B))
    if info['vaccine']:
        v = VACCINE_OF[iv]
        H = 0.0
        if (v, c) in VACCINE_PAIRS:
            Xb, Xy = VEAC[v, c, a, B], VEAC[v, c, a, y]
            H = (Xy - Xb) / (1 - Xb) if 1 - Xb != 0 else 0.0
        return ((1 - H) * standard(iv, c, a, y) + H) * af(iv, c, a)
    if iv == 31:
        return group((28, 29, 30, 36), 30, c, a, y)
    if iv == 73:
        return WAST[c, a, y] if c in NUTRITION and a >= 2 else 0.0
    if iv == 66:
        return group((63, 64, 65), 63, c, a, y)
    if iv == 44:
        return 0.0
    return af(iv, c, a) * standard(iv, c, a, y)


for c in CAUSES:
    for a in AGES:
        for y in YEARS:
            T = 0.0
            for t in range(1, 7):
                remaining = 0.0 if t == 4 else 1.0
                TSUM[t, c, a, y] = 0.0
                for iv in range(1, 76):
                    if INTERV[iv]['type'] != t:
                        continue
                    f = fraction(iv, c, a, y)
                    FRAC[iv, c, a, y] = f
                    TSUM[t, c, a, y] += f
                    remaining = remaining + f if t == 4 else remaining * (1 - f)
                seq = (1 - T) * min(remaining, 1.0) if t == 4 else (1 - T) * (1 - remaining)
                SEQ[t, c, a, y] = seq
                T += seq
            SEQ[0, c, a, y] = T
            for t in range(0, 7):
                SEQ[t, c, a, y] *= PDC3[c, a]

# ---- Attribution ---------------------------------------------------------------------------------------
BYIV = {}
for c in CAUSES:
    for a in AGES:
        for y in YEARS:
            seq = lambda k: SEQ[k, c, a, y]
            tsum = lambda k: TSUM[k, c, a, y]
            fr = lambda k: FRAC.get((k, c, a, y), 0.0)
            stunt = lambda share: share * seq(5) * fr(41) / tsum(5) if tsum(5) != 0 else 0.0
            for iv in range(1, 76):
                t = INTERV[iv]['type']
                Q = lambda x: seq(t) * x / tsum(t) if tsum(t) != 0 else 0.0
                if iv in (15, 17, 14):
                    n = {15: 1, 17: 2, 14: 3}[iv]
                    v = Q(PATH[n, y] * fr(23)) + stunt(SIUGR[n, a, y])
                elif iv == 12:
                    v = Q(fr(12) + PATH[4, y] * fr(23)) + stunt(SIUGR[4, a, y])
                elif iv == 23:
                    # The pathway keeps what the four interventions that changed it do not take.
                    v = Q((1 - sum(PATH[n, y] for n in (1, 2, 3, 4))) * fr(23))
                elif iv == 39:
                    v = Q(fr(39) + S39[a, y] * fr(41))
                elif iv == 41:
                    v = 0.0  # without the stunting matrix only through the interventions behind it
                elif iv == 44:
                    v = Q(S44[a, y] * fr(41))
                elif 45 <= iv <= 49:
                    v = Q(fr(iv) + SDIAR[iv - 44, a, y] * fr(41))
                elif iv == 52:
                    v = Q(fr(52) + S52[a, y] * fr(41))
                elif t == 7:
                    continue
                else:
                    v = Q(fr(iv))
                BYIV[iv, c, a, y] = v

# ---- Mortality -----------------------------------------------------------------------------------------
s = lambda g: PDC2.get((14, g), 0.0)
NMR, IMR, U5 = BM[1], BM[2], BM[3]
a1 = s(1)
a2 = s(1) * NMR / IMR + (s(2) * 5 / 11 + s(3) * 6 / 11) * (IMR - NMR) / IMR
a3 = (s(1) * NMR / U5 + (s(2) * 5 / 11 + s(3) * 6 / 11) * (IMR - NMR) / U5 +
      (s(4) * 0.25 + s(5) * 0.75) * (U5 - IMR) / U5)
q = {1: (1 - a1) * NMR / 1000, 2: (1 - a2) * IMR / 1000, 3: (1 - a3) * U5 / 1000}
Mt = {1: math.log(1), 2: math.log(12), 3: math.log(60)}
Nt = {1: 1 * math.log(1), 2: 12 * math.log(12), 3: 60 * math.log(60)}


def fit(L):
    Cc = ((L[3] - L[1]) - (Mt[3] - Mt[1]) / (Mt[2] - Mt[1]) * (L[2] - L[1])) / \
         ((Nt[3] - Nt[1]) - (Nt[2] - Nt[1]) * (Mt[3] - Mt[1]) / (Mt[2] - Mt[1]))
    Bb = ((L[2] - L[1]) - (Nt[2] - Nt[1]) * Cc) / (Mt[2] - Mt[1])
    Aa = L[1] - Bb * Mt[1] - Cc * Nt[1]
    return lambda t: math.exp(Aa + Bb * math.log(t) + Cc * t * math.log(t))


curve = fit({i: math.log(q[i]) for i in (1, 2, 3)})
Qg = {g: curve(t) for g, t in zip(AGES, (1, 6, 12, 24, 60))}
BASE = {1: Qg[1]}
for g in range(2, 6):
    BASE[g] = (Qg[g] - Qg[g - 1]) / (1 - Qg[g - 1])

AMR, YCQ, DSA, DSS = {}, {}, {}, {}
MR, SR, CMR = {}, {}, {}
for y in YEARS:
    for g in AGES:
        AMR[1, g, y] = BASE[g]
        AMR[2, g, y] = sum(SEQ[0, c, g, y] for c in CAUSES)
        AMR[3, g, y] = (1 - AMR[2, g, y]) * BASE[g]
    p = {g: AMR[3, g, y] for g in AGES}
    P = {1: p[1], 2: 1 - (1 - p[1]) * (1 - p[2]) * (1 - p[3]),
         3: 1 - (1 - p[1]) * (1 - p[2]) * (1 - p[3]) * (1 - p[4]) * (1 - p[5])}
    yc = fit({i: math.log(P[i]) for i in (1, 2, 3)})
    for k in range(1, 11):
        YCQ[k, y] = yc(6.0 * k)
    Qk = lambda k: YCQ[k, y]
    U = 1 - (1 - p[1]) * (1 - p[2]) * (1 - p[3]) * (1 - p[4]) * (1 - p[5])
    surv = 1.0
    for g in AGES:
        DSA[g, y] = surv * p[g] / U
        surv *= 1 - p[g]
    r2 = (Qk(6) - Qk(4)) / (1 - Qk(4))
    r3 = (Qk(8) - Qk(6)) / (1 - Qk(6))
    r4 = (Qk(10) - Qk(8)) / (1 - Qk(8))
    V = 1 - (1 - r2) * (1 - r3) * (1 - r4)
    DSS[0, y] = DSA[1, y] + DSA[2, y] + DSA[3, y]
    DSS[1, y] = DSA[4, y]
    Wr = 1 - DSS[0, y] - DSS[1, y]
    DSS[2, y] = Wr * r2 / V
    DSS[3, y] = Wr * (1 - r2) * r3 / V
    DSS[4, y] = Wr * (1 - r2) * (1 - r3) * r4 / V
    SR[0, y] = (1 - p[1]) * (1 - 0.75 * p[2]) * (1 - 7 / 24 * p[3])
    for x in range(1, 5):
        SR[x, y] = 1 - (Qk(2 * x + 1) - Qk(2 * x - 1)) / (1 - Qk(2 * x - 1))
    MR[1, y] = 1000 * p[1]
    MR[2, y] = 1000 * (1 - (1 - p[1]) * (1 - p[2]) * (1 - p[3]))
    MR[3, y] = 1000 * U
    CMR[2, y] = 1000 * (Qk(10) - Qk(2)) / (1 - Qk(2))
    CMR[1, y] = MR[2, y] - MR[1, y]
# The years from the impact base year up to the coverage base year take the coverage base year's rates.
for y in range(I, B):
    for x in range(0, 5):
        SR[x, y] = SR[x, B]
    for k in (1, 2, 3):
        MR[k, y] = MR[k, B]
    for k in (1, 2):
        CMR[k, y] = CMR[k, B]

# ---- Maternal ------------------------------------------------------------------------------------------
MIF, MSUM, MFRAC, MBYIV, ABRED = {}, {}, {}, {}, {}
for mc in range(1, 11):
    Em = lambda iv: ME.get((iv, mc), 0.0)
    AFm = lambda iv: MAF.get((iv, mc), 0.0)
    c1 = lambda iv, y: cov(iv, 1, y) / 100
    X = lambda y: sum(Em(j) * cov(j, 1, y) / 100 for j in (28, 29, 30, 36))
    Z = lambda y: sum(Em(j) * cov(j, 1, y) / 100 for j in (4, 5, 6))
    for y in YEARS:
        prod, ssum = 1.0, 0.0
        for iv in range(1, 76):
            if not INTERV[iv]['maternal']:
                continue
            if c1(iv, B) == 1 and Em(iv) == 0:
                v = 0.0
            elif iv == 31:
                v = AFm(28 if mc == 5 else 30) * (X(y) - X(B)) / (1 - X(B))
                if mc == 5:
                    v *= (100 - (cov(4, 1, y) + cov(5, 1, y) + cov(6, 1, y))) / 100
            elif iv == 3:
                v = AFm(4) * (Z(y) - Z(B)) / (1 - Z(B))
            elif iv in (29, 30):
                continue
            else:
                v = (c1(iv, y) - c1(iv, B)) / (1 - Em(iv) * c1(iv, B)) * Em(iv) * AFm(iv)
            MIF[iv, mc, y] = v
            ssum += v
            prod *= 1 - v
        MSUM[mc, y] = ssum
        if mc == 5:
            R = (AIR[B] - AIR[y]) / AIR[B] if AIR[B] > 0 else 0.0
            ABRED[y] = R
            MFRAC[mc, y] = PMD[mc] * (R + (1 - prod) * (1 - R))
        else:
            MFRAC[mc, y] = PMD[mc] * (1 - prod)
for y in YEARS:
    for iv in range(1, 76):
        for mc in range(1, 11):
            sm = MSUM[mc, y]
            if mc == 5:
                part = PMD[5] * ABRED[y]
                v = part if iv == 1 else ((MFRAC[5, y] - part) * MIF.get((iv, 5, y), 0.0) / sm if sm != 0 else 0.0)
            else:
                v = MIF.get((iv, mc, y), 0.0) / sm * MFRAC[mc, y] if sm != 0 else 0.0
            MBYIV[iv, mc, y] = v
MRES = {}
for y in YEARS:
    N = BIRTHS[y]
    S = sum(MFRAC[mc, y] for mc in range(1, 11))
    MRES['MatMortRatioResult', (y,)] = MMR * (1 - S)
    MRES['MatDeaths', (y,)] = N * MMR * (1 - S) / 100000
    Mp = MMR / 100000 * S * N
    MRES['MatDeathsPrev', (y,)] = Mp
    Ab = AIR[y] * N / 100
    MRES['NumAbortions', (1, y)] = Ab
    MRES['NumAbortions', (2, y)] = (100 - (cov(4, 1, y) + cov(5, 1, y) + cov(6, 1, y))) * Ab / 100
    MRES['NumAbortions', (3, y)] = Ab - MRES['NumAbortions', (2, y)]
    for mc in range(1, 11):
        MRES['MatDeathsPrevByCause', (mc, y)] = MMR * MFRAC[mc, y] / 100000 * N
        MRES['MatDeathsByCauseResults', (mc, y)] = MMR / 100000 * N * PMD[mc] - MRES['MatDeathsPrevByCause', (mc, y)]
    for iv in range(1, 76):
        MRES['MatDeathsPrevByInter', (iv, y)] = sum(MBYIV[iv, mc, y] for mc in range(1, 11)) / S * Mp if S != 0 else 0.0

# ---- Deaths results ------------------------------------------------------------------------------------
RES = {}
for y in YEARS:
    U = sum(DEATHS[y, age, s] for age in range(0, 5) for s in (1, 2))
    for g in AGES:
        RES['Deaths', (g, y)] = DSA[g, y] * U
        RES['DeathsPrevented', (g, y)] = RES['Deaths', (g, y)] / (1 - AMR[2, g, y]) - RES['Deaths', (g, y)]
    for c in CAUSES:
        for g in AGES:
            r = AMR[2, g, y]
            prev = RES['DeathsPrevented', (g, y)] * SEQ[0, c, g, y] / r if r != 0 else 0.0
            RES['DeathsPreventedResults', (c, g, y)] = prev
            RES['DeathsByCauseResults', (c, g, y)] = RES['Deaths', (g, y)] / (1 - r) * PDC3[c, g] - prev if r != 1 else 0.0
        for name in ('DeathsPreventedResults', 'DeathsByCauseResults'):
            RES[name, (c, 0, y)] = sum(RES[name, (c, g, y)] for g in AGES)
    for iv in range(1, 76):
        for g in AGES:
            r = AMR[2, g, y]
            averted = sum(BYIV.get((iv, c, g, y), 0.0) for c in CAUSES)
            RES['DeathsPrevByInter', (iv, g, y)] = RES['DeathsPrevented', (g, y)] * averted / r if r != 0 else 0.0
        RES['DeathsPrevByInter', (iv, 0, y)] = sum(RES['DeathsPrevByInter', (iv, g, y)] for g in AGES)
    for name in ('Deaths', 'DeathsPrevented'):
        RES[name, (0, y)] = sum(RES[name, (g, y)] for g in AGES)
    for x in range(0, 5):
        RES['DeathsByYear', (x, y)] = DSS[x, y] * U
for y in range(I, B):
    for iv in range(1, 76):
        for g in range(0, 6):
            RES['DeathsPrevByInter', (iv, g, y)] = RES['DeathsPrevByInter', (iv, g, B)]

# ---- Ranking -------------------------------------------------------------------------------------------
Rr = (MR[3, I] - MR[3, F]) / MR[3, I]
cI = {iv: cov(iv, 0, I) for iv in range(1, 76)}
cF = {iv: cov(iv, 0, F) for iv in range(1, 76)}
changed = {iv: cI[iv] != cF[iv] for iv in range(1, 76)}
gchange = {}
for gs, members in ((66, (63, 64, 65)), (31, (28, 29, 30, 36)), (3, (4, 5, 6))):
    sI, sF = sum(cI[m] for m in members), sum(cF[m] for m in members)
    if any(changed[m] for m in members) and sF != sI:
        changed[gs] = True
    gchange[gs] = sF - sI
RANK = {}
deaths, named, total = {}, {}, 0.0
for iv in range(1, 76):
    dp = lambda t: RES.get(('DeathsPrevByInter', (iv, 0, t)), 0.0)
    info = INTERV[iv]
    if (changed[iv] and info['rank_cov']) or (info['rank_deaths'] and dp(F) != dp(I)):
        RANK[1, iv] = gchange[iv] if iv in gchange else cF[iv] - cI[iv]
        deaths[iv] = dp(F) - dp(I)
        total += deaths[iv]
        named[iv] = True
    else:
        RANK[1, iv] = 0.0
for iv in range(1, 76):
    share = 100 * deaths[iv] / total if named.get(iv) and total != 0 else 0.0
    RANK[3, iv] = share
    RANK[2, iv] = Rr * share
order = sorted((iv for iv in range(1, 76) if named.get(iv)), key=lambda iv: (-RANK[1, iv], iv))
assert len(set(RANK[1, iv] for iv in order)) == len(order), 'equal coverage changes have no defined order'

# ---- Results -------------------------------------------------------------------------------------------
put('set', 'CovBYIndex', (), B)  # for the record; the test sets both base years before the work arrays
put('set', 'ImpactBYIndex', (), I)
# The interventions whose rule or coverage is in play, and some that must stay 0.
KEEP = set(IN_PLAY) | {23, 31, 41, 44, 66, 30, 65, 55, 57, 69, 71, 11, 24, 67}
for key, v in sorted(FRAC.items()):
    if key[0] in KEEP and key[3] in (B + 1, B + 3, F):
        put('expect', 'w.InterAvertedFrac', key, v)
for key, v in sorted(SEQ.items()):
    put('expect', 'w.SeqAvertedFrac', key, v)
for key, v in sorted(BYIV.items()):
    if key[0] in KEEP and key[3] in (B + 1, B + 3, F):
        put('expect', 'w.AvertedByInterv', key, v)
for key, v in sorted(AMR.items()):
    put('expect', 'w.AgeMortRed', key, v)
for g in AGES:
    put('expect', 'w.BaseAgeMort', (g,), BASE[g])
for key, v in sorted(YCQ.items()):
    put('expect', 'w.YearCurveQ', key, v)
for key, v in sorted(DSS.items()):
    put('expect', 'w.DeathShareBySingleAge', key, v)
for (mc, y), v in sorted(MFRAC.items()):
    put('expect', 'w.MatAvertedFrac', (mc, y), v)
for key, v in sorted(MBYIV.items()):
    if INTERV[key[0]]['maternal']:
        put('expect', 'w.MatAvertedByInterv', key, v)
for (k, y), v in sorted(MR.items()):
    put('expect', 'MR', (k, y), v)
for (x, y), v in sorted(SR.items()):
    put('expect', 'survivalRate', (x, y), v)
for (k, y), v in sorted(CMR.items()):
    put('expect', 'calculatedMortRates', (k, y), v)
for (name, idx), v in sorted(MRES.items()):
    put('expect', name, idx, v)
for (name, idx), v in sorted(RES.items()):
    put('expect', name, idx, v)
for (k, iv), v in sorted(RANK.items()):
    put('expect', 'redMortByIntervResults', (k, iv), v)
for rank, iv in enumerate(order, 1):
    put('expect', 'redMortByIntervSortedIDs', (rank,), iv)
put('expect', 'redMortByIntervSortedIDs', (len(order) + 1,), 255)

print('\n'.join(out))
