#!/usr/bin/env python3
"""Reference values of two small HIV-vaccine model runs, for hv_reference_test.cpp.

Seven years each, both sexes, uneven risk groups (four sexually active groups and injecting drug users of
each sex, a group of men who have sex with men), behaviour, coverage, STIs, condoms, PrEP, microbicides,
circumcision, treatment and needle sharing that differ by group and year, the epidemic's pulse in year 2,
stages short enough that adults reach the symptomatic state and die of AIDS within the run, and the demography's
population and deaths by age group, sex and year. The two runs take the paths the options choose:

    1  vaccine type 1 (takes or not), every HIV state vaccinated, one coverage for everybody,
       behaviour pulled back by the vaccine, the single group of men who have sex with men;
    2  vaccine type 2 (partial protection), only the HIV-negative vaccinated, coverage by risk group,
       the four groups of men who have sex with men;
    3  a new module as it is created: every input at the value a new data object holds (each sex's adults
       spread over its groups, sexual activity from 18, no partners entered), the inputs written as expected
       values so that the test reads them from the new object instead of setting them. The first years of its
       summary table: the adults of each year (the totals of its groups, which the table shows) against the
       model's count at the start of the year (Populations, the year before's adults).

Each run also gives the HIV prevalence by risk group as the displays show it: the prevalence of the year, of
one sex or of both (the people living with HIV in the group at the end of the year over the group's adults
then, so a group of men alone shows the men's prevalence), and of all adults.

Everything is computed here in double precision straight from the rules of the model (first year, demographic
rates, behavioural effect, vaccinations, recruitment, the HIV-negative groups, prevalence, transmission through
sex between men and women, between men and through injecting, the HIV-positive states with the groups' mobility,
deaths, totals, incidence, population shares and costs), holding each stored value as a 4-byte float.

    python3 hv_reference.py 1 > hv_reference_1.txt
    python3 hv_reference.py 2 > hv_reference_2.txt
    python3 hv_reference.py 3 > hv_reference_3.txt
"""

import math
import struct
import sys

VARIANT = int(sys.argv[1]) if len(sys.argv) > 1 else 1
N = 7
YEARS = range(1, N + 1)


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


NEW = VARIANT == 3
# A new module's inputs are not set: they are expected of the new object.
INPUT = 'expect' if NEW else 'set'


def setv(field, idx, value, store=None, kind=None):
    value = f32(value)
    if store is not None:
        store[idx] = value
    put(kind or (INPUT if not field.startswith('Stub') else 'set'), field, idx, value)
    return value


def K(s, r):
    return r if s == 1 else r + 11


def groups(s):
    return range(1, 11) if s == 1 else range(1, 6)


# ---- Inputs ------------------------------------------------------------------------------------------------
POP, DEATHS, AIDSD = {}, {}, {}
for y in YEARS:
    for s in (1, 2):
        for g in range(1, 18):
            POP[y, s, g] = setv('StubPop', (y, s, g), 100000 * 0.93 ** (g - 1) * (1.02 if s == 2 else 1.0) * (1 + 0.015 * y))
            DEATHS[y, s, g] = setv('StubDeaths', (y, s, g), POP[y, s, g] * (0.004 + 0.0004 * g + 0.0002 * y))
            AIDSD[y, s, g] = setv('StubAIDSDeaths', (y, s, g), POP[y, s, g] * 0.0005 * y * (g >= 4))

if NEW:
    type_, targeting, covtype, nummsm, epidemic_start, Y1, YS = 1, 0, 0, 0, 1, 8, 3
else:
    type_ = 1 if VARIANT == 1 else 2
    targeting = 0 if VARIANT == 1 else 1
    covtype = 0 if VARIANT == 1 else 1
    nummsm = 0 if VARIANT == 1 else 1
    epidemic_start, Y1, YS = 2, 3, 2
for name, v in (('HVType', type_), ('Targeting', targeting), ('HVCovType', covtype), ('NumMSMRiskGroups', nummsm),
                ('EpidemicStYr', epidemic_start), ('YearsInAsymptomaticStage', Y1), ('YearsInSymptomaticStage', YS)):
    put(INPUT, name, (), v)
