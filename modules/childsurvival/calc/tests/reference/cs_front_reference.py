#!/usr/bin/env python3
"""Reference values of the first thirteen lives-saved steps, for cs_reference_test.cpp.

The same nine years as cs_reference.py (coverage base year in year 3). From the projection's inputs alone, in
double precision straight from the rules, this computes what the later steps read:

- coverage falling somewhere below its base year, vaccine efficacy at the coverage reached (every band, the
  extrapolation below 60 % and the first column below 55 %), the coverage difference of interventions 45 and 46,
  effective efficacy over the delivery channels, and the exposure risks;
- breastfeeding patterns from the coverage of its promotion, growth restriction after interventions 15, 17, 14
  and 12 (the share of first and second births from the demography's fertility and women);
- wasting bands and the mortality through them, the diarrhoea incidence after breastfeeding and five
  interventions, stunting after its five pathways with the carry-over between age groups, the stunting bands,
  mean height and mortality through stunting (the normal distribution by its usual approximations);
- the breastfeeding and growth-restriction risk tables and the pathways' shares of the stunting reduction
  carried into the older age groups.

    python3 cs_front_reference.py > cs_front_reference.txt
"""

import math

FIRST, FINAL = 2000, 2008
F = FINAL - FIRST + 1
B = 3
YEARS = range(B, F + 1)
AGES = range(1, 6)
NUTRITION = (8, 9, 11, 12)
VACCINE_OF = {53: 1, 54: 2, 55: 3, 56: 4, 57: 5, 50: 6}

out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


# ---- Inputs --------------------------------------------------------------------------------------------
COV = {}


def set_cov(iv, fn):
    for a in range(0, 6):
        for y in range(1, F + 1):
            COV[iv, a, y] = fn(a, y)
            put('set', 'Coverage', (iv, a, y), COV[iv, a, y])


after = lambda y: max(0, y - B)
VACC_COV = {53: 96, 54: 78, 55: 57, 56: 49, 57: 88, 50: 61}
for iv, c0 in VACC_COV.items():
    set_cov(iv, lambda a, y, c0=c0: min(100.0, c0 + 0.5 * a + 1.3 * after(y)))
set_cov(45, lambda a, y: 40 + a + 3 * after(y))
set_cov(46, lambda a, y: 22 + 0.5 * a + 1 * after(y))
for k, iv in enumerate((47, 48, 49)):
    set_cov(iv, lambda a, y, k=k: 30 + 5 * k + 2 * after(y))
set_cov(39, lambda a, y: 25 + a + 4 * after(y))
set_cov(73, lambda a, y: 15 + 2 * a + 5 * after(y) * (a != 3))  # age group 3 unchanged
set_cov(42, lambda a, y: 20 + 3 * after(y))
set_cov(43, lambda a, y: 10 + 2 * after(y))
set_cov(52, lambda a, y: 5 + a + 4 * after(y))
for iv, e0 in ((15, 30), (17, 10), (14, 25), (12, 40)):
    set_cov(iv, lambda a, y, e0=e0: e0 + 3.5 * after(y))
set_cov(51, lambda a, y: 60 + 2 * after(y))
set_cov(71, lambda a, y: 35 + a)
set_cov(60, lambda a, y: 50 - 2 * after(y) * (a == 2))  # falls in age group 2: coverage below the base year

EFF_IV = (45, 46, 47, 51, 52, 69, 71, 60, 53)
EFF1, REL, DMD = {}, {}, {}
for n, iv in enumerate(EFF_IV):
    for c in (1, 8, 9, 11, 12):
        for a in AGES:
            EFF1[iv, c, a] = 0.2 + 0.05 * (n % 5) + 0.01 * a + 0.005 * c
            put('set', 'Efficacy', (2, 1, iv, c, a), EFF1[iv, c, a])
    for m in (1, 2, 3, 4):
        REL[iv, m] = 1.0 - 0.1 * m - 0.02 * n
        put('set', 'RelEfficacy', (2, iv, m), REL[iv, m])
        for y in range(1, F + 1):
            DMD[iv, m, y] = (40, 30, 20, 10)[m - 1] + (y - 5) * (1 if m == 1 else -1 / 3)
            put('set', 'DelivModeDist', (iv, m, y), DMD[iv, m, y])
