#!/usr/bin/env python3
"""Reference values of the uncertainty analysis, for ua_reference_test.cpp.

Six small uneven cases, each computed here straight from the rules of the analysis:

- prevalence by sex and age group: the three computed prevalences of the indicator table (males 15-24,
  females 15-24, both sexes 0-14) over nine years of populations and HIV populations that differ by year,
  sex and age group, sums kept as 4-byte floats, 0 where the population is 0;
- sorted runs, rescaling and bounds: nine iterations of five indicators over nine years (ties, negatives,
  medians of 0 and below), sorted ascending, rescaled to the base projection's value at the median
  position Round(N / 2), read back as bound rows at a confidence interval of 83 %; and the bound positions
  of several intervals and iteration counts (round half to even);
- the draws of a Monte Carlo run: six iterations from seed 173 of the system's generator, in the order of
  the run (curve, the fast progression medians that the projection's 2.0 % marks, age pattern, transmission,
  fertility, cotrimoxazole, sex ratio by year, survival on treatment), over curves counted by their weights,
  progression patterns whose rows have their own medians, and the age patterns of set 1;
- the perturbation scale of the curve fit: the targets of curves 2 to 4 of every data-quality item (the
  national-survey item at -25 % / +45 %), each target moved up or down with equal chance by a half-normal
  percentage of half the bound;
- the calibration year: 1000 fitted curves of a projection of 1976-2015 calibrated to the data up to 2008
  (years without data become 0, years after 2008 take the 2008 ratio), sorted by year and scaled so that
  the median passes through the data of 1999; and a few values of the three- and five-parameter curves;
- the aggregate uncertainty: two files whose projections differ in the share of women and men at 15-24 and
  in their children, counts summed and each rate weighted by the population it is a rate of.

    python3 ua_reference.py > ua_reference.txt
"""

import math
import random
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


# ---- The generator ------------------------------------------------------------------------------------------

class Generator:
    """seed := seed * 134775813 + 1 (mod 2^32); uniform = seed / 2^32; an integer in [0, n) is the upper
    32 bits of n * seed; RandomRange(a, b) = min(a, b) + an integer in [0, |b - a|); normal draws by the polar
    method, u1 then u2, until w = u2^2 + u1^2 lies below 1."""

    def __init__(self, seed):
        self.seed = seed

    def next(self):
        self.seed = (self.seed * 134775813 + 1) % 2 ** 32
        return self.seed

    def uniform(self):
        return self.next() / 2 ** 32

    def below(self, n):
        return (n * self.next()) >> 32 if n > 0 else 0

    def random_range(self, a, b):
        return min(a, b) + self.below(abs(b - a))

    def normal(self, m, s):
        while True:
            u1 = 2 * self.uniform() - 1
            u2 = 2 * self.uniform() - 1
            w = u2 * u2 + u1 * u1
            if 0 < w < 1:
                return m + s * u1 * math.sqrt(-2 * math.log(w) / w)


def round_half_even(x):
    return int(round(x))


# ---- 1. Prevalence by sex and age group ----------------------------------------------------------------------

N1 = 9  # 2003..2011
POP = {}
HIV = {}
for y in range(1, N1 + 1):
    for s in (1, 2):
        for g in range(1, 18):
            if y == N1 and g <= 3:
                pop = hiv = 0.0  # no children counted in the last year
            else:
                pop = f32((52000 - 2300 * g + 41 * g * g) * (1 + 0.017 * y) * (1.04 if s == 2 else 1.0) + 13.25 * y)
                share = (0.004 + 0.0021 * y) * (1.6 if s == 2 else 0.8) * (3.1 if g in (4, 5) else (0.35 if g <= 3 else 1.2))
                hiv = f32(pop * share * (1 + 0.07 * ((g * 5 + y * 3 + s) % 4)))
            POP[y, s, g] = pop
            HIV[y, s, g] = hiv
            put('set', 'Pop', (y, s, g), pop)
            put('set', 'HIV', (y, s, g), hiv)


def prevalence(y, g1, g2, sexes):
    h = p = 0.0
    for s in sexes:
        for g in range(g1, g2 + 1):
            h = f32(h + HIV[y, s, g])
            p = f32(p + POP[y, s, g])
    return 0.0 if p == 0 else f32(100.0 * h / p)


for y in range(1, N1 + 1):
    put('expect', 'Prevalence', (6, y), prevalence(y, 4, 5, (1,)))
    put('expect', 'Prevalence', (7, y), prevalence(y, 4, 5, (2,)))
    put('expect', 'Prevalence', (8, y), prevalence(y, 1, 3, (1, 2)))