TransHIVF = setv('TransHIVF', (), 0.0011 if NEW else 0.0012)
TransMultM = setv('TransMultM', (), 1 if NEW else 1.3)
TransMultSTI = setv('TransMultSTI', (), 6 if NEW else 5.5)
TransMultMSM = setv('TransMultMSM', (), 2.6 if NEW else 2.4)
CondomEff = setv('CondomEff', (), 0.8 if NEW else 0.82)
InitialPulse = setv('InitialPulse', (), 0.001 if NEW else 0.012)
ARTSurviving = setv('ARTSurviving', (), 0.9 if NEW else 0.85)
PrePEff = setv('PrePEff', (), 0.6 if NEW else 0.55)
MicrobicideEff = setv('MicrobicideEff', (), 0.8 if NEW else 0.35)
MonthsInPrimaryStage = 3.0 if NEW else 2.5
put(INPUT, 'MonthsInPrimaryStage', (), MonthsInPrimaryStage)
INF = {i: setv('Infectiousness', (i,), v) for i, v in ((1, 8.0), (2, 1.0), (3, 4.0 if NEW else 4.5), (4, 0.6))}
VP = {i: setv('VaccineParam', (i,), v) for i, v in (((1, 50.0), (2, 50.0), (3, 0.0), (4, 20.0)) if NEW else
                                                     ((1, 60.0), (2, 30.0), (3, 40.0), (4, 6.0)))}
RWC = {i: setv('RedWHenCircum', (i,), v) / 100 for i, v in (((1, 60.0), (2, 30.0)) if NEW else ((1, 55.0), (2, 20.0)))}
BE = {i: setv('BehavEffect', (i,), v) / 100 for i, v in (((1, 0.0), (2, 0.0)) if NEW else ((1, 25.0), (2, 40.0)))}
# The target shares of men add up to more than 100 % (their groups below the targets from the first model year
# on: recruitment refills them) and those of women to less (above the targets: last year's shares kept).
MEN = {1: 32, 2: 37, 3: 18, 4: 6.5, 5: 2, 6: 3.2, 7: 1.5, 8: 1.2, 9: 0.9, 10: 1.7}
WOMEN = {1: 28, 2: 46, 3: 15, 4: 6, 5: 2}
DURS = {3: 9, 4: 4, 5: 7, 6: 12, 7: 8, 8: 6, 9: 5, 10: 11, 14: 10, 15: 5, 16: 6}
if NEW:
    # A new module: men not yet sexually active, low, medium, high risk, injecting drug users, men who have sex
    # with men; women the first five; every group for life but women at high risk (five years).
    MEN = {1: 12, 2: 60, 3: 17, 4: 8, 5: 1, 6: 2}
    WOMEN = {1: 12, 2: 70, 3: 14, 4: 3, 5: 1}
    DURS = {k: 5 if k == 15 else 1000 for k in range(0, 18)}
BEH = {}
for k in range(0, 18):
    share = MEN.get(k, 0) if k <= 10 else WOMEN.get(k - 11, 0)
    BEH[k, 1] = setv('Behavior', (k, 1), share)
    BEH[k, 2] = setv('Behavior', (k, 2), DURS.get(k, 1000 if k in (1, 2, 12, 13) else 0))
PM15 = {j: setv('PercMarried', (j,), 0 if NEW else 20 + 4 * j) for j in range(0, 15)}
IR = {}
for s in range(0, 3):
    for r in range(0, 11):
        IR[s, r] = setv('IncRecruitment', (s, r), 0 if NEW else 10 + 3 * r + 5 * s)