VEFF = {}
for v in range(1, 7):
    for c in range(1, 17):
        for a in AGES:
            for col in range(1, 11):
                VEFF[v, c, col, a] = (0.3 + 0.05 * col + 0.01 * v) * (1 if c in (8, 9, 10, 11, 12, 13) else 0.5) - 0.004 * a
                put('set', 'VaccineEff', (2, v, c, col, a), VEFF[v, c, col, a])
HS = {}
for st in (1, 2):
    for a in range(0, 6):
        HS[st, a] = (0.0, 40.0 + 3 * a, 65.0 - 2 * a)[st]
        put('set', 'HealthStatus', (st, a), HS[st, a])
HS[3, 0], HS[4, 0] = 55.0, 24.0
put('set', 'HealthStatus', (3, 0), HS[3, 0])
put('set', 'HealthStatus', (4, 0), HS[4, 0])
put('set', 'EnterBFImproveData', (), 1)
BFP = {}
for a in AGES:
    base = {1: (45 - 3 * a, 20, 25 - a, 10 + 4 * a), 2: (30, 30, 25, 15), 3: (5, 10, 60, 25), 4: (0, 5, 55, 40),
            5: (0, 0, 40, 60)}[a]
    for k in (1, 2, 3, 4):
        for y in range(1, F + 1):
            BFP[k, a, y] = base[k - 1]
            put('set', 'BreastfeedPrev', (k, a, y), BFP[k, a, y])
IBF = {}
for a in AGES:
    IBF[1, a], IBF[2, a] = 0.55 + 0.03 * a, 0.8
    put('set', 'ImpactBFImprovement', (2, 1, a), IBF[1, a])
    put('set', 'ImpactBFImprovement', (2, 2, a), IBF[2, a])
IIUGR = {}
for item in (1, 2, 3, 4):
    IIUGR[1, item] = 0.08 + 0.06 * item
    put('set', 'ImpactsIUGR_LBW', (2, 1, item), IIUGR[1, item])
IIUGR[2, 4] = 0.45
put('set', 'ImpactsIUGR_LBW', (2, 2, 4), 0.45)
PCI = {}
for y in range(1, F + 1):
    PCI[y] = 38 + 1.5 * y
    put('set', 'PerCapitaInc', (y,), PCI[y])
WASTING, STUNTING, IOW, RRW, RRS, IOS, RRD, DIR, DINC = {}, {}, {}, {}, {}, {}, {}, {}, {}
for a in AGES:
    WASTING[a] = 4.0 + 1.5 * a
    put('set', 'Wasting', (a,), WASTING[a])
    IOW[1, a], IOW[2, a] = 0.7, 0.6 + 0.02 * a
    put('set', 'ImpactsOnWasting', (2, 1, a), IOW[1, a])
    put('set', 'ImpactsOnWasting', (2, 2, a), IOW[2, a])
    for y in range(1, F + 1):
        STUNTING[a, y] = 18.0 + 4 * a - 0.5 * y
        put('set', 'Stunting', (a, y), STUNTING[a, y])
    for c in NUTRITION:
        for k in (2, 3, 4):
            RRW[c, k, a] = 1 + 0.6 * (k - 1) + 0.05 * c
            RRS[c, k, a] = 1 + 0.4 * (k - 1) + 0.03 * c + 0.02 * a
            put('set', 'RelRisksWasting', (2, c, 1, k, a), RRW[c, k, a])
            put('set', 'RelRisksStunting', (2, c, 1, k, a), RRS[c, k, a])
    for item in range(1, 12):
        IOS[item, a] = {1: 1.9, 3: 2.3, 5: 0.8, 6: 1.1, 7: 0.7, 8: 1.05, 9: 1.04, 10: 0.85, 11: 1.02}.get(item, 1.0) + 0.01 * a
        put('set', 'ImpactsOnStunting', (2, item, 1, a), IOS[item, a])
    for k in (1, 2, 3, 4):
        RRD[1, k, a] = (1.0, 1.6, 2.2, 3.5)[k - 1] + 0.05 * a
        put('set', 'RelRisksDiarrhea', (2, 1, k, a), RRD[1, k, a])
    RRD[2, 1, a] = 0.65
    put('set', 'RelRisksDiarrhea', (2, 2, 1, a), 0.65)
    for k in range(1, 6):
        DIR[k, 1, a], DIR[k, 2, a] = 0.3 + 0.05 * k, 0.9 - 0.05 * k
        put('set', 'DiarrIncReduction', (2, k, 1, a), DIR[k, 1, a])
        put('set', 'DiarrIncReduction', (2, k, 2, a), DIR[k, 2, a])
    DINC[a] = 2.5 + 0.4 * a
    put('set', 'DiarIncidence', (a,), DINC[a])
