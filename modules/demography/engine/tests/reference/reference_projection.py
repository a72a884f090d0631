#!/usr/bin/env python3
"""Reference values of a small single-year projection, for reference_projection_test.cpp.

Three years (2020-2022), both sexes, an uneven first-year population given by single age, net migration by
age group in every group (also 0-4 and 80+), life expectancy between the columns of a model life table, and
the HIV part on (incidence input, treatment, prevention of mother-to-child transmission, child treatment).
The projection is computed here in double precision straight from the rules of the cohort-component method
and of the HIV part, not from the program's code, so that a wrong index, a missing term or a year taken for
another shows as a difference.

Writes, to standard output, the file the test reads:
    set <field> <indexes...> <value>     an input of the demography data object (indexes in its own order)
    file <name> <count>                  a text file for the program's qm/ folder, its lines follow
    expect <field> <indexes...> <value>  a result

    python3 reference_projection.py > reference_projection.txt
"""

import math
import struct

FIRST, FINAL = 2020, 2022
N = FINAL - FIRST + 1
YEARS = range(1, N + 1)
SEXES = (1, 2)
AGES = range(0, 81)


def f32(x):
    """The value held as a 4-byte float."""
    return struct.unpack('f', struct.pack('f', x))[0]


def group(x):
    return min(x // 5 + 1, 17)


out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


# ---- Inputs ------------------------------------------------------------------------------------------------

# Model life table "Reference" (own table, family 10): 10 columns of rows 0..83 per sex.
COLUMNS = 10


def table_value(c, row, s):
    if row == 0:
        return (40.0 if s == 1 else 43.0) + 3.0 * (c - 1)
    factor = (1.3 - 0.07 * (c - 1)) * (1.0 if s == 1 else 0.85)
    if row == 1:
        return 0.93 + 0.005 * c - (0.004 if s == 1 else 0.0)
    if row == 81:
        return 0.70 + 0.01 * c + (0.0 if s == 1 else 0.02)
    if row == 82:
        return (0.080 - 0.005 * c) * (1.0 if s == 1 else 0.9)
    if row == 83:
        return (0.040 - 0.002 * c) * (1.0 if s == 1 else 0.9)
    q = 0.003 + 0.0004 * ((7 * row) % 5) + 0.00003 * row * row
    return 1.0 - q * factor


TABLE = {(c, r, s): table_value(c, r, s) for c in range(1, COLUMNS + 1) for r in range(84) for s in SEXES}
for s, ext in ((1, 'M'), (2, 'F')):
    lines = [' '.join(repr(TABLE[(c, r, s)]) for c in range(1, COLUMNS + 1)) for r in range(84)]
    out.append('file Reference.%s %d' % (ext, len(lines)))
    out.extend(lines)

LE = {(1, 1): 49.0, (1, 2): 53.5, (2, 1): 50.2, (2, 2): 54.1, (3, 1): 51.7, (3, 2): 55.0}
SEX_BIRTH_RATIO = {1: 104.0, 2: 105.5, 3: 103.0}
TFR = {1: 3.6, 2: 3.3, 3: 3.0}
ASFR = {}
for t in YEARS:
    base = [8, 22, 26, 20, 13, 8, 3]
    shift = [1, 0, -1, 0, 1, 0, -1]
    total = 0.0
    for i, g in enumerate(range(4, 11)):
        ASFR[(t, g)] = base[i] + (t - 1) * shift[i]
        total += ASFR[(t, g)]
    ASFR[(t, 0)] = total

FIRST_POP = {}
for s in SEXES:
    for x in AGES:
        v = 20000.0 * 0.975 ** x * (1 + 0.25 * math.sin(0.9 * x + s)) + (300.0 if x % 7 == 3 else 0.0)
        FIRST_POP[(x, s)] = 4 * v if x == 80 else v

MIGR_TOTAL = {(1, 1): 150.0, (2, 1): -90.0, (3, 1): 120.0, (1, 2): -70.0, (2, 2): 110.0, (3, 2): 60.0}
MIGR_DIST = [3, 2, 1, 6, 14, 18, 16, 12, 9, 6, 4, 3, 2, 1.5, 1.2, 0.8, 0.5]  # groups 1..17, percent

# HIV part.
INCIDENCE = {1: 0.0, 2: 1.5, 3: 2.2}
HIV_SEX_RATIO = {1: 1.2, 2: 1.4, 3: 1.3}
INC_PATTERN = {1: [0, 0, 0, 0.08, 0.2, 0.22, 0.17, 0.12, 0.08, 0.05, 0.03, 0.02, 0.015, 0.01, 0.005, 0, 0],
               2: [0, 0, 0, 0.12, 0.25, 0.2, 0.15, 0.1, 0.07, 0.05, 0.03, 0.015, 0.01, 0.005, 0, 0, 0]}
HIV_TO_AIDS = {(s, x): 100 * (1 - math.exp(-(x / (7.0 if s == 1 else 6.5)) ** 2)) for s in SEXES
               for x in range(31)}
# Curves whose yearly hazard changes with the years (no plain exponential), so a year taken for another shows.
AIDS_DEATH_NO_ART = {(s, x): 100 * (1 - math.exp(-(x / (2.2 if s == 1 else 2.5)) ** 1.5)) for s in SEXES
                     for x in range(31)}
PROP_SURV_FY_ART = {1: 0.8, 2: 0.82, 3: 0.84}
SURV_ART_ADULT_SY = 0.9
HAART = {1: 0.0, 2: 10.0, 3: 30.0}
HIV_TFR = {4: 0.9, 5: 0.8, 6: 0.75, 7: 0.7, 8: 0.65, 9: 0.6, 10: 0.55}
PREG_TERM_ABORTION = {1: 0.0, 2: 2.0, 3: 3.0}
DIS_HIV_PREG = {2: [60, 15, 10, 10, 5], 3: [40, 20, 15, 15, 10]}  # percentages of regimens 1..5
PROB_MTCT = [25.0, 12.0, 8.0, 5.0, 3.0]  # regimens 1..5, percent
DIST_HIV_MOTHER = {1: [60, 10, 30], 2: [70, 5, 25], 3: [72, 4, 24]}  # feeding methods 1..3, percent
MED_DUR_BF = 30.0
PROB_BF = [0.3, 0.8, 1.1, 0.6]  # monthly, percent
AGE_CHILD_ON_TREATMENT = {1: 12.0, 2: 18.0, 3: 18.0}  # months
CD4_THRESHOLD = {0: [1500, 750, 350, 350], 1: [25, 20, 15, 15]}  # count, percent by age band 0..3
CHILD_ART = {1: 0.0, 2: 30.0, 3: 50.0}  # percent of the need
COTRIM = {1: 0.0, 2: 20.0, 3: 40.0}  # percent of the need
SURV_ART_CHILD_FY, SURV_ART_CHILD_SY, SURV_ART_CHILD_LT1Y = 0.81, 0.92, 0.85
PCR = {1: 0.0, 2: 20.0, 3: 35.0}
CHILD_HIV_TO_AIDS = {(1, x): 100 - 85 * math.exp(-(x / 3.0) ** 1.4) for x in range(31)}
CHILD_HIV_TO_AIDS.update({(2, x): 100 * (1 - math.exp(-(x / 5.0) ** 1.6)) for x in range(31)})
EFFECT_TREAT_CHILD = {(2, x): 0.4 - 0.01 * x for x in range(1, 102)}
EFFECT_TREAT_CHILD.update({(3, x): 0.3 - 0.005 * x for x in range(1, 102)})
PERCENT_INFANT_DEATHS_FROM_AIDS = 67.0

CD4_COUNT_LIMITS = [0, 200, 350, 500, 750, 1000, 1500, 2000, 10000]
CD4_PERCENT_LIMITS = [0, 5, 10, 15, 20, 25, 30, 40, 100]
CD4_COUNT_KEEP = [0, 0.986, 0.799, 0.761, 0.757, 0.666, 0.644, 0.46, 0.5]
CD4_PERCENT_KEEP = [0, 0.906, 0.759, 0.787, 0.795, 0.785, 0.756, 0.813, 0.7]


def cd4_file_rows(base):
    rows = []
    for age in range(15):
        v = list(base)
        v[0] += 0.5 * age
        v[7] -= 0.5 * age
        rows.append(v)
    return rows


CD4_COUNT_FILE = cd4_file_rows([2, 4, 6, 10, 14, 20, 22, 22])
CD4_PERCENT_FILE = cd4_file_rows([3, 5, 8, 12, 15, 17, 20, 20])
for name, rows in (('Cd4count.txt', CD4_COUNT_FILE), ('Cd4percent.txt', CD4_PERCENT_FILE)):
    lines = ['CD4 distribution of HIV-positive children', 'Age c1 c2 c3 c4 c5 c6 c7 c8']
    lines += ['%d %s' % (age, ' '.join(repr(v) for v in row)) for age, row in enumerate(rows)]
    out.append('file %s %d' % (name, len(lines)))
    out.extend(lines)

# The inputs as the data object holds them.
put('set', 'LifeTableNum', [], 10)
put('set', 'ASFRNum', [], 0)
put('set', 'UseFYrSingleAges', [], 1)
put('set', 'PrevIncID', [], 2)
put('set', 'EppAgeRange', [], 0)
put('set', 'EPPPrevAdj', [], 0)
put('set', 'cd4Eligibility', [], 1)
put('set', 'ProgPattern', [], 0)
put('set', 'SwitchYear', [], 0)
put('set', 'SurvARTadultSY', [], SURV_ART_ADULT_SY)
put('set', 'InfantFeedingType', [], 1)
put('set', 'MedDurBF', [], MED_DUR_BF)
put('set', 'SurvARTchildFY', [], SURV_ART_CHILD_FY)
put('set', 'SurvARTchildSY', [], SURV_ART_CHILD_SY)
put('set', 'SurvARTchildLT1Y', [], SURV_ART_CHILD_LT1Y)
put('set', 'PercentInfantDeathsFromAIDS', [], PERCENT_INFANT_DEATHS_FROM_AIDS)
for t in YEARS:
    for s in SEXES:
        put('set', 'LE', [t, s], LE[(t, s)])
        put('set', 'MigrRate', [0, t, s], MIGR_TOTAL[(t, s)])
        for g in range(1, 18):
            put('set', 'MigrAgeDist', [g, t, s], MIGR_DIST[g - 1])
            put('set', 'DistOfHIV', [1, g, s, t], INC_PATTERN[s][g - 1])
    put('set', 'SexBirthRatio', [t], SEX_BIRTH_RATIO[t])
    put('set', 'TFR', [t], TFR[t])
    for g in [0] + list(range(4, 11)):
        put('set', 'ASFR', [t, g], ASFR[(t, g)])
    put('set', 'IncidenceInput', [t], INCIDENCE[t])
    put('set', 'HIVSexRatio', [t], HIV_SEX_RATIO[t])
    put('set', 'PropSurvFYART', [t], PROP_SURV_FY_ART[t])
    put('set', 'HAART', [t], HAART[t])
    put('set', 'HAARTPerNum', [t], 1)
    put('set', 'HAART2ndline', [t], 0)
    put('set', 'HAART2ndlinePerNum', [t], 1)
    put('set', 'PregTermAbortion', [t], PREG_TERM_ABORTION[t])
    put('set', 'PregTermAbortionPerNum', [t], 1)
    for r in range(1, 6):
        put('set', 'DisHIVPreg', [r, 0, t], 0)
        put('set', 'DisHIVPreg', [r, 1, t], DIS_HIV_PREG[t][r - 1] if t in DIS_HIV_PREG else 0)
    for m in range(1, 4):
        put('set', 'DistHIVMother', [m, 0, t], 0)
        put('set', 'DistHIVMother', [m, 1, t], DIST_HIV_MOTHER[t][m - 1])
    put('set', 'AgeHIVChildOnTreatment', [t], AGE_CHILD_ON_TREATMENT[t])
    for measure in (0, 1):
        for band in range(4):
            put('set', 'CD4ThreshHold', [measure, band, t], CD4_THRESHOLD[measure][band])
    put('set', 'ChildTreatInputs', [1, t], COTRIM[t])
    put('set', 'ChildTreatInputs', [2, t], CHILD_ART[t])
    put('set', 'CotrimPerNum', [t], 1)
    put('set', 'ChildARTPerNum', [t], 1)
    put('set', 'PCR', [t], PCR[t])
for s in SEXES:
    for x in range(31):
        put('set', 'HIVtoAIDS', [s, x], HIV_TO_AIDS[(s, x)])
        put('set', 'ProgAIDSDeathNoART', [s, x], AIDS_DEATH_NO_ART[(s, x)])
for row in (1, 2):
    for x in range(31):
        put('set', 'ChildrenHIVtoAIDS', [row, x], CHILD_HIV_TO_AIDS[(row, x)])
for row in (2, 3):
    for x in range(1, 102):
        put('set', 'EffectTreatChild', [row, x], EFFECT_TREAT_CHILD[(row, x)])
for u, v in HIV_TFR.items():
    put('set', 'HIVTFR', [u], v)
for r in range(1, 6):
    put('set', 'ProbMToCTransHIVData', [r], PROB_MTCT[r - 1])
for i in range(1, 5):
    put('set', 'ProbBFTransmission', [i], PROB_BF[i - 1])
first_groups = {}
for s in SEXES:
    for x in AGES:
        put('set', 'BigPop', [x, 1, s, 0], FIRST_POP[(x, s)])
    for g in range(1, 18):
        first_groups[(g, s)] = sum(FIRST_POP[(x, s)] for x in AGES if group(x) == g)
        put('set', 'Pop', [g, 1, s, 0], first_groups[(g, s)])
    first_groups[(0, s)] = sum(first_groups[(g, s)] for g in range(1, 18))
    put('set', 'Pop', [0, 1, s, 0], first_groups[(0, s)])
for g in range(0, 18):
    put('set', 'Pop', [g, 1, 0, 0], first_groups[(g, 1)] + first_groups[(g, 2)])

# ---- Results, as the data object holds them ---------------------------------------------------------------

R = {}  # (field, indexes...) -> value; every cell a result writes


def get(field, *idx):
    return R.get((field,) + idx, 0.0)


def setr(field, *idx_value):
    R[(field,) + idx_value[:-1]] = idx_value[-1]


def add(field, *idx_value):
    key = (field,) + idx_value[:-1]
    R[key] = R.get(key, 0.0) + idx_value[-1]


def birth_share(t, s):
    b = SEX_BIRTH_RATIO[t]
    male = f32(b / (b + 100))
    return male if s == 1 else f32(1 - male)


# Survival ratios, infant and child mortality from the life table.
def interpolate_life_tables():
    for s in SEXES:
        for t in YEARS:
            e = LE[(t, s)]
            k = COLUMNS
            for c in range(2, COLUMNS + 1):
                if e <= TABLE[(c, 0, s)]:
                    k = c
                    break
            lo, hi = TABLE[(k - 1, 0, s)], TABLE[(k, 0, s)]
            w = (e - lo) / (hi - lo) if hi != lo else 0.0
            for j in range(1, 84):
                a = TABLE[(k - 1, j, s)]
                v = f32(a + (TABLE[(k, j, s)] - a) * w)
                if j <= 81:
                    setr('SurvRate', j, t, s, v)
                elif j == 82:
                    setr('IMR', t, s, v * 1000)
                else:
                    setr('CMR', t, s, v * 1000)
    for t in YEARS:
        m = f32(SEX_BIRTH_RATIO[t] / (SEX_BIRTH_RATIO[t] + 100))
        setr('IMR', t, 0, get('IMR', t, 1) * m + get('IMR', t, 2) * (1 - m))
        setr('CMR', t, 0, get('CMR', t, 1) * m + get('CMR', t, 2) * (1 - m))


def surv(t, s, x):
    """Survival of the people who reach single age x in year t."""
    return get('SurvRate', x + 1, t, s)


# Beers' ordinary multipliers: rows are the five single ages, columns the five groups N1..N5.
FIRST_PANEL = [[0.3333, -0.1636, -0.0210, 0.0796, -0.0283],
               [0.2595, -0.0780, 0.0130, 0.0100, -0.0045],
               [0.1924, 0.0064, 0.0184, -0.0256, 0.0084],
               [0.1329, 0.0844, 0.0054, -0.0356, 0.0129],
               [0.0819, 0.1508, -0.0158, -0.0284, 0.0115]]
SECOND_PANEL = [[0.0404, 0.2000, -0.0344, -0.0128, 0.0068],
                [0.0093, 0.2268, -0.0402, 0.0028, 0.0013],
                [-0.0108, 0.2272, -0.0248, 0.0112, -0.0028],
                [-0.0198, 0.1992, 0.0172, 0.0072, -0.0038],
                [-0.0191, 0.1468, 0.0822, -0.0084, -0.0015]]
MIDDLE_PANEL = [[-0.0117, 0.0804, 0.1570, -0.0284, 0.0027],
                [-0.0020, 0.0160, 0.2200, -0.0400, 0.0060],
                [0.0050, -0.0280, 0.2460, -0.0280, 0.0050],
                [0.0060, -0.0400, 0.2200, 0.0160, -0.0020],
                [0.0027, -0.0284, 0.1570, 0.0804, -0.0117]]


def reversed_panel(panel):
    return [list(reversed(row)) for row in reversed(panel)]


def apply(panel, n):
    return [sum(panel[i][j] * n[j] for j in range(5)) for i in range(5)]


def beers_split_with_survival(groups, s):
    """groups[1..17] -> single ages 0..80; ages 0-4 in proportion to the survival of year index 1."""
    single = [0.0] * 81
    c = [surv(1, s, 0) * 2 * 1000]
    for j in range(2, 6):
        c.append(get('SurvRate', j, 1, s) * c[-1])
    total = sum(c)
    for i in range(5):
        single[i] = c[i] / total * groups[1]
    single[5:10] = apply(SECOND_PANEL, groups[1:6])
    for i in range(10, 70, 5):
        g = i // 5 + 1
        single[i:i + 5] = apply(MIDDLE_PANEL, groups[g - 2:g + 3])
    single[70:75] = apply(reversed_panel(SECOND_PANEL), groups[12:17])
    single[75:80] = apply(reversed_panel(FIRST_PANEL), groups[12:17])
    single[80] = groups[17]
    return single


# The working population: SP[t][s][k][x][d], year t, sex 0..2, state 0..7, age, slot 0..101.
def new_year():
    return [[[[0.0] * 102 for _ in AGES] for _ in range(8)] for _ in range(3)]


SP = {t: new_year() for t in YEARS}
MIG = {}  # (x, t, s) -> net migrants of the single age
AIDS_BY_AGE = {}  # (x, s, t)
DEATHS_BY_AGE = {}  # (x, s, t)


def P(x, t, s):
    return SP[t][s][0][x][0]


def state_totals(t, s):
    """Slot 0 of every state and the population, sex s (1, 2); sex 0 the sums of the sexes. The children's
    need of state 3 is no state total."""
    for x in AGES:
        if s == 0:
            for k in range(1, 8):
                if k != 3 or x > 14:
                    SP[t][0][k][x][0] = SP[t][1][k][x][0] + SP[t][2][k][x][0]
            SP[t][0][0][x][0] = SP[t][1][0][x][0] + SP[t][2][0][x][0]
            continue
        total = 0.0
        for k in range(1, 8):
            if k == 3 and x <= 14:
                continue
            SP[t][s][k][x][0] = sum(SP[t][s][k][x][1:t + 1])
            total += SP[t][s][k][x][0]
        SP[t][s][0][x][0] = total


def limit(p):
    if not p >= 0:
        return 0.0
    return 1.0 if p > 1 else p


def add_aids_deaths(t, a, s, m):
    add('AIDSDeaths', t, group(a), s, m)
    AIDS_BY_AGE[(a, s, t)] = AIDS_BY_AGE.get((a, s, t), 0.0) + m


# ---- HIV part, year t ----

def adult_progression(t):
    for s in SEXES:
        for a in range(15, 81):
            st = SP[t][s]
            for d in range(1, t + 1):
                # Progression to need of those infected d years ago (slot d + 1).
                if d > 29:
                    p = 0.0
                else:
                    C = lambda x: HIV_TO_AIDS[(s, x)]
                    p = 0.0 if C(d) >= 100 else (C(d + 1) - C(d)) / (100 - C(d))
                m = st[2][a][d + 1] * limit(p)
                st[2][a][d + 1] -= m
                st[3][a][1] += m
                # Failure of treatment.
                q = 0.0 if d == 1 else (1 - PROP_SURV_FY_ART[t] if d == 2 else 1 - SURV_ART_ADULT_SY)
                m4 = st[4][a][d] * q
                st[4][a][d] -= m4
                st[5][a][1] += m4
                m6 = st[6][a][d] * q
                st[6][a][d] -= m6
                add_aids_deaths(t, a, s, m6)


def summary(t):
    for s in SEXES:
        for g in range(1, 18):
            setr('NewlyNeedFL', g, t, s, 0.0)
    for a in range(15, 81):
        for s in SEXES:
            for k in range(3, 7):
                SP[t][s][k][a][0] = sum(SP[t][s][k][a][1:t + 1])
            add('NewlyNeedFL', group(a), t, s, SP[t][s][3][a][1])
    sums = dict(NFL=0.0, NSL=0.0, OnFL=0.0, OnSL=0.0)
    for a in range(15, 81):
        for s in SEXES:
            T = [SP[t][s][k][a][0] for k in range(8)]
            sums['NFL'] += T[3] + T[4]
            sums['NSL'] += T[5] + T[6]
            sums['OnFL'] += T[4]
            sums['OnSL'] += T[6]
    A = B = 0.0
    for s in SEXES:
        for g in range(1, 18):
            setr('NeedFL', g, t, s, 0.0)
        for a in AGES:
            for d in range(1, t + 1):
                add('NeedFL', group(a), t, s, SP[t][s][3][a][d] + SP[t][s][4][a][d])
                if a >= 15:
                    A += SP[t][s][3][a][d] + SP[t][s][5][a][d]
                    B += SP[t][s][4][a][d] + SP[t][s][6][a][d]
    setr('ARTCalc_15Plus', 2, 0, t, A + B)
    for s in SEXES:
        setr('NeedFL', 0, t, s, sum(get('NeedFL', g, t, s) for g in range(1, 18)))
    for g in range(18):
        setr('NeedFL', g, t, 0, get('NeedFL', g, t, 1) + get('NeedFL', g, t, 2))
    return sums


def enrolment(t, sums):
    NFL, NSL, OnFL, OnSL = sums['NFL'], sums['NSL'], sums['OnFL'], sums['OnSL']

    def target1(y):
        return HAART[y] * NFL / 100  # a percentage of the need of year t

    new_fl = (target1(t - 1) + target1(t)) / 2 - OnFL
    if not new_fl >= 0:
        new_fl = 0.0
    if NFL - OnFL < new_fl:
        new_fl = NFL - OnFL
    new_sl = 0.0  # no second-line target in this fixture: (0 + 0) / 2 - OnSL, at least 0
    for s in SEXES:
        for a in range(15, 81):
            st = SP[t][s]
            if NFL != 0:
                if NFL - OnFL > 0:
                    st[4][a][1] = new_fl * st[3][a][0] / (NFL - OnFL)
                    for d in range(1, t + 1):
                        st[3][a][d] *= 1 - new_fl / (NFL - OnFL)
            else:
                st[4][a][1] = 0.0
            if NSL != 0 and NSL > OnSL:
                st[6][a][1] = new_sl * st[5][a][0] / (NSL - OnSL)
                for d in range(1, t + 1):
                    st[5][a][d] *= 1 - new_sl / (NSL - OnSL)
            else:
                st[6][a][1] = 0.0


def adult_deaths(t):
    for s in SEXES:
        D = lambda x: AIDS_DEATH_NO_ART[(s, x)]
        for a in range(15, 81):
            st = SP[t][s]
            for d in range(1, t + 1):
                p = 0.0 if d > 30 else (0.0 if D(d - 1) >= 100 else (D(d) - D(d - 1)) / (100 - D(d - 1)))
                m = st[3][a][d] * limit(p)
                st[3][a][d] -= m
                add_aids_deaths(t, a, s, m)
                m5 = st[5][a][d]
                st[5][a][d] = 0.0
                add_aids_deaths(t, a, s, m5)


def adult_infections(t):
    # Incidence mode over ages 15..80; the projection starts after 2009, so the incidence is not scaled.
    S = {}
    for s in SEXES:
        split = beers_split_with_survival([0.0] + INC_PATTERN[s], s)
        for a in AGES:
            S[(a, s)] = max(0.0, f32(split[a]))
    last_adults = {s: sum(P(a, t - 1, s) for a in range(15, 81)) for s in SEXES}
    last_hiv = {s: sum(SP[t - 1][s][k][a][d] for a in range(15, 81) for k in range(2, 8)
                       for d in range(1, min(a, t) + 1)) for s in SEXES}
    NM = last_adults[1] - last_hiv[1]
    NF = last_adults[2] - last_hiv[2]
    I = INCIDENCE[t] / 100 * 1.0
    Rt = HIV_SEX_RATIO[t]
    rF = I * (NF + NM) / (NM / Rt + NF) if last_adults[1] + last_adults[2] != 0 and Rt != 0 else 0.0
    new = {2: NF * rF, 1: NM * (rF / Rt if Rt != 0 else I)}
    for s in SEXES:
        for a in range(15, 81):
            x = new[s] * S[(a, s)]
            SP[t][s][2][a][1] = x
            SP[t][s][1][a][1] -= x


def mother_to_child(t):
    sp, last = SP[t], SP[t - 1]
    B = 0.0
    if ASFR[(t, 0)] != 0:
        for u in range(4, 11):
            Pu = Nu = 0.0
            for a in range(5 * u - 5, 5 * u):
                for k in range(2, 8):
                    for d in range(1, t + 1):
                        Pu += (sp[2][k][a][d] + last[2][k][a][d]) / 2
                Nu += (sp[2][1][a][0] + last[2][1][a][0]) / 2
            prev = Pu / (Pu + Nu)
            rel = HIV_TFR[u]
            B += TFR[t] * Pu * rel / (rel * prev + (1 - prev)) * (ASFR[(t, u)] / ASFR[(t, 0)]) / 5
    B = max(0.0, (1 - PREG_TERM_ABORTION[t] / 100) * B)
    setr('ChildNeedPMTCT', t, B)
    Rg = [0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0]
    pct = sum(DIS_HIV_PREG[t])
    if pct != 0:
        for r in range(1, 6):
            Rg[r] = DIS_HIV_PREG[t][r - 1] / pct
    setr('ChildOnPMTCT', t, B * (Rg[2] + Rg[3] + Rg[4] + Rg[5]))
    PT = sum(PROB_MTCT[r - 1] * Rg[r] for r in range(1, 6))
    setr('PerinatalTransmission', t, PT)

    def shares(y):
        total = sum(DIST_HIV_MOTHER[y])
        return [0.0] + [v / total for v in DIST_HIV_MOTHER[y]]

    F, G = shares(t), shares(1)
    H = [0.0] + [(1 - Rg[1]) * F[m] + Rg[1] * G[m] for m in (1, 2, 3)]
    Pn = PT * B / 100
    p = [0.0] + [v / 100 for v in PROB_BF]
    md = MED_DUR_BF
    x3 = (1 - Rg[5]) * H[2] * md / 6
    x2 = H[1] * (1 - x3 - Rg[5]) / (H[3] + H[1]) if H[3] + H[1] > 0 else 0.0
    k = p[1] * Rg[5] + p[2] * x2 + p[3] * x3
    c1 = 0.0
    for month in range(1, 7):
        if month < md:
            c1 += (1 - c1) * k
    x2 = H[1] * (1 - Rg[5]) / (H[3] + H[1]) if H[3] + H[1] > 0 else 0.0
    k_later = p[1] * Rg[5] + p[4] * x2
    for month in range(7, 13):
        if month < md:
            c1 += (1 - c1) * k_later
    BF1 = (B - Pn) * c1
    if Pn > 0:
        setr('PerinatalTransmission', t, (BF1 / Pn + 1) * PT)
    setr('NewInfantInfections', t, Pn + BF1)
    setr('AIDSBirths', t, 0, Pn)
    for s in SEXES:
        setr('AIDSBirths', t, s, birth_share(t, s) * Pn)
    infected = 0.0
    for s in SEXES:
        sp[s][2][0][1] = surv(t, s, 0) * get('AIDSBirths', t, s)
        sp[s][7][0][1] = birth_share(t, s) * BF1
        setr('NewInfections', t, 1, s, get('AIDSBirths', t, s) + sp[s][7][0][1])
        infected += get('AIDSBirths', t, s) + sp[s][7][0][1]
        sp[s][1][0][1] = max(0.0, sp[s][1][0][1] - (sp[s][2][0][1] + sp[s][7][0][1]))
    setr('NewInfections', t, 1, 0, infected)
    for k in (1, 2, 7):
        sp[0][k][0][1] = sp[1][k][0][1] + sp[2][k][0][1]
    # Second year of life.
    births = get('Births', t, 0, 0)
    ex = (B - Pn - BF1) / births if births > 0 else 0.0  # breastfeeding lasts beyond 12 months here
    c2 = 0.0
    for month in range(13, 25):
        if month < md:
            c2 += (1 - c2) * k_later
    BF2 = {}
    for s in SEXES:
        BF2[s] = last[s][1][0][1] * ex * c2
        sp[s][7][1][1] = BF2[s]
        sp[s][1][1][1] -= BF2[s]
        add('NewInfections', t, 1, s, BF2[s])
    # Third year of life (breastfeeding beyond 24 months: the exposed share shrinks first).
    ex = ex - ex * c2
    c3 = 0.0
    for month in range(25, 37):
        if month < md:
            c3 += (1 - c3) * k_later
    BF3 = {}
    for s in SEXES:
        BF3[s] = last[s][1][1][2] * ex * c3
        sp[s][7][2][1] = BF3[s]
        sp[s][1][2][1] -= BF3[s]
        add('NewInfections', t, 1, s, BF3[s])
    setr('NewInfections', t, 1, 0, get('NewInfections', t, 1, 1) + get('NewInfections', t, 1, 2))
    return dict(B=B, Pn=Pn, BF2=BF2, BF3=BF3)


CD4 = {}  # (kind, row 1..15, category 1..8, year) -> percent; kind 0 count, 1 percent


def cd4_tables(t):
    if t == 2:
        for kind, rows in ((0, CD4_COUNT_FILE), (1, CD4_PERCENT_FILE)):
            for r in range(1, 16):
                for c in range(1, 9):
                    CD4[(kind, r, c, 2)] = rows[r - 1][c - 1]
        return
    for kind, K in ((0, CD4_COUNT_KEEP), (1, CD4_PERCENT_KEEP)):
        for c in range(1, 9):
            CD4[(kind, 1, c, t)] = CD4[(kind, 1, c, t - 1)]
        for r in range(2, 16):
            old = {c: CD4[(kind, r - 1, c, t - 1)] for c in range(1, 9)}
            CD4[(kind, r, 8, t)] = K[8] * old[8]
            s1, s2 = old[8], CD4[(kind, r, 8, t)]
            for c in range(7, 0, -1):
                s1 += old[c]
                CD4[(kind, r, c, t)] = (s1 - s2) * K[c]
                s2 += CD4[(kind, r, c, t)]


def band(a):
    return 0 if a == 0 else (1 if a <= 2 else (2 if a <= 4 else 3))


def children(t, mtct):
    sp = SP[t]
    T2, T3, T7 = {}, {}, {}
    for a in range(15):
        for s in SEXES:
            T2[(a, s)] = sum(sp[s][2][a][1:a + 2])
            T7[(a, s)] = sum(sp[s][7][a][1:a + 2])
        T2[(a, 0)] = T2[(a, 1)] + T2[(a, 2)]
        T7[(a, 0)] = T7[(a, 1)] + T7[(a, 2)]
    positive = lambda a, s: T2[(a, s)] + T7[(a, s)]
    AT = AGE_CHILD_ON_TREATMENT[t]
    for a in range(15):
        T3[(a, 0)] = 0.0
        if AT >= 12 * a + 12:
            T3[(a, 0)] = positive(a, 0)
        elif AT >= 12 * a:
            T3[(a, 0)] += (AT - 12 * a) / 12 * positive(a, 0)
    for a in range(int(AT // 12), 15):
        SC = sum(CD4[(0, a + 1, c, t)] for c in range(1, 9) if CD4_THRESHOLD[0][band(a)] >= CD4_COUNT_LIMITS[c])
        SPc = sum(CD4[(1, a + 1, c, t)] for c in range(1, 9)
                  if CD4_THRESHOLD[1][band(a)] >= CD4_PERCENT_LIMITS[c])
        T3[(a, 0)] += positive(a, 0) * (SPc if SPc >= SC else SC) / 100
    N4 = sum(T3[(a, 0)] for a in range(15))
    for a in range(15):
        T3[(a, 1)] = positive(a, 1) * T3[(a, 0)] / positive(a, 0) if positive(a, 0) != 0 else 0.0
        T3[(a, 2)] = T3[(a, 0)] - T3[(a, 1)]
    # Infants and children 1-4 needing treatment or on it, before the year's enrolment and AIDS deaths.
    for s in SEXES:
        setr('ChildARTNeedUnder1', t, s, T3[(0, s)] + sp[s][4][0][0])
        setr('ChildARTNeed1To4', t, s, sum(T3[(a, s)] + sp[s][4][a][0] for a in range(1, 5)))
    setr('ChildARTNeedUnder1', t, 0, get('ChildARTNeedUnder1', t, 1) + get('ChildARTNeedUnder1', t, 2))
    setr('ChildARTNeed1To4', t, 0, get('ChildARTNeed1To4', t, 1) + get('ChildARTNeed1To4', t, 2))

    def slots(s, k):
        return sum(sum(sp[s][k][a][1:a + 2]) for a in range(15))

    OnC = slots(1, 4) + slots(2, 4)
    NC = N4 + OnC
    target = lambda y: CHILD_ART[y] * NC / 100  # a percentage of the need
    new_c = max(0.0, (target(t - 1) + target(t)) / 2 - OnC)
    if SURV_ART_CHILD_FY > 0:
        new_c /= math.sqrt(SURV_ART_CHILD_FY)
    if OnC + new_c > NC:
        NC = OnC + new_c
    PM, PF = slots(1, 2), slots(2, 2)
    NCm = PM * NC / (PM + PF) if PM + PF != 0 else 0.0
    setr('ChildARTCalc', 3, 1, t, NCm)
    setr('ChildARTCalc', 3, 2, t, NC - NCm)
    setr('ChildARTCalc', 3, 0, t, NC)
    f, X = 1.0, 0.0
    if N4 > 0:
        f = new_c / N4
        if f > 1:
            f, X = 1.0, new_c - N4
    HP = sum(slots(s, k) for s in SEXES for k in (2, 7, 3))
    if X > 0:
        # The excess as one share of all children not counted as needing, at most 1.
        rest = sum(max(0.0, positive(a, 0) - T3[(a, 0)]) for a in range(15))
        X = min(1.0, X / rest) if rest > 0 else 0.0
    for a in range(15):
        if a > 0:
            above = AT < 12 * a + 12
            for kind, limits in ((0, CD4_COUNT_LIMITS), (1, CD4_PERCENT_LIMITS)):
                for c in range(1, 9):
                    key = (kind, a + 1, c, t)
                    eligible = not (above and CD4_THRESHOLD[kind][band(a)] < limits[c])
                    CD4[key] = (1 - f) * CD4[key] if eligible else (1 - X) * CD4[key]
                total = sum(CD4[(kind, a + 1, c, t)] for c in range(1, 9))
                if total > 0:
                    for c in range(1, 9):
                        CD4[(kind, a + 1, c, t)] /= total / 100
        for s in SEXES:
            if NC != 0:
                if N4 > 0:
                    sp[s][4][a][1] = new_c * T3[(a, s)] / N4
                if HP > 0:
                    for k in (2, 7):
                        for d in range(1, a + 2):
                            sp[s][k][a][d] = max(0.0, sp[s][k][a][d] * (1 - new_c / HP))
            else:
                sp[s][4][a][1] = 0.0
    for s in SEXES:
        setr('ChildARTCalc', 4, s, t, slots(s, 4))
    setr('ChildARTCalc', 4, 0, t, get('ChildARTCalc', 4, 1, t) + get('ChildARTCalc', 4, 2, t))
    # Cotrimoxazole.
    N2 = mtct['BF2'][1] + mtct['BF2'][2]
    N3 = mtct['BF3'][1] + mtct['BF3'][2]
    pcr = PCR[t]
    for s in SEXES:
        V = ctx = 0.0
        if get('PerinatalTransmission', t) != 0:
            V = (pcr * (1.5 * mtct['Pn'] + N2 + N3 / 2) / 100 + (1 - pcr / 100) * 1.5 * mtct['B']) * \
                birth_share(t, s)
        for a in range(1, 15):
            for k in range(3 if a >= 5 else 2, 8):
                for d in range(1, t + 1):
                    v = sp[s][k][a][d] / 2 if a == 1 else sp[s][k][a][d]
                    V += v
                    if a <= 4:
                        ctx += v
        setr('ChildCTXNeed1To4', t, s, ctx)
        setr('ChildARTCalc', 1, s, t, V)
    V0 = get('ChildARTCalc', 1, 1, t) + get('ChildARTCalc', 1, 2, t)
    setr('ChildARTCalc', 1, 0, t, V0)
    CT = COTRIM[t] * V0 / 100
    setr('ChildARTCalc', 2, 0, t, CT)
    for s in SEXES:
        setr('ChildARTCalc', 2, s, t, get('ChildARTCalc', 1, s, t) * CT / V0 if V0 != 0 else 0.0)
    # AIDS deaths of the children.
    C1 = lambda x: CHILD_HIV_TO_AIDS[(1, x)]
    C2 = lambda x: CHILD_HIV_TO_AIDS[(2, x)]
    cotrim = lambda d: 1 - EFFECT_TREAT_CHILD[(2, d)] * CT / V0 if V0 > 0 else 1.0
    for s in SEXES:
        for a in range(15):
            for d in range(1, min(a + 1, t) + 1):
                p2 = C1(0) / 100 if a == 0 else (0.0 if C1(a - 1) >= 100 else (C1(a) - C1(a - 1)) / (100 - C1(a - 1)))
                p2 = limit(p2 * cotrim(d)) if d < 31 else 0.0
                m = sp[s][2][a][d] * p2
                sp[s][2][a][d] = max(0.0, sp[s][2][a][d] - m)
                add_aids_deaths(t, a, s, m)
                if V0 != 0:
                    E = (1 - EFFECT_TREAT_CHILD[(3, d)] * CT / V0) * \
                        ((1 - SURV_ART_CHILD_SY) if a > 0 and d > 1 else (1 - math.sqrt(SURV_ART_CHILD_FY)))
                else:
                    E = (1 - SURV_ART_CHILD_LT1Y) if a == 0 else \
                        ((1 - math.sqrt(SURV_ART_CHILD_FY)) if d == 1 else (1 - SURV_ART_CHILD_SY))
                m = sp[s][4][a][d] * limit(E * p2)
                sp[s][4][a][d] = max(0.0, sp[s][4][a][d] - m)
                add_aids_deaths(t, a, s, m)
                p7 = C2(0) / 100 if d == 1 else (0.0 if C2(d - 1) >= 100 else (C2(d) - C2(d - 1)) / (100 - C2(d - 1)))
                p7 = limit(p7 * cotrim(d)) if d < 31 else 0.0
                m = sp[s][7][a][d] * p7
                sp[s][7][a][d] = max(0.0, sp[s][7][a][d] - m)
                add_aids_deaths(t, a, s, m)


def hiv_results(t):
    R_, U = 0.0, 0.0
    for s in SEXES:
        for g in range(1, 18):
            for f in ('HIV', 'AIDS', 'OnFL', 'OnSL'):
                setr(f, g, t, s, 0.0)
        for g in range(2, 18):
            setr('NewInfections', t, g, s, 0.0)
        for a in AGES:
            g = group(a)
            for d in range(1, t + 1):
                add('HIV', g, t, s, sum(SP[t][s][k][a][d] for k in range(2, 8)))
                add('AIDS', g, t, s, SP[t][s][3][a][d])
                add('OnFL', g, t, s, SP[t][s][4][a][d])
                add('OnSL', g, t, s, SP[t][s][6][a][d])
                if a >= 15:
                    R_ += SP[t][s][4][a][d] + SP[t][s][6][a][d]
                    U += SP[t][s][3][a][d]
            if a >= 1:
                add('NewInfections', t, g, s, SP[t][s][2][a][1])
    setr('ARTCalc_15Plus', 3, 0, t, R_)
    setr('ARTCalc_15Plus', 4, 0, t, U)
    for s in SEXES:
        for g in range(1, 18):
            setr('UnmetNeedFL', g, t, s, get('NeedFL', g, t, s) - get('OnFL', g, t, s))
    by_group = ('HIV', 'AIDS', 'OnFL', 'OnSL', 'UnmetNeedFL', 'NewlyNeedFL')
    for s in SEXES:
        for f in by_group[:-1]:
            setr(f, 0, t, s, sum(get(f, g, t, s) for g in range(1, 18)))
        for f in ('AIDSDeaths', 'NewInfections'):
            setr(f, t, 0, s, sum(get(f, t, g, s) for g in range(1, 18)))
    for g in range(18):
        for f in by_group:
            setr(f, g, t, 0, get(f, g, t, 1) + get(f, g, t, 2))
        for f in ('AIDSDeaths', 'NewInfections'):
            setr(f, t, g, 0, get(f, t, g, 1) + get(f, t, g, 2))
    for s in SEXES:
        setr('HIVPop1517', t, s, sum(SP[t][s][k][a][d] for a in (15, 16, 17) for k in range(2, 8)
                                     for d in range(1, t + 1)))
        setr('HIVPopUnder1', t, s, sum(SP[t][s][k][0][d] for k in range(2, 8) for d in range(1, t + 1)))
    for f in ('HIVPop1517', 'HIVPopUnder1'):
        setr(f, t, 0, get(f, t, 1) + get(f, t, 2))


def hiv_year(t):
    adult_progression(t)
    for s in SEXES:
        state_totals(t, s)
    sums = summary(t)
    enrolment(t, sums)
    for s in SEXES:
        state_totals(t, s)
    adult_deaths(t)
    on_treatment = sum(SP[t][s][4][a][0] + SP[t][s][6][a][0] for s in SEXES for a in range(15, 81))
    if get('ARTCalc_15Plus', 2, 0, t) < on_treatment:
        summary(t)
    for s in (2, 1, 0):
        state_totals(t, s)
    adult_infections(t)
    mtct = mother_to_child(t)
    cd4_tables(t)
    children(t, mtct)
    hiv_results(t)


def rebuilt_le(sv, q, imr, c):
    """Life expectancy at birth of the life table rebuilt from survival ratios sv[2..81] and infant
    mortality q, with the separation factor of infant deaths from imr."""
    if q > 100:
        a0 = 0.33 if c == 1 else 0.35
    elif c == 1:
        a0 = imr * 2.875 / 1000 + 0.0425
    else:
        a0 = imr * 3.0 / 1000 + 0.05
    l0 = 100000.0
    q0 = q / 1000
    L = [0.0] * 81
    L[0] = q0 * l0 * a0 + (1 - q0) * l0
    for i in range(1, 81):
        L[i] = sv[i + 1] * L[i - 1]
    T = L[80] * sum(sv[81] ** k for k in range(51))
    for i in range(79, -1, -1):
        T += L[i]
    return T / l0


def adjusted_le(t):
    """The life expectancy given, moved by what the AIDS deaths change in the rebuilt life table."""
    for c in SEXES:
        table = [0.0] + [get('SurvRate', j, t, c) for j in range(1, 82)]
        sv = list(table)
        if P(0, t, c) != 0:
            sv[1] -= AIDS_BY_AGE.get((0, c, t), 0.0) / P(0, t, c)
        for j in range(3, 80):
            if P(j - 2, t - 1, c) != 0:
                sv[j] *= 1 - AIDS_BY_AGE.get((j - 2, c, t), 0.0) / P(j - 2, t - 1, c)
        births = get('Births', t, 0, c)
        imr = get('IMR', t, c)
        q = 0.0
        q_table = 0.0
        if births != 0:
            q = imr + (CHILD_HIV_TO_AIDS[(1, 1)] / 100) * get('AIDSBirths', t, c) * \
                (PERCENT_INFANT_DEATHS_FROM_AIDS / 100) / (births / 1000)
            q_table = imr
        setr('AdjLE', t, c, LE[(t, c)] + rebuilt_le(sv, q, imr, c) - rebuilt_le(table, q_table, imr, c))


# ---- The projection ----

interpolate_life_tables()

for t in YEARS:
    for s in SEXES:
        setr('MigrRate', 0, t, s, MIGR_TOTAL[(t, s)])
        for g in range(1, 18):
            setr('MigrRate', g, t, s, MIGR_TOTAL[(t, s)] * MIGR_DIST[g - 1] / 100)
    for g in range(18):
        setr('MigrRate', g, t, 0, get('MigrRate', g, t, 1) + get('MigrRate', g, t, 2))
    for s in SEXES:
        split = beers_split_with_survival([0.0] + [get('MigrRate', g, t, s) for g in range(1, 18)], s)
        for x in AGES:
            MIG[(x, t, s)] = split[x]

# First year.
for s in SEXES:
    for x in AGES:
        SP[1][s][1][x][1] = FIRST_POP[(x, s)]
        SP[1][s][0][x][0] = FIRST_POP[(x, s)]
m1 = birth_share(1, 1)
for x in range(15, 50):
    g = group(x)
    b = TFR[1] * P(x, 1, 2) * ASFR[(1, g)] / ASFR[(1, 0)] / 5
    add('Births', 1, 0, 0, b)
    add('Births', 1, 0, 1, m1 * b)
    add('Births', 1, 0, 2, (1 - m1) * b)
    add('Births', 1, g, 0, b)
setr('PerinatalTransmission', 1, PROB_MTCT[0])
for s in (2, 1):
    for x in range(1, 80):
        D = P(x - 1, 1, s) * (1 - surv(1, s, x))
        DEATHS_BY_AGE[(x, s, 1)] = D
        add('Deaths', 1, group(x), s, D)
        add('Deaths', 1, 0, s, D)
        if 15 <= x <= 49:
            add('AdultDeaths', 1, D)
    D = (P(79, 1, s) + P(80, 1, s)) * (1 - surv(1, s, 80))
    DEATHS_BY_AGE[(80, s, 1)] = D
    add('Deaths', 1, 17, s, D)
    add('Deaths', 1, 0, s, D)
    D = (get('Births', 1, 0, s) + MIG[(0, 1, s)]) * (1 - surv(1, s, 0))
    DEATHS_BY_AGE[(0, s, 1)] = D
    add('Deaths', 1, 1, s, D)
    add('Deaths', 1, 0, s, D)
for g in range(18):
    setr('Deaths', 1, g, 0, get('Deaths', 1, g, 1) + get('Deaths', 1, g, 2))
setr('AdjLE', 1, 1, LE[(1, 1)])
setr('AdjLE', 1, 2, LE[(1, 2)])
both = first_groups[(0, 1)] + first_groups[(0, 2)]
setr('AdjLE', 1, 0, (first_groups[(0, 1)] * LE[(1, 1)] + first_groups[(0, 2)] * LE[(1, 2)]) / both)

for t in range(2, N + 1):
    for s in (2, 1):
        for x in range(1, 81):
            if x < 80:
                S = surv(t, s, x)
                Mx = (MIG[(x - 1, t, s)] + MIG[(x, t, s)]) / 2
                B = P(x - 1, t - 1, s)
            else:
                S = surv(t, s, 80)
                Mx = MIG[(80, t, s)]
                B = P(79, t - 1, s) + P(80, t - 1, s)
            D = B * (1 - S)  # net migrants join whole: the cohort's deaths
            DEATHS_BY_AGE[(x, s, t)] = D
            add('Deaths', t, group(x), s, D)
            if 15 <= x <= 49:
                add('AdultDeaths', t, D)
            r = Mx / B if B != 0 else 0.0
            for k in range(1, 8):
                for d in range(2, t + 1):
                    src = SP[t - 1][s][k][x - 1][d - 1]
                    if x == 80:
                        src += SP[t - 1][s][k][80][d - 1]
                    SP[t][s][k][x][d] = src * (S + r)
    W = {x: sum(SP[t][2][k][x][d] for k in range(1, 8) for d in range(1, t + 1)) for x in range(15, 50)}
    m = birth_share(t, 1)
    for s in (2, 1):
        if s == 2:
            for g in range(11):
                setr('Births', t, g, 0, 0.0)
            for x in range(15, 50):
                g = group(x)
                b = TFR[t] * W[x] * ASFR[(t, g)] / ASFR[(t, 0)] / 5 if ASFR[(t, 0)] != 0 else 0.0
                add('Births', t, 0, 0, b)
                add('Births', t, g, 0, b)
        setr('Births', t, 0, s, get('Births', t, 0, 0) * (m if s == 1 else 1 - m))
        S0 = surv(t, s, 0)
        Nb = get('Births', t, 0, s) + MIG[(0, t, s)]
        D = Nb * (1 - S0)
        DEATHS_BY_AGE[(0, s, t)] = D
        add('Deaths', t, 1, s, D)
        SP[t][s][1][0][1] = Nb * S0
    for s in (2, 1, 0):
        state_totals(t, s)
    hiv_year(t)
    for s in (2, 1, 0):
        state_totals(t, s)
    for s in SEXES:
        for g in range(18):
            setr('Pop', g, t, s, 0, 0.0)
        for x in AGES:
            add('Pop', group(x), t, s, 0, P(x, t, s))
        for g in range(18):
            if not get('Pop', g, t, s, 0) >= 0:
                setr('Pop', g, t, s, 0, 0.0)
    # Year totals.
    setr('MigrRate', 0, t, 0, get('MigrRate', 0, t, 1) + get('MigrRate', 0, t, 2))
    for g in range(1, 18):
        for s in SEXES:
            add('Pop', 0, t, s, 0, get('Pop', g, t, s, 0))
        setr('Pop', g, t, 0, 0, get('Pop', g, t, 1, 0) + get('Pop', g, t, 2, 0))
        add('Pop', 0, t, 0, 0, get('Pop', g, t, 0, 0))
    for g in range(1, 18):
        for s in SEXES:
            add('Deaths', t, 0, s, get('Deaths', t, g, s))
    for g in range(18):
        setr('Deaths', t, g, 0, get('Deaths', t, g, 1) + get('Deaths', t, g, 2))
    adjusted_le(t)

for t in YEARS:
    for x in AGES:
        for s in SEXES:
            setr('BigPop', x, t, s, 0, P(x, t, s))
            setr('DeathsByAge', x, s, t, DEATHS_BY_AGE.get((x, s, t), 0.0))
            setr('AidsDeathsByAge', x, s, t, AIDS_BY_AGE.get((x, s, t), 0.0))
        setr('BigPop', x, t, 0, 0, P(x, t, 1) + P(x, t, 2))
for (kind, r, c, y), v in CD4.items():
    R[('QMChildCD4CountTable' if kind == 0 else 'QMChildCD4PercentTable', r, c, y)] = v
# Year 1 results that the projection only clears.
for s in range(3):
    for g in range(18):
        for f in ('HIV', 'AIDS'):
            R.setdefault((f, g, 1, s), 0.0)

for key in sorted(R, key=lambda k: (k[0], k[1:])):
    put('expect', key[0], list(key[1:]), R[key])

print('# Written by reference_projection.py; do not edit by hand.')
print('\n'.join(out))