AFS, FI, PI, MC, ART, COST = {}, {}, {}, {}, {}, {}
STI, COND, MICRO, PREP, NP, SA, VC = {}, {}, {}, {}, {}, {}, {}
for y in YEARS:
    if NEW:
        # Sexual activity from 18; nothing else of behaviour, prevention or treatment entered.
        for s in (1, 2):
            AFS[s, y] = setv('AgeFirstSex', (s, y), 18)
            FI[s, y] = setv('ForceInf', (s, y), 0)
        PI[y] = setv('PerIDUsharing', (y,), 30) / 100
        MC[y] = setv('MalesCircum', (y,), 10) / 100
        ART[y] = setv('ARTReceive', (y,), 0) / 100
        COST[y] = setv('Cost', (y,), 0)
        for j in range(1, 16):
            STI[j, y] = setv('STIPrev', (j, y), 0)
        for j in range(1, 10):
            COND[j, y] = setv('CondomPercent', (j, y), 0)
        for j in range(0, 10):
            MICRO[j, y] = setv('MicrobicidePercent', (j, y), 0) / 100
            PREP[j, y] = setv('PrEPPercent', (j, y), 0) / 100
        for j in range(0, 15):
            NP[j, y] = setv('NumPart', (j, y), 0)
            SA[j, y] = setv('SexActs', (j, y), 0)
        for k in range(0, 18):
            VC[k, y] = setv('VacCoverage', (k, y), 0)
        continue
    for s in (1, 2):
        AFS[s, y] = setv('AgeFirstSex', (s, y), 17.5 + 0.5 * s + 0.1 * y)
        FI[s, y] = setv('ForceInf', (s, y), 0.25 + 0.05 * s)
    PI[y] = setv('PerIDUsharing', (y,), 45 - 2 * y) / 100
    MC[y] = setv('MalesCircum', (y,), 30 + 2 * y) / 100
    ART[y] = setv('ARTReceive', (y,), 10 + 5 * y) / 100
    COST[y] = setv('Cost', (y,), 12 + y)
    for j in range(1, 16):
        STI[j, y] = setv('STIPrev', (j, y), 0.02 + 0.004 * j - 0.001 * y)
    STI[15, y] = 0.0  # the model takes rows 1 to 14 only
    for j in range(1, 10):
        COND[j, y] = setv('CondomPercent', (j, y), 0.08 + 0.03 * j + 0.01 * y)
    for j in range(0, 10):
        MICRO[j, y] = setv('MicrobicidePercent', (j, y), 2 + j + 0.5 * y) / 100
        PREP[j, y] = setv('PrEPPercent', (j, y), 1 + 0.5 * j + y) / 100
    partners = {2: 1.2, 3: 2.5, 4: 14, 5: 1.5, 6: 5, 7: 4, 8: 6, 9: 3, 10: 2, 11: 1.1, 12: 2.2, 13: 40, 14: 1.4}
    acts = {2: 85, 3: 35, 4: 5, 5: 20, 6: 30, 7: 25, 8: 20, 9: 35, 10: 10, 11: 80, 12: 30, 13: 4, 14: 15}
    for j in range(0, 15):
        NP[j, y] = setv('NumPart', (j, y), partners.get(j, 0) * (1 + 0.03 * y))
        SA[j, y] = setv('SexActs', (j, y), acts.get(j, 0) * (1 - 0.02 * y))
    for k in range(0, 18):
        VC[k, y] = setv('VacCoverage', (k, y), 0 if y < 3 else (8 * (y - 2) + k) if k != 15 else 0)

# ---- The run -----------------------------------------------------------------------------------------------
A = {}  # (s, r, h, v, y)


def a(s, r, h, v, y):
    return A.get((s, r, h, v, y), 0.0)


e = VP[1] / 100
VE = {(1, 2): e, (1, 3): 0.0, (1, 4): 1 - e, (2, 2): 0.0, (2, 3): 1.0, (2, 4): 0.0}
VE = {k: f32(v) for k, v in VE.items()}
RGP = {k: 0.0 for k in range(0, 18)}
for k in range(1, 17):
    if k != 11:
        RGP[k] = f32(BEH[k, 1] / 100)
RES = {}  # stored results by (name, indexes)


def store(name, idx, value):
    RES[name, idx] = f32(value)
    return RES[name, idx]


def res(name, idx):
    return RES.get((name, idx), 0.0)


def totals(y):
    for s in (1, 2):
        tot_s = 0.0
        thiv = 0.0
        for r in groups(s):
            for h in (2, 3, 4):
                store('AdultsHIV', (s, r, h, y), sum(a(s, r, h, v, y) for v in (1, 2, 3, 4)))
            for h in (1, 2, 3, 4):
                A[s, r, h, 0, y] = f32(sum(a(s, r, h, v, y) for v in (1, 2, 3, 4)))
            A[s, r, 0, 0, y] = f32(sum(a(s, r, h, v, y) for h in (1, 2, 3, 4) for v in (1, 2, 3, 4)))
            tot_s += A[s, r, 0, 0, y]
            for v in (1, 2, 3, 4):
                A[s, r, 0, v, y] = f32(sum(a(s, r, h, v, y) for h in (1, 2, 3, 4)))
            thiv += sum(res('AdultsHIV', (s, r, h, y)) for h in (2, 3, 4))
        A[s, 0, 0, 0, 1 * 0 + y] = f32(tot_s)
        store('TotalAdultsHIV', (s, y), thiv)