IBM = {}
for s in (8, 9):
    for j in (1, 2):
        for k in (1, 2, 3, 4):
            for a in AGES:
                IBM[s, j, k, a] = (1.0 + 0.5 * k + 0.1 * a + 0.2 * (s - 8)) if j == 1 else 0.6 + 0.05 * k
                put('set', 'ImpactBFOnMort', (2, s, j, k, a), IBM[s, j, k, a])
RRI = {}
for c in range(1, 8):
    RRI[c, 1], RRI[c, 2] = 1.5 + 0.2 * c, 0.7 + 0.02 * c
    put('set', 'RelRisksIUGR_LBW', (2, c, 1, 1), RRI[c, 1])
    put('set', 'RelRisksIUGR_LBW', (2, c, 2, 1), RRI[c, 2])
TFR_B = 4.2
ASFR = {4: 11.0, 5: 24.0, 6: 24.0, 7: 19.0, 8: 13.0, 9: 7.0, 10: 2.0}
WOMEN = {g: 100000.0 - 6000 * (g - 4) for g in range(4, 11)}
put('set', 'QMTFR', (B,), TFR_B)
for g in range(4, 11):
    put('set', 'QMASFR', (B, g), ASFR[g])
    put('set', 'QMFemalePop', (1, g), WOMEN[g])


def cov(iv, a, y):
    return COV.get((iv, a, y), 0.0) / 100


# ---- Normal distribution -------------------------------------------------------------------------------
def std_cdf(x):
    t = 1 / (1 + 0.2316419 * x)
    d = math.exp(-x * x / 2) / math.sqrt(2 * math.pi)
    return 1 - d * (0.31938153 * t - 0.356563782 * t ** 2 + 1.781477937 * t ** 3 - 1.821255978 * t ** 4 +
                    1.330274429 * t ** 5)


def phi(x):
    return std_cdf(x) if x >= 0 else 1 - std_cdf(-x)


def tail_inv(q):
    t = math.sqrt(math.log(1 / (q * q)))
    return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) / (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t ** 3)


def phi_inv(p):
    if p < 0.5:
        return -tail_inv(p)
    return tail_inv(1 - p)


# ---- Steps 1 to 5 --------------------------------------------------------------------------------------
dec = any(COV.get((iv, a, B), 0) > COV.get((iv, a, y), 0) for iv in range(1, 76) for a in AGES for y in YEARS)
VEAC, EFFE, EXPO = {}, {}, {}
UP = (100, 95, 90, 85, 80, 75, 70, 65)
LO = (95, 90, 85, 80, 75, 70, 65, 55)
for iv, v in VACCINE_OF.items():
    for a in AGES:
        for y in YEARS:
            C = COV[iv, a, y]
            k = next((k for k in range(1, 9) if LO[k - 1] <= C), None)
            for c in range(1, 17):
                E = lambda col: VEFF[v, c, col, a]
                VEAC[v, c, a, y] = E(1) if k is None else E(11 - k) - (E(11 - k) - E(10 - k)) * (UP[k - 1] - C) / 5
COV45 = {(a, y): COV[45, a, y] - COV[46, a, y] for a in AGES for y in YEARS}
for (iv, c, a), e in EFF1.items():
    for y in YEARS:
        EFFE[iv, c, a, y] = e * sum(REL[iv, m] * DMD[iv, m, y] / 100 for m in (1, 2, 3, 4))