# ---- 2. Sorted runs, rescaling and bounds --------------------------------------------------------------------

ITER, CI = 9, 83.0
put('set', 'NumIterations', (), ITER)
put('set', 'ConfidenceInterval', (), CI)
IDS = (1, 5, 6, 12, 20)
CALC = {}
for i, id_ in enumerate(IDS):
    for y in range(1, N1 + 1):
        for k in range(0, ITER + 1):
            v = ((k * 7 + y * 3 + i * 5) % 6) * (1.5 + 0.25 * i) + 0.125 * y  # ties among the iterations
            if id_ == 12:
                v -= 6.0  # medians below 0 in some years, above in others
            if id_ == 20 and y % 3 == 0 and k > 0:
                v = 0.0 if k % 3 else 2.5  # a median of 0
            v = f32(v)
            CALC[k, id_, y] = v
            put('set', 'CalcResult', (k, id_, y), v)


def bound_index(kind, ci, n):
    half = f32((100 - ci) / 2)
    upper = f32(100 - half)
    if kind == 1:
        p = round_half_even(n * (half / 100))
    elif kind == 2:
        p = round_half_even(n / 2)
    elif kind == 3:
        p = round_half_even(n * (upper / 100))
    else:
        p = 1
    return max(p, 1)


m = round_half_even(ITER / 2)
SORTED = {}
for id_ in IDS:
    for y in range(1, N1 + 1):
        run = sorted(CALC[k, id_, y] for k in range(1, ITER + 1))
        base = CALC[0, id_, y]
        med = run[m - 1]
        f = base / med if med > 0 else 0.0
        SORTED[0, id_, y] = base
        for k in range(1, ITER + 1):
            SORTED[k, id_, y] = f32(run[k - 1] * f)
        for k in range(0, ITER + 1):
            put('expect', 'Sorted', (k, id_, y), SORTED[k, id_, y])
for id_ in IDS:
    for y in range(1, N1 + 1):
        for row in (1, 2, 3):
            put('expect', 'BoundRow', (row, id_, y), SORTED[bound_index(row, CI, ITER), id_, y])

BOUND_CASES = [(83.0, 9), (95.0, 9), (50.0, 7), (10.0, 31), (99.5, 400), (68.0, 250)]
for c, (ci, n) in enumerate(BOUND_CASES, 1):
    put('set', 'BoundCI', (c,), ci)
    put('set', 'BoundN', (c,), n)
    for kind in (1, 2, 3, 4):
        put('expect', 'Bound', (c, kind), bound_index(kind, ci, n))

# ---- 3. The draws of a Monte Carlo run -------------------------------------------------------------------------

FIRST3, N3, K3 = 2004, 10, 6
WEIGHTS = (2, 1, 3)
CURVE = {}
for b, w in enumerate(WEIGHTS, 1):
    put('set', 'CurveWeight', (b,), w)
    for y in range(1, N3 + 1):
        inc = f32(0.3 + 0.11 * b + 0.013 * y * b)
        prev = f32(1.5 + 0.4 * b + 0.07 * y)
        CURVE[b, y] = (prev, inc)
        put('set', 'CurvePrevalence', (b, y), prev)
        put('set', 'CurveIncidence', (b, y), inc)
# Curves counted by their weights: curve c belongs to the block whose weights reach c.
blocks = []
for b, w in enumerate(WEIGHTS, 1):
    blocks += [b] * w
COUNT = len(blocks)

OWN_MTCT = [None, 0.21, 0.17, 0.09, 0.32, 0.045]
OWN_SEXRATIO = [None] + [1.05 + 0.03 * y for y in range(1, N3 + 1)]
for i in range(1, 6):
    put('set', 'OwnMTCT', (i,), OWN_MTCT[i])
for y in range(1, N3 + 1):
    put('set', 'OwnSexRatio', (y,), OWN_SEXRATIO[y])
put('set', 'OwnHIVtoAIDS', (1, 1), 2.0)  # the marker of the fast progression
put('set', 'AgeDistIncRG', (), 1)

UA = {
    'TransmissionRateUA': {(): 0.06},
    'HIVTFRUA': {(4, 1): 0.74, (4, 2): 0.15, (5, 1): 0.81, (5, 2): 0.22},
    'CotrimPerNumUA': {(1,): 0.33, (2,): 0.12},
    'UaAdultFYUA': {(1,): 0.88, (2,): 0.09},
    'UaAdultSYUA': {(1,): 0.93, (2,): 0.07},
    'UaChildrenLTOneUA': {(1,): 0.79, (2,): 0.11},
    'UaChildrenGTOneFYUA': {(1,): 0.86, (2,): 0.06},
    'UaChildrenGTOneSYUA': {(1,): 0.95, (2,): 0.05},
    'HIVSexRatioUA': {(1,): 1.0, (2,): 0.08},
}
for name, cells in UA.items():
    for idx, v in cells.items():
        cells[idx] = f32(v)  # Singles of the uncertainty data
        put('set', name, idx, cells[idx])