# First year.
for s in (1, 2):
    P = sum(POP[1, s, g] for g in range(4, 11))
    for r in groups(s):
        A[s, r, 1, 1, 1] = f32(P * BEH[K(s, r), 1] / 100)
totals(1)
for s in (1, 2):
    store('Populations', (s, 1), sum(a(s, r, h, v, 1) for r in groups(s) for h in (1, 2, 3, 4) for v in (1, 2, 3, 4)))
    store('TotalVaccinated', (s, 1), 0.0)
store('Populations', (0, 1), res('Populations', (1, 1)) + res('Populations', (2, 1)))
store('Unvaccinated', (1,), res('Populations', (0, 1)))

# Demographic rates.
for y in YEARS:
    for s in (1, 2):
        D = sum(DEATHS[y, s, g] - AIDSD[y, s, g] for g in range(4, 11))
        Nn = sum(POP[y, s, g] for g in range(4, 11))
        store('NonAIDSDeathRate', (s, y), D / Nn)
        store('RateofAging', (s, y), (POP[y, s, 10] + POP[y, s, 11]) / 10 / Nn)

# Behavioural effect.
E = max(BE[1], BE[2])
for y in YEARS:
    for r in range(2, 11):
        c = 0 if covtype == 0 else r
        if r <= 4 and BEH[r, 1] + BEH[r + 11, 1] > 0:
            C = (VC[c, y] * BEH[r, 1] + VC[c + 11, y] * BEH[r + 11, 1]) / (BEH[r, 1] + BEH[r + 11, 1])
            COND[r, y] = f32(COND[r, y] + (COND[r, 1] - COND[r, y]) * C / 100 * E)
        NP[r, y] = f32(NP[r, y] + (NP[r, 1] - NP[r, y]) * VC[c, y] / 100 * E)
        SA[r, y] = f32(SA[r, y] + (SA[r, 1] - SA[r, y]) * VC[c, y] / 100 * E)
        if r <= 4:
            NP[r + 9, y] = f32(NP[r + 9, y] + (NP[r + 9, 1] - NP[r + 9, y]) * VC[c + 11, y] / 100 * E)
            SA[r + 9, y] = f32(SA[r + 9, y] + (SA[r + 9, 1] - SA[r + 9, y]) * VC[c + 11, y] / 100 * E)

W = VP[4]
Yv = int(Y1 * (VP[3] + 100) / 100)
pulse_done = False
pm_star = pf_star = 0.0
e1, e2 = VP[1] / 100, VP[2] / 100


def dur(s, r):
    return BEH[K(s, r), 2]


def share(s, r):
    return BEH[K(s, r), 1] / 100


def phi(s, r, h, y0):
    if targeting == 1:
        return 1.0 if h == 1 else 0.0
    den = a(s, r, 0, 1, y0)
    return a(s, r, h, 1, y0) / den if den != 0 else 0.0


def next_group(s, r, h, v, y0):
    if r in (2, 3, 4):
        return a(s, r + 1, h, v, y0) / dur(s, r + 1)
    return 0.0


def into_group2(s, h, v, y0):
    return sum(a(s, rr, h, v, y0) / dur(s, rr) for rr in (3, 4, 5))


def year_risk(b, acts, prev, partners):
    return 1 - ((1 - b) ** acts * prev + (1 - prev)) ** partners