for iv, c, st in ((51, 8, 1), (71, 8, 1), (52, 8, 2), (69, 8, 2), (52, 9, 2), (51, 11, 1), (71, 11, 1), (51, 12, 1),
                  (52, 12, 2)):
    for a in AGES:
        for y in YEARS:
            e = EFFE.get((iv, c, a, y), 0.0)
            R = 1 / (1 - e)
            H = HS[st, a]
            EXPO[1, iv, c, a, y] = R
            EXPO[2, iv, c, a, y] = (H / 100 * R) / (H * (R - 1) / 100 + 1)

# ---- Step 6: breastfeeding from the promotion's coverage -----------------------------------------------
BFA = {}
for a in range(1, 5):
    bf = lambda k: BFP[k, a, B]
    O = (100 - bf(1)) / bf(1) if a <= 2 else bf(4) / (100 - bf(4))
    I1 = IBF[1, a]
    Rf = lambda y: cov(39, a, y) + (1 - cov(39, a, y)) * I1
    for y in YEARS:
        Q = O * Rf(y) / Rf(B)
        if bf(1) == 0:
            s = 0.0
        elif a <= 2:
            s = ((100 - bf(1)) - 100 * Q / (Q + 1)) / (100 - bf(1))
        else:
            s = (bf(4) - 100 * Q / (Q + 1)) / bf(4)
        t = 1 if a <= 2 else 3
        new = {t: bf(t) + (100 - bf(t)) * s}
        others = [k for k in (1, 2, 3, 4) if k != t]
        T = sum(bf(k) for k in others)
        for k in others:
            new[k] = bf(k) * (100 - new[t]) / T if T != 0 else (100 - new[t] if k == 4 else 0.0)
        for k in (1, 2, 3, 4):
            BFA[k, a, y] = max(new[k], 0.0)
for k in (1, 2, 3, 4):
    for y in YEARS:
        BFA[k, 5, y] = 0.0  # age group 5 is not touched

# ---- Step 7: growth restriction ------------------------------------------------------------------------
Fc, Bc = {3: 0.0}, {3: 0.0}
Bw = {}
for g in range(4, 11):
    f = ASFR[g] * TFR_B / 100
    Fc[g] = Fc[g - 1] + f
    Bw[g] = WOMEN[g] * f
    Bc[g] = Bc[g - 1] + Bw[g]
share = 0.0
for g in range(4, 11):
    if Fc[g] >= 2:
        share = Bc[g - 1] / Bc[10] if Fc[g] == Fc[g - 1] else ((2 - Fc[g - 1]) / (Fc[g] - Fc[g - 1]) * Bw[g] + Bc[g - 1]) / Bc[10]
        break
II21 = HS[3, 0] * share / 100
PATH, IUGR = {}, {}
for y in YEARS:
    R = {}
    for iv, item in ((15, 1), (17, 2), (14, 3), (12, 4)):
        E = IIUGR[1, item]
        R[iv] = E * (cov(iv, 1, y) - cov(iv, 1, B)) / (1 - cov(iv, 1, B) * E)
    X = {1: II21 * R[15], 2: PCI[y] * R[17] / 100, 3: IIUGR[2, 4] * R[14], 4: IIUGR[2, 4] * R[12]}
    S = sum(X.values())
    for n in (1, 2, 3, 4):
        PATH[n, y] = X[n] / S if S != 0 else 0.0
    IUGR[y] = HS[4, 0] * (1 - X[1]) * (1 - X[2]) * (1 - X[3]) * (1 - X[4]) / 100

# ---- Step 8: wasting -----------------------------------------------------------------------------------
WMR = {}


def band_mortality(band, rr):
    return rr[4] * band[4] + rr[3] * band[3] + rr[2] * band[2] + band[1]