# Progression patterns: row r has the median 6.5 + 0.5 (r - 1) years, except that rows 4 and 5 trade
# theirs, so a drawn median finds its row by the median and not by the row's place.
MEDIANS = [None] + [6.5 + 0.5 * (r - 1) for r in range(1, 15)]
MEDIANS[4], MEDIANS[5] = MEDIANS[5], MEDIANS[4]
INF_TO_TX = {}
TX_TO_DEATH = {}
for r in range(1, 15):
    INF_TO_TX[r, 0] = TX_TO_DEATH[r, 0] = MEDIANS[r]
    for t in range(1, 31):
        INF_TO_TX[r, t] = f32(1 - math.exp(-math.log(2) * (t / (0.7 * MEDIANS[r])) ** 2))
        TX_TO_DEATH[r, t] = f32(1 - math.exp(-math.log(2) * (t / (0.3 * MEDIANS[r])) ** 1.3))
    for t in range(0, 31):
        put('set', 'InfToTxProg', (r, t), INF_TO_TX[r, t])
        put('set', 'TxtoDeathProg', (r, t), TX_TO_DEATH[r, t])
AGE = {}
for a in range(1, 18):
    for g in range(4, 14):
        for sex in (1, 2):
            AGE[a, g, sex] = 0.01 * a + 0.1 * g + 0.001 * sex * g
            put('set', 'AgePattern', (a, g, sex), AGE[a, g, sex])

rng = Generator(173)


def clamp_normal(mean, sd, lo, hi):
    v = rng.normal(mean, sd)
    return lo if v < lo else (hi if v > hi else v)


def pattern_row(table, tenths):
    for r in range(1, 15):
        if round_half_even(10 * table[r, 0]) == tenths:
            return r
    raise ValueError('no row')


for k in range(1, K3 + 1):
    c = rng.random_range(1, COUNT)
    for y in range(1, N3 + 1):
        put('expect', 'DrawnPrevalence', (k, y), CURVE[blocks[c - 1], y][0])
        put('expect', 'Incidence', (k, y), CURVE[blocks[c - 1], y][1])
    # The projection's own male progression of 2.0 % in the first year marks the fast medians.
    male = clamp_normal(8.1, 1, 6.5, 10.5)
    female = clamp_normal(8.9, 1, 6.5, 10.5)
    tm = round_half_even(round_half_even(2 * male) / 2 * 10)
    tf = round_half_even(round_half_even(2 * female) / 2 * 10)
    rows = (pattern_row(INF_TO_TX, tm), pattern_row(INF_TO_TX, tf), pattern_row(TX_TO_DEATH, tm))
    for which, r in enumerate(rows, 1):
        put('expect', 'Row', (k, which), r)
    for t in (1, 5, 17, 30):
        put('expect', 'HIVtoAIDS', (k, 1, t), f32(100 * INF_TO_TX[rows[0], t]))
        put('expect', 'HIVtoAIDS', (k, 2, t), f32(100 * INF_TO_TX[rows[1], t]))
        for sex in (1, 2):
            put('expect', 'ProgAIDSDeathNoART', (k, sex, t), f32(100 * TX_TO_DEATH[rows[2], t]))
    a = rng.random_range(1, 17)
    for sex in (1, 2):
        for g in range(4, 14):
            put('expect', 'DistOfHIV', (k, sex, g), AGE[a, g, sex])
    for i in range(1, 6):
        put('expect', 'MTCT', (k, i), f32(rng.normal(OWN_MTCT[i], UA['TransmissionRateUA'][()])))
    put('expect', 'HIVTFR', (k, 4), f32(rng.normal(UA['HIVTFRUA'][4, 1], UA['HIVTFRUA'][4, 2])))
    tfr5 = f32(rng.normal(UA['HIVTFRUA'][5, 1], UA['HIVTFRUA'][5, 2]))
    for g in range(5, 11):
        put('expect', 'HIVTFR', (k, g), tfr5)
    for y in range(1, 11):
        v = f32(rng.normal(UA['CotrimPerNumUA'][1, ], UA['CotrimPerNumUA'][2, ])) if y <= 5 else 0.0
        put('expect', 'EffectTreatChild', (k, 2, y), v)
        put('expect', 'EffectTreatChild', (k, 3, y), f32(v / (y * y)))
    for y in range(1, N3 + 1):
        put('expect', 'SexRatio', (k, y), f32(rng.normal(OWN_SEXRATIO[y], UA['HIVSexRatioUA'][2, ])))

    def survival(name):
        return f32(min(1.0, rng.normal(UA[name][1, ], UA[name][2, ])))

    for y in range(1, N3 + 1):
        put('expect', 'PropSurvFYART', (k, y), survival('UaAdultFYUA'))
    for which, name in enumerate(('UaAdultSYUA', 'UaChildrenLTOneUA', 'UaChildrenGTOneFYUA',
                                  'UaChildrenGTOneSYUA'), 1):
        put('expect', 'Survival', (k, which), survival(name))