for y in range(2, N + 1):
    y0 = y - 1
    for s in (1, 2):
        for r in groups(s):
            for h in (1, 2, 3, 4):
                for v in (1, 2, 3, 4):
                    A[s, r, h, v, y] = a(s, r, h, v, y0)
    for s in (1, 2):
        store('Populations', (s, y), sum(a(s, r, h, v, y) for r in groups(s) for h in (1, 2, 3, 4) for v in (1, 2, 3, 4)))
    store('Populations', (0, y), res('Populations', (1, y)) + res('Populations', (2, y)))
    Q = {s: (POP[y, s, 3] + POP[y, s, 4]) / 10 for s in (1, 2)}
    for s in (1, 2):
        tv = 0.0
        for r in groups(s):
            for h in (1, 2, 3, 4):
                store('Vaccinated', (s, r, h, y), a(s, r, h, 2, y) + a(s, r, h, 3, y) + a(s, r, h, 4, y))
                tv += res('Vaccinated', (s, r, h, y))
            A[s, r, 0, 1, y] = f32(sum(a(s, r, h, 1, y) for h in (1, 2, 3, 4)))
        store('TotalVaccinated', (s, y), tv)
    store('TotalVaccinated', (0, y), res('TotalVaccinated', (1, y)) + res('TotalVaccinated', (2, y)))
    store('Unvaccinated', (y,), res('Populations', (0, y)) - res('TotalVaccinated', (0, y)))
    # Step 5.
    NV = {}
    tnv = 0.0
    for s in (1, 2):
        for r in groups(s):
            c = 0 if covtype == 0 else K(s, r)
            H = 1 if targeting == 1 else 4
            nv = 0.0
            for h in range(1, H + 1):
                if a(s, 0, 0, 0, y0) == 0 or W == 0 or c > 14:
                    x = 0.0
                else:
                    x = ((Q[s] * a(s, r, h, 0, y0) / a(s, 0, 0, 0, y0) + a(s, r, h, 0, y0)) * VC[c, y] / 100 -
                         (a(s, r, h, 2, y0) + a(s, r, h, 3, y0) + a(s, r, h, 4, y0)) * (1 - 1 / W))
                    x = max(x, 0.0)
                nv += x
            NV[s, r] = store('NewVaccinations', (s, r, y), nv)
            tnv += NV[s, r]
    store('TotalNewVaccinations', (y,), tnv)
    # Step 6.
    M = {s: max(AFS[s, y] - 15, 1.0) for s in (1, 2)}
    B = {s: a(s, 1, 1, 1, y0) / M[s] for s in (1, 2)}
    for s in (1, 2):
        if a(s, 0, 0, 0, y0) == 0:
            continue
        S = 0.0
        for r in (range(2, 11) if s == 1 else range(2, 6)):
            k = K(s, r)
            g = share(s, r) - a(s, r, 0, 0, y0) / a(s, 0, 0, 0, y0)
            if g > 0:
                if dur(s, r) == 0 or B[s] == 0:
                    RGP[k] = 0.0
                else:
                    RGP[k] = f32((g * IR[s, r] / 100 + share(s, r) / dur(s, r)) * a(s, 0, 0, 0, y0) / B[s] + share(s, r))
            S += RGP[k]
        if s == 1:
            if nummsm == 1:
                S -= RGP[6]
                RGP[6] = 0.0
            else:
                for r in range(7, 11):
                    S -= RGP[r]
                    RGP[r] = 0.0
        for k in (range(2, 11) if s == 1 else range(13, 17)):
            RGP[k] = f32(RGP[k] / S)
    D = {s: res('NonAIDSDeathRate', (s, y)) + res('RateofAging', (s, y)) for s in (1, 2)}
    # Step 7.
    for s in (1, 2):
        a111 = a(s, 1, 1, 1, y0)
        vac = a(s, 1, 1, 2, y0) + a(s, 1, 1, 3, y0) + a(s, 1, 1, 4, y0)
        tot1 = A[s, 1, 0, 1, y]
        if M[s] - D[s] * a111 - NV[s, 1] * a111 == 0 or vac + tot1 == 0:
            A[s, 1, 1, 1, y] = 0.0
        else:
            A[s, 1, 1, 1, y] = f32(max(Q[s] - B[s] - D[s] * a111 - NV[s, 1] * a111 / tot1 + vac / W + a111, 0.0))
        for v in (2, 3, 4):
            av = a(s, 1, 1, v, y0)
            A[s, 1, 1, v, y] = f32(max(NV[s, 1] * a111 / tot1 * VE[type_, v] + av - av / M[s] - D[s] * av - av / W, 0.0))
    # Steps 8 and 9.
    for s in (1, 2):
        for r in (range(2, 11) if s == 1 else range(2, 6)):
            k = K(s, r)
            av = a(s, r, 1, 1, y0)
            x = (B[s] * RGP[k] + av - res('NewInfections', (s, r, 1, y0)) - NV[s, r] * phi(s, r, 1, y0) +
                 (a(s, r, 1, 2, y0) + a(s, r, 1, 3, y0) + a(s, r, 1, 4, y0)) / W)
            if r == 2:
                x += into_group2(s, 1, 1, y0) - D[s] * av
            else:
                x -= (D[s] + 1 / dur(s, r)) * av
            A[s, r, 1, 1, y] = f32(x)
    # Steps 10 and 11.
    for s in (1, 2):
        for r in (range(2, 11) if s == 1 else range(2, 6)):
            k = K(s, r)
            for v in (2, 3, 4):
                av = a(s, r, 1, v, y0)
                x = (a(s, 1, 1, v, y0) / M[s] * RGP[k] + av + NV[s, r] * phi(s, r, 1, y0) * VE[type_, v] -
                     res('NewInfections', (s, r, v, y0)) - av / W)
                if r == 2:
                    x += into_group2(s, 1, v, y0) - D[s] * av
                else:
                    x -= (D[s] + 1 / dur(s, r)) * av
                A[s, r, 1, v, y] = f32(x)
    # Step 12.
    if res('AdultsHIV', (1, 0, 2, y0)) == 0:
        store('rMultAll', (y,), 1.0)
    else:
        P2 = res('AdultsHIV', (1, 0, 2, y0)) + res('AdultsHIV', (2, 0, 2, y0))
        R3 = res('AdultsHIV', (1, 0, 3, y0)) + res('AdultsHIV', (2, 0, 3, y0))
        S4 = res('AdultsHIV', (1, 0, 4, y0)) + res('AdultsHIV', (2, 0, 4, y0))
        mp = MonthsInPrimaryStage
        mean = (P2 * INF[1] * mp / 12 + R3 * INF[2] + S4 * (INF[4] * ART[y] + (1 - ART[y]) * INF[3])) / (P2 * mp / 12 + R3 + S4)
        store('rMultAll', (y,), mean / 2.44 * (1 - e2 * res('TotalVaccinated', (0, y0)) / res('Populations', (0, y0))))
    rmult = res('rMultAll', (y,))
    # Step 13.
    for s in (1, 2):
        for r in groups(s):
            T = sum(a(s, r, h, v, y0) for h in (1, 2, 3, 4) for v in (1, 2, 3, 4))
            pos = sum(a(s, r, h, v, y0) for h in (2, 3, 4) for v in (1, 2, 3, 4))
            store('CalcPrevalence', (s, r, y), min(max(pos / T, 0.0), 1.0) if T != 0 else 0.0)
    # Step 14.
    for s in (1, 2):
        for h in (2, 3, 4):
            store('AdultsHIV', (s, 0, h, y), sum(res('AdultsHIV', (s, r, h, y0)) for r in (range(2, 11) if s == 1 else range(2, 6))))
    # Step 15.
    NI = {}

    def protection(r):
        return (1 - COND[r, y] * CondomEff) * (1 - PREP[r, y] * PrePEff) * (1 - MICRO[r, y] * MicrobicideEff)

    def infect(s, r, beta, acts, prev, partners):
        for v in (1, 2, 3, 4):
            if v == 2:
                NI[s, r, 2] = 0.0
                continue
            b = (1 - e1) * beta if v == 3 else beta
            NI[s, r, v] = year_risk(b, acts, prev, partners) * a(s, r, 1, v, y0)

    mc = MC[y]
    for r in range(1, 6):
        if r == 2:
            num = den = 0.0
            for r2 in range(2, 11):
                w = 1.0 if r2 == 2 else PM15[r2] / 100
                num += a(1, r2, 0, 0, y0) * res('CalcPrevalence', (1, r2, y)) * w
                den += a(1, r2, 0, 0, y0) * w
            pm_star = num / den
            num = den = 0.0
            for r2 in range(2, 6):
                w = 1.0 if r2 == 2 else PM15[r2 + 9] / 100
                num += a(2, r2, 0, 0, y0) * res('CalcPrevalence', (2, r2, y)) * w
                den += a(2, r2, 0, 0, y0) * w
            pf_star = num / den
            pm, pf = pm_star, pf_star
        else:
            pm = max(res('CalcPrevalence', (1, r, y)), pm_star)
            pf = max(res('CalcPrevalence', (2, r, y)), pf_star)
        if r <= 4:
            beta = (TransHIVF * rmult * ((1 - mc) + (1 - RWC[1]) * mc) * ((TransMultSTI - 1) * STI[r, y] + 1) *
                    protection(r))
            infect(1, r, beta, SA[r, y], pf, NP[r, y])
        if r >= 2:  # women's group 1 has not started sexual activity
            beta = (TransHIVF * TransMultM * rmult * ((1 - mc) + (1 - RWC[2]) * mc) *
                    ((TransMultSTI - 1) * STI[r + 10, y] + 1) * protection(r))
            infect(2, r, beta, SA[r + 9, y], pm, NP[r + 9, y])
    # Step 16.
    for r in range(6, 10):
        beta = (TransHIVF * rmult * TransMultMSM * ((1 - mc) + (1 - RWC[2]) * mc) * ((TransMultSTI - 1) * STI[r, y] + 1) *
                protection(r))
        infect(1, r, beta, SA[r, y], res('CalcPrevalence', (1, r, y)), NP[r, y])
    # Step 17.
    den = a(1, 5, 0, 0, y0) + a(2, 5, 0, 0, y0)
    pi_ = ((res('CalcPrevalence', (1, 5, y)) * a(1, 5, 0, 0, y0) + res('CalcPrevalence', (2, 5, y)) * a(2, 5, 0, 0, y0)) / den
           if den != 0 else 0.0)
    if PI[y] > 0:
        pi_ /= PI[y]
    for s in (1, 2):
        for v in (1, 3, 4):
            X = min(a(s, 5, 1, v, y0), a(s, 5, 0, v, y0) * PI[y] - (a(s, 5, 0, v, y0) - a(s, 5, 1, v, y0)))
            ni = FI[s, y] * rmult * pi_ * X * ((1 - e1) if v == 3 else 1.0)
            NI[s, 5, v] = max(ni, 0.0)
        NI[s, 5, 2] = 0.0
    for (s, r, v), val in NI.items():
        store('NewInfections', (s, r, v, y), val)
    ni = lambda s, r, v, t: res('NewInfections', (s, r, v, t))
    # Step 18.
    for s in (1, 2):
        for r in groups(s):
            store('ExitRate', (s, r, y), D[s] + 1 / dur(s, r))
    ER = lambda s, r, t: res('ExitRate', (s, r, t))

    def psi(s, r, h):
        return 0.0 if targeting == 1 else phi(s, r, h, y0)

    last = {1: 9, 2: 5}
    # Step 19.
    for s in (1, 2):
        pulse = {r: 0.0 for r in range(1, 11)}
        if not pulse_done and y >= epidemic_start:
            for r in range(1, 11):
                pulse[r] = a(s, r, 1, 1, y0) * InitialPulse
        for r in range(2, last[s] + 1):
            L = {v: ni(s, r, v, y0) / (1 + ER(s, r, y0)) for v in (1, 2, 3, 4)}
            A[s, r, 2, 1, y] = f32(a(s, r, 2, 1, y0) + ni(s, r, 1, y) + next_group(s, r, 2, 1, y0) - ER(s, r, y) * a(s, r, 2, 1, y0) -
                                   L[1] + pulse[r] - NV[s, r] * psi(s, r, 2) +
                                   (a(s, r, 2, 2, y0) + a(s, r, 2, 3, y0) + a(s, r, 2, 4, y0)) / W)
            for v in (2, 3, 4):
                A[s, r, 2, v, y] = f32(a(s, r, 2, v, y0) + ni(s, r, v, y) + NV[s, r] * psi(s, r, 2) * (v == 4) +
                                       next_group(s, r, 2, v, y0) - ER(s, r, y) * a(s, r, 2, v, y0) - L[v] - a(s, r, 2, v, y0) / W)
    if y >= epidemic_start:
        pulse_done = True
    # Step 20.
    for s in (1, 2):
        for r in groups(s):
            for v in (1, 2, 3, 4):
                store('NewAsymptomatic', (s, r, v, y), ni(s, r, v, y0) / (1 + ER(s, r, y)))
    # Step 21.
    for s in (1, 2):
        for r in range(2, last[s] + 1):
            G = {v: a(s, r, 3, v, y0) / (1 + ER(s, r, y)) / (Y1 if v == 1 else Yv) for v in (1, 2, 3, 4)}
            A[s, r, 3, 1, y] = f32(a(s, r, 3, 1, y0) + res('NewAsymptomatic', (s, r, 1, y)) + next_group(s, r, 3, 1, y0) -
                                   ER(s, r, y) * a(s, r, 3, 1, y0) - G[1] - NV[s, r] * psi(s, r, 3) +
                                   (a(s, r, 3, 2, y0) + a(s, r, 3, 3, y0) + a(s, r, 3, 4, y0)) / W)
            for v in (2, 3, 4):
                mob = into_group2(s, 3, v, y0) if r == 2 else 0.0
                A[s, r, 3, v, y] = f32(a(s, r, 3, v, y0) + res('NewAsymptomatic', (s, r, v, y)) + NV[s, r] * psi(s, r, 3) * (v == 4) +
                                       mob - ER(s, r, y) * a(s, r, 3, v, y0) - G[v] - a(s, r, 3, v, y0) / W)
    # Step 22.
    for s in (1, 2):
        for r in groups(s):
            for v in (1, 2, 3, 4):
                store('NewSymptomatic', (s, r, v, y), 0.0 if y < Y1 + 1 else a(s, r, 3, v, y0) / (Y1 if v == 1 else Yv))
    # Step 23.
    surv = 1 - ARTSurviving * ART[y]
    for s in (1, 2):
        for r in range(2, last[s] + 1):
            Kd = {v: a(s, r, 4, v, y0) / (1 + ER(s, r, y)) / YS * surv for v in (1, 2, 3, 4)}
            A[s, r, 4, 1, y] = f32(a(s, r, 4, 1, y0) + res('NewSymptomatic', (s, r, 1, y)) + next_group(s, r, 4, 1, y0) -
                                   ER(s, r, y) * a(s, r, 4, 1, y0) - Kd[1] - NV[s, r] * psi(s, r, 4) +
                                   (a(s, r, 4, 2, y0) + a(s, r, 4, 3, y0) + a(s, r, 4, 4, y0)) / W)
            for v in (2, 3, 4):
                A[s, r, 4, v, y] = f32(a(s, r, 4, v, y0) + res('NewSymptomatic', (s, r, v, y)) + NV[s, r] * psi(s, r, 4) * (v == 4) +
                                       next_group(s, r, 4, v, y0) - ER(s, r, y) * a(s, r, 4, v, y0) - Kd[v] - a(s, r, 4, v, y0) / W)
    # Step 24.
    td = 0.0
    for s in (1, 2):
        for r in groups(s):
            for v in (1, 2, 3, 4):
                td += store('AIDSDeaths', (s, r, v, y), a(s, r, 4, v, y0) / YS * surv)
    store('TotalAIDSDeaths', (y,), td)
    # Step 25.
    store('TotalNewInfection', (y,), sum(ni(s, r, v, y) for s in (1, 2) for r in groups(s) for v in (1, 2, 3, 4)))
    # Step 26.
    totals(y)