for a in AGES:
    I1, I2 = IOW[1, a], IOW[2, a]
    K0 = WASTING[a] / 100
    base = None
    for y in YEARS:
        R = I1 * I2 * (cov(73, a, y) - cov(73, a, B)) / (1 - I1 * cov(73, a, B))
        W = min(WASTING[a] * (1 - R) / 100, 0.9999)
        if W == 0:
            band = {1: 1.0, 2: 0.0, 3: 0.0, 4: 0.0}
        elif y == B:
            h = phi_inv(W)
            band = {1: 1 - phi(h + 2), 2: phi(h + 2) - phi(h + 1), 3: phi(h + 1) - phi(h), 4: phi(h)}
        else:
            top = base[1] + base[2]
            band = {1: (K0 - W) * base[1] / top + base[1], 2: (K0 - W) * base[2] / top + base[2]}
            band[3] = 1 - band[1] - band[2] - W
            band[4] = W
        if y == B:
            base = band
        for c in NUTRITION:
            rr = {2: RRW[c, 2, a], 3: RRW[c, 3, a], 4: RRW[c, 4, a]}
            WMR[c, a, y] = 1 - band_mortality(band, rr) / band_mortality(base, rr) if cov(73, a, y) != cov(73, a, B) else 0.0

# ---- Step 9: diarrhoea and stunting --------------------------------------------------------------------
BFDR, DIF, DINCR, SAI = {}, {}, {}, {}
RED = {}  # (pathway, a, y): IUGR, 4243, 52, diarrhoea, carry
Cc, Vv, Gg = {}, {}, {}
for a in AGES:
    Sb = STUNTING[a, B] / 100
    Ob = Sb / (1 - Sb)
    I = lambda item: IOS[item, a]
    RR1 = IOS[1, 1]
    Mb = None
    for y in YEARS:
        M1 = 1 - IUGR[y] + IUGR[y] * RR1 if a == 1 else 1.0
        BFDR[a, y] = sum(RRD[1, k, a] * BFA[k, a, y] / 100 for k in (1, 2, 3, 4))
        for k in range(1, 6):
            D1, D2 = DIR[k, 1, a], DIR[k, 2, a]
            DIF[k, a, y] = 1 - D2 * D1 * (cov(44 + k, a, y) - cov(44 + k, a, B)) / (1 - cov(44 + k, a, B) * D1)
        riskB = BFDR[a, B]
        DIF[0, a, y] = 1.0 if a == 5 or riskB == 0 else 1 - RRD[2, 1, a] * (1 - BFDR[a, y] / riskB)
        inc = PCI[y] / 100
        M2 = (I(5) * (1 - inc) * cov(42, a, y) + I(6) * (1 - inc) * (1 - cov(42, a, y)) + I(7) * inc * cov(43, a, y) +
              I(8) * inc * (1 - cov(43, a, y)))
        M3 = I(10) * cov(52, a, y) + I(11) * (1 - cov(52, a, y))
        inc6 = DINC[a]
        for k in range(0, 6):
            inc6 *= DIF[k, a, y]
        DINCR[a, y] = inc6
        M4 = I(9) ** inc6
        if 2 <= a <= 4:
            SA = SAI[a - 1, y]
            M5 = 1 - SA + SA * I(3)
        elif a == 5:
            L = Gg[4, y] if y <= B + 1 else (Gg[4, y - 2] + Gg[4, y - 1] + Gg[4, y]) / 3
            M5 = 1 - L + L * I(3)
        else:
            M5 = 1.0
        if y == B:
            Mb = (M1, M2, M3, M4, M5)

        def red(M, Mbase):
            Q = Ob * (M / Mbase)  # exactly Ob in the base year
            return (Sb - Q / (1 + Q)) / Sb

        differs = lambda v: abs(v - 1) > 0.0001
        r = [0.0] * 5
        if differs(RR1 if a == 1 else 0.0):
            r[0] = red(M1, Mb[0])
        if differs(I(5) * I(6) * I(7) * I(8)):
            r[1] = red(M2, Mb[1])
        if differs(I(10)):
            r[2] = red(M3, Mb[2])
        if differs(I(9)):
            r[3] = red(M4, Mb[3])
        r[4] = red(M5, Mb[4])
        C = 1 - (1 - r[0]) * (1 - r[1]) * (1 - r[2]) * (1 - r[3]) * (1 - r[4])
        SAI[a, y] = STUNTING[a, B] * (1 - C) / 100
        T = sum(r)
        if T != 0:
            r = [v / T for v in r]
        for n, v in enumerate(r):
            RED[n, a, y] = v
        Cc[a, y] = C
        Vv[a, y] = (1 - r[0]) * C if a == 1 else (1 - r[4]) * C + r[4] * C * Vv[a - 1, y]
        if a in (3, 4):
            Gg[a, y] = SAI[a, B] if y == B else STUNTING[a, B] * (1 - (Cc[a, y - 1] - Vv[a, y - 1] + Vv[a, y])) / 100