# ---- 4. The perturbation scale of the curve fit --------------------------------------------------------------

FIRST4, N4 = 1976, 40
DATA = {}
for year in range(1980, 2009):
    if year in (1983, 1990, 1991, 2001):
        continue  # empty cells of the grid
    DATA[year] = round(0.05 + 2.4 * math.exp(-((year - 1994.5) / 7.5) ** 2) + 0.013 * (year % 5), 2)
    put('set', 'Incidence', (year,), DATA[year])
TARGET = {year - FIRST4 + 1: f32(v) for year, v in DATA.items()}
put('set', 'NationalSurvey', (1,), -25)
put('set', 'NationalSurvey', (2,), 45)
RANGES = {0: (-53, 183), 1: (-38, 102), 2: (-40, 60), 3: (-25, 45)}
for q in (0, 1, 2, 3, 5):
    lower, upper = RANGES.get(q, (-40, 60))
    g = Generator(173)
    for r in (2, 3, 4):
        for k in sorted(TARGET):
            if g.random_range(0, 2) == 1:
                while True:
                    d = g.normal(0, upper / 2)
                    if d >= 0:
                        break
            else:
                while True:
                    d = g.normal(0, lower / -2)
                    if d <= 0:
                        break
            put('expect', 'Perturbed', (q, r, k), f32(TARGET[k] * (1 + d / 100)))

# ---- 5. The calibration year, the sorting and the median adjustment -----------------------------------------

CURVES = 1000


def fitted(j, k):
    """The fitted curves the calibration starts from (the test makes the same ones)."""
    if j == 1:
        return f32(0.8 + 0.02 * k)
    return f32((0.35 + 0.6 * ((j * 37) % 101) / 100.0) * (1 + 0.045 * k - 0.0009 * k * k))


LF = {(j, k): fitted(j, k) for j in range(1, CURVES + 1) for k in range(1, N4 + 1)}
for k in range(1, N4 + 1):
    LF[0, k] = TARGET.get(k, 0.0)
# The calibration: ratio of the data to curve 1 by year, the year index of 2008 as the anchor.
anchor = 2008 - FIRST4 + 1
ratio = {k: (LF[0, k] / LF[1, k] if LF[1, k] != 0 else 1.0) for k in range(1, N4 + 1)}
for j in range(1, CURVES + 1):
    for k in range(1, N4 + 1):
        LF[j, k] = f32(LF[j, k] * ratio[k if k <= anchor else anchor])
SORTED5 = {}
for k in range(1, N4 + 1):
    run = sorted(LF[j, k] for j in range(1, CURVES + 1))
    for j in range(1, CURVES + 1):
        SORTED5[j, k] = run[j - 1]
    SORTED5[0, k] = LF[0, k]
ADJ = 1999
med = SORTED5[500, ADJ - FIRST4 + 1]
factor = DATA[ADJ] / med if med != 0 else 1.0
for j in range(1, CURVES + 1):
    for k in range(1, N4 + 1):
        SORTED5[j, k] = f32(SORTED5[j, k] * factor)
        LF[j, k] = f32(LF[j, k] * factor)
put('set', 'AdjustmentYear', (), ADJ)
for k in range(1, N4 + 1):
    for j in (0, 1, 2, 25, 250, 500, 501, 975, 1000):
        put('expect', 'SortedCurve', (j, k), SORTED5[j, k])
    for j in (1, 2, 500, 1000):
        put('expect', 'Curve', (j, k), LF[j, k])


def logistic(fit, year, a, alpha, t0, b, beta):
    x = year - t0
    try:
        e = math.exp(alpha * x)
        rise = e / (1 + e) if not math.isinf(e) else 1.0
    except OverflowError:
        rise = 1.0
    if fit == 1:
        try:
            fall = math.exp(-beta * x)
            down = 2 * a * fall / (1 + fall) if not math.isinf(fall) else 0.0
        except OverflowError:
            down = 0.0
        value = rise * (down + b)
    else:
        value = a * rise
    return 0.0 if (math.isnan(value) or math.isinf(value) or value < 0) else value