for y in YEARS:
    hivpos = res('TotalAdultsHIV', (1, y)) + res('TotalAdultsHIV', (2, y))
    store('Incidence', (y,), res('TotalNewInfection', (y,)) / (res('Populations', (0, y)) - hivpos))
    for s in (1, 2):
        store('PercentPop', (s, y), res('Populations', (s, y)) / res('Populations', (0, y)))
    store('CostOutput', (y,), COST[y] * res('TotalNewVaccinations', (y,)))

for (name, idx), v in sorted(RES.items()):
    put('expect', name, idx, v)
for (s, r, h, v, y), val in sorted(A.items()):
    if s >= 1 and (r == 0 or r in groups(s)):
        put('expect', 'Adults', (s, r, h, v, y), val)
for k in range(0, 18):
    put('expect', 'RiskGroupPercent', (k,), RGP[k])
# The adults of each year as the summary table shows them: the totals of the groups that close the year.
for y in YEARS:
    for s in (1, 2):
        put('expect', 'YearAdults', (s, y), A[s, 0, 0, 0, y])
    put('expect', 'YearAdults', (0, y), A[1, 0, 0, 0, y] + A[2, 0, 0, 0, y])
# The HIV prevalence by risk group as the displays show it, in percent: that of the year, the people living
# with HIV in the group (of one sex, or of both) at the end of the year divided by the group's adults then, as
# the counts of the year show them. Group 0 stands for all adults.
# The groups of men who have sex with men hold no women: both sexes show the men's prevalence there.
for y in YEARS:
    for s in (0, 1, 2):
        for k in range(0, 11):
            if s != 0 and k != 0 and k not in groups(s):
                continue
            positive = total = 0.0
            for s2 in ((1, 2) if s == 0 else (s,)):
                for r in (groups(s2) if k == 0 else [k] if k in groups(s2) else []):
                    for h in (1, 2, 3, 4):
                        for v in (1, 2, 3, 4):
                            total += a(s2, r, h, v, y)
                            if h >= 2:
                                positive += a(s2, r, h, v, y)
            put('expect', 'GroupPrevalence', (s, k, y), positive / total * 100 if total > 0 else 0.0)

print('\n'.join(out))