# ---- Steps 10 to 12 ------------------------------------------------------------------------------------
BFR = {}
for i in (1, 2, 8, 9):
    s = 8 if i == 1 else 9 if i == 2 else i
    for a in AGES:
        for k in (1, 2, 3, 4):
            BFR[i, 1, k, a] = 1 - IBM[s, 1, k, a] / IBM[s, 1, 4, a]
            BFR[i, 2, k, a] = IBM[s, 2, k, a]
IUGRT = {}
for c in range(1, 8):
    IUGRT[c, 1] = 1 - 1 / RRI[c, 1]
    IUGRT[c, 2] = RRI[c, 2]
MEDIAN = (49.51595, 54.2058, 66.67735, 74.8819, 87.1157)
SDH = (1.8779, 1.95035, 2.20335, 2.4756, 3.1409)
SMR, MHL = {}, {}
for a in AGES:
    base = None
    for y in YEARS:
        K = SAI[a, y]
        if K != 0:
            h = phi_inv(K)
            band = {1: 1 - phi(h + 1), 2: phi(h + 1) - phi(h), 3: phi(h) - phi(h - 1), 4: phi(h - 1)}
            MHL[a, y] = MEDIAN[a - 1] - (h + 2) * SDH[a - 1]
        else:
            band = {1: 1.0, 2: 0.0, 3: 0.0, 4: 0.0}
            MHL[a, y] = MEDIAN[a - 1]
        if y == B:
            base = band
        for c in NUTRITION:
            rr = {2: RRS[c, 2, a], 3: RRS[c, 3, a], 4: RRS[c, 4, a]}
            SMR[c, a, y] = 1 - band_mortality(band, rr) / band_mortality(base, rr)

# ---- Step 13: the pathways' shares of the stunting reduction -------------------------------------------
SI, S44, S52, S39, SD = {}, {}, {}, {}, {}
SIC, S44C, S52C, S39C, SDC = {}, {}, {}, {}, {}
for a in AGES:
    for y in YEARS:
        Tb = sum(DIF[k, a, B] for k in range(0, 6))
        Ty = sum(DIF[k, a, y] for k in range(0, 6))
        sh = {k: 0.0 if abs(Tb - Ty) <= 0.0001 else (1 - DIF[k, a, y]) * RED[3, a, y] / (Tb - Ty) for k in range(0, 6)}
        C = RED[4, a, y]
        if a <= 3:
            for n in (1, 2, 3, 4):
                SI[n, a, y] = PATH[n, y] * RED[0, a, y] + (SI[n, a - 1, y] * C if a > 1 else 0.0)
            S44[a, y] = (S44[a - 1, y] * C if a > 1 else 0.0) + RED[1, a, y]
            for m in range(1, 6):
                SD[m, a, y] = sh[m] + (C * SD[m, a - 1, y] if a > 1 else 0.0)
            S39[a, y] = sh[0] + (C * S39[a - 1, y] if a > 1 else 0.0)
            S52[a, y] = (S52[a - 1, y] * C if a > 1 else 0.0) + RED[2, a, y]
        else:
            frm = a - 1
            for n in (1, 2, 3, 4):
                SI[n, a, y] = PATH[n, y] * RED[0, a, y] + SIC[n, frm, y] * C
            S44[a, y] = S44C[frm, y] * C + RED[1, a, y]
            for m in range(1, 6):
                SD[m, a, y] = sh[m] + C * SDC[m, frm, y]
            S39[a, y] = sh[0] + C * S39C[frm, y]
            S52[a, y] = S52C[frm, y] * C + RED[2, a, y]
        if a in (3, 4):
            for n in (1, 2, 3, 4):
                if a == 3:
                    SIC[n, 3, y] = SI[n, 3, y if y == B else y - 1]
                else:
                    Sx = lambda x: SI[n, 4, x]
                    SIC[n, 4, y] = 0.0 if y <= B + 2 else (Sx(y - 1) / 2 + Sx(y)) / 2 if y == B + 3 else \
                        (Sx(y - 2) / 3 + Sx(y - 1) / 3 + Sx(y)) / 3
            Nn = S44[a, y] + S39[a, y] + S52[a, y] + sum(SD[m, a, y] for m in range(1, 6))
            L = sum(SIC[n, a, y] for n in (1, 2, 3, 4))
            f = (1 - L) / Nn if Nn != 0 else 0.0
            S44C[a, y], S39C[a, y], S52C[a, y] = S44[a, y] * f, S39[a, y] * f, S52[a, y] * f
            for m in range(1, 6):
                SDC[m, a, y] = SD[m, a, y] * f
            if a == 4:
                V = lambda x: S39[4, x]
                k = y - B
                third = 1.0 / 3
                S39C[4, y] = (V(B) if k <= 1 else V(B) * third if k == 2 else V(B) * third + V(B + 1) * third if k == 3
                              else V(B) * third + V(B + 1) * third + V(B + 2) * third if k == 4
                              else V(y - 5) * third + V(y - 4) * third + V(y - 3) * third)