LOGISTIC_CASES = [(0, 1985, 2.0, 0.4, 1995, 0, 0), (0, 2010, 1.3, -0.2, 2004, 0, 0), (1, 1990, 3.1, 0.5, 1992, 0.7, 0.15),
                  (1, 2030, 3.1, 0.5, 1992, 0.7, 0.15), (1, 2030, 1.0, 0.3, 1998, -0.4, 0.3), (1, 2001, 2.2, 0.6, 1989, 0.3, -0.05)]
for c, args in enumerate(LOGISTIC_CASES, 1):
    for i, v in enumerate(args):
        put('set', 'LogisticArgument', (c, i), v)
    put('expect', 'Logistic', (c,), logistic(*args))

# ---- 6. Aggregate uncertainty: rates weighted by the populations they are rates of --------------------------

# Two files of three iterations over 2003..2006. In the first, women outnumber men at 15-24 and children are
# few; in the second men outnumber women at 15-24 and children are many; their HIV populations differ too.
# Counts are summed; each rate is weighted, iteration by iteration, by the population it is a rate of in
# that file's projection: adult prevalence (id 5) by both sexes 15-49 (age groups 4..10), male prevalence
# 15-24 (id 6) by males of groups 4..5, female prevalence 15-24 (id 7) by females of groups 4..5, child
# prevalence (id 8) by both sexes 0-14 (groups 1..3), incidence (id 20) by both sexes 15-49 less those
# with HIV. Sums of rates times populations are formed in double and stored as 4-byte floats.
AG_FILES, AG_ITER, AG_YEARS = 2, 3, 4
AG_RATES = (5, 6, 7, 8, 20)
AG_COUNTS = (1, 3)
agr = random.Random(2107)
put('set', 'AgIterations', (), AG_ITER)
AG_POP, AG_HIV = {}, {}
for n in range(1, AG_FILES + 1):
    for y in range(1, AG_YEARS + 1):
        for g in range(1, 18):
            base = 80000 - 3500 * g + 900 * y
            if g <= 3:
                base *= 0.6 if n == 1 else 1.8
            male, female = base, base
            if g in (4, 5):
                male, female = (base * 0.7, base * 1.45) if n == 1 else (base * 1.5, base * 0.65)
            for s, p in ((1, male), (2, female)):
                AG_POP[n, y, s, g] = float(int(p * agr.uniform(0.9, 1.1)))
                AG_HIV[n, y, s, g] = float(int(AG_POP[n, y, s, g] * agr.uniform(0.0, 0.2))) if g >= 4 else 0.0
                put('set', 'AgPop', (n, y, s, g), AG_POP[n, y, s, g])
                put('set', 'AgHIV', (n, y, s, g), AG_HIV[n, y, s, g])


def ag_weight(n, y, id_):
    pop = lambda sexes, g1, g2: sum(AG_POP[n, y, s, g] for s in sexes for g in range(g1, g2 + 1))
    if id_ == 5:
        return pop((1, 2), 4, 10)
    if id_ == 6:
        return pop((1,), 4, 5)
    if id_ == 7:
        return pop((2,), 4, 5)
    if id_ == 8:
        return pop((1, 2), 1, 3)
    return pop((1, 2), 4, 10) - sum(AG_HIV[n, y, s, g] for s in (1, 2) for g in range(4, 11))


AG_SUM = {}
for n in range(1, AG_FILES + 1):
    for j in range(1, AG_ITER + 1):
        for id_ in AG_RATES + AG_COUNTS:
            for y in range(1, AG_YEARS + 1):
                v = f32(agr.uniform(0.2, 35.0) if id_ in AG_RATES else agr.uniform(1000, 90000))
                put('set', 'AgResult', (n, j, id_, y), v)
                add = v * ag_weight(n, y, id_) if id_ in AG_RATES else v
                AG_SUM[j, id_, y] = f32(AG_SUM.get((j, id_, y), 0.0) + add)
for j in range(1, AG_ITER + 1):
    for id_ in AG_RATES + AG_COUNTS:
        for y in range(1, AG_YEARS + 1):
            v = AG_SUM[j, id_, y]
            if id_ in AG_RATES:
                w = sum(ag_weight(n, y, id_) for n in range(1, AG_FILES + 1))
                v = f32(v / w) if w > 0 else 0.0
            put('expect', 'Aggregate', (j, id_, y), v)

print('# Reference values of the uncertainty analysis: python3 ua_reference.py > ua_reference.txt')
print('\n'.join(out))