# ---- Results -------------------------------------------------------------------------------------------
put('expect', 'DecCoverage', (), 1 if dec else 0)
for key, v in sorted(VEAC.items()):
    if key[1] in (1, 8, 9, 10, 11, 12, 13):
        put('expect', 'w.VaccEffAtCov', key, v)
for (a, y), v in sorted(COV45.items()):
    put('expect', 'w.CovDiff45', (a, y), v)
for key, v in sorted(EFFE.items()):
    put('expect', 'w.EffEfficacy', key, v)
for key, v in sorted(EXPO.items()):
    put('expect', 'w.ExposureRisk', key, v)
for (k, a, y), v in sorted(BFA.items()):
    put('expect', 'w.BFPrevAfter', (k, a, y), v)
    if a <= 4:
        put('expect', 'BFPrevalenceResult', (k, a, y), v)
put('expect', 'ImpactsIUGR_LBW', (2, 2, 1), II21)
for (n, y), v in sorted(PATH.items()):
    put('expect', 'w.IUGRPathShare', (n, y), v)
for y, v in sorted(IUGR.items()):
    put('expect', 'IUGRResult', (y,), v)
for key, v in sorted(WMR.items()):
    put('expect', 'w.WastingMortRed', key, v)
for (a, y), v in sorted(BFDR.items()):
    put('expect', 'w.BFDiarrRisk', (a, y), v)
for key, v in sorted(DIF.items()):
    put('expect', 'w.DiarIncFactor', key, v)
for (a, y), v in sorted(DINCR.items()):
    put('expect', 'DiarrheaIncResult', (a, y), v)
for (a, y), v in sorted(SAI.items()):
    put('expect', 'StuntingAfterInterventions', (a, y), v)
for name, n in (('w.StuntRedIUGR', 0), ('w.StuntRed4243', 1), ('w.StuntRed52', 2), ('w.StuntRedDiar', 3),
                ('w.StuntCarry', 4)):
    for a in AGES:
        for y in YEARS:
            put('expect', name, (a, y), RED[n, a, y])
for key, v in sorted(BFR.items()):
    put('expect', 'w.BFRiskTable', key, v)
for key, v in sorted(IUGRT.items()):
    put('expect', 'w.IUGRRiskTable', key, v)
for key, v in sorted(SMR.items()):
    put('expect', 'w.StuntingMortRed', key, v)
for (a, y), v in sorted(MHL.items()):
    put('expect', 'MedianHeightLength', (a, y), v)
for (n, a, y), v in sorted(SI.items()):
    put('expect', 'w.StuntShareIUGR', (n, a, y), v)
for (m, a, y), v in sorted(SD.items()):
    put('expect', 'w.StuntShareDiar', (m, a, y), v)
for name, table in (('w.StuntShare44', S44), ('w.StuntShare52', S52), ('w.StuntShare39', S39)):
    for (a, y), v in sorted(table.items()):
        put('expect', name, (a, y), v)

print('\n'.join(out))
